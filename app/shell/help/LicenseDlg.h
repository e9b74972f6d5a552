#pragma once

#include <string>

#include <QPointer>

#include "baseui/TnvDlgBase.h"
#include "baseui/TnvRichEdit.h"

// "Brenvolt License Agreement": the program's "License.rtf" in a rich text view (control 1850)
// whose links open outside, and OK. When the file cannot be read the dialog ends at once with
// -1 and shows nothing.
class LicenseDlg : public TnvDlgBase
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 143;
    static constexpr int ID_TEXT = 1850;
    static constexpr int FAILED = -1;

    // folder: where "License.rtf" lies (ends with "/"); empty for the program's folder.
    explicit LicenseDlg(QWidget* parent, const std::wstring& folder = std::wstring());

    TnvRichEdit* GetText() const { return m_text; }

protected:
    bool BuildControls() override;
    bool OnInitDialog() override;

private:
    std::wstring m_folder;
    QPointer<TnvRichEdit> m_text;
};
