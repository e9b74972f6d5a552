#pragma once

#include <functional>
#include <vector>

#include "baseui/DlgBase.h"

class QListWidget;

// The modeless field chooser of a report: the hidden columns in a list (its control id given
// by the caller); a double click on one asks for it to be shown.
class FieldChooserDlg : public DlgBase
{
public:
    struct Entry
    {
        int itemIndex;
        QString title;
    };

    FieldChooserDlg(unsigned dialogId, int listId, QWidget* parent,
                    std::function<void(int itemIndex)> showColumn);

    // Makes the window (hidden); false when it cannot be made.
    bool Create();
    void SetEntries(const std::vector<Entry>& entries);
    QListWidget* GetList() const { return m_list; }

protected:
    bool BuildControls() override;

private:
    int m_listId;
    QListWidget* m_list = nullptr;
    std::function<void(int)> m_showColumn;
};
