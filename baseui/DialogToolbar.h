#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QRect>

class QToolButton;
class QWidget;

// A row of icon buttons on a dialog. The dialog adds its buttons (control id and icon) before
// Init, hands itself over in DoDataExchange (each entry takes the dialog's QToolButton of its
// id) and calls Init when it is set up. Before Init every other call does nothing or answers
// null or an empty rectangle. The buttons stay the dialog's children.
class DialogToolbar
{
public:
    DialogToolbar();
    ~DialogToolbar();

    DialogToolbar(const DialogToolbar&) = delete;
    DialogToolbar& operator=(const DialogToolbar&) = delete;

    // False after Init.
    bool AddButton(int controlId, const QImage& icon);
    void DoDataExchange(QWidget* dialog);
    // False unless the exchange happened, there is a button and every button was found.
    bool Init();
    QToolButton* GetButton(int controlId) const;
    // From the first button's top-left to the last one's bottom-right, in the dialog.
    QRect GetBoundingBox() const;
    // Lays the buttons out left to right from the point, a pixel apart.
    void Move(const QPoint& point);
    void Show(bool show);
    void Invalidate();

private:
    struct Entry
    {
        int controlId;
        QImage icon;
        QToolButton* button = nullptr;
    };

    std::vector<Entry> m_entries;
    bool m_exchanged = false;
    bool m_initialised = false;
};
