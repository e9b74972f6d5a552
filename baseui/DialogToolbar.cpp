/*
 * Binds icon entries to a dialog's tool buttons and then handles them as one row. Entries are
 * collected first, the exchange looks up a button for each, and initialisation checks the whole
 * set before it sets a flag. The layout, display and lookup methods test that flag, not the single
 * pointers.
 */
#include "baseui/DialogToolbar.h"

#include <QPixmap>
#include <QToolButton>

#include "baseui/WidgetIds.h"

DialogToolbar::DialogToolbar() = default;
DialogToolbar::~DialogToolbar() = default;

bool DialogToolbar::AddButton(int controlId, const QImage& icon)
{
    if (m_initialised)
        return false;
    m_entries.push_back(Entry{controlId, icon, nullptr});
    return true;
}

void DialogToolbar::DoDataExchange(QWidget* dialog)
{
    if (!dialog)
        return;
    // A missing control, or one that is not a QToolButton, leaves null here, which makes Init
    // refuse the whole row.
    for (Entry& entry : m_entries)
        entry.button = qobject_cast<QToolButton*>(WidgetIds::FindControl(dialog, entry.controlId));
    m_exchanged = true;
}

bool DialogToolbar::Init()
{
    if (!m_exchanged || m_entries.empty())
        return false;
    for (const Entry& entry : m_entries)
        if (!entry.button)
            return false;
    m_initialised = true;
    for (Entry& entry : m_entries) {
        entry.button->setIcon(QIcon(QPixmap::fromImage(entry.icon)));
        entry.button->setIconSize(entry.icon.size());
        entry.button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return true;
}

QToolButton* DialogToolbar::GetButton(int controlId) const
{
    if (!m_initialised)
        return nullptr;
    for (const Entry& entry : m_entries)
        if (entry.controlId == controlId)
            return entry.button;
    return nullptr;
}

QRect DialogToolbar::GetBoundingBox() const
{
    if (!m_initialised)
        return QRect();
    // Init refused an empty list, so front and back exist.
    const QRect first = m_entries.front().button->geometry();
    const QRect last = m_entries.back().button->geometry();
    return QRect(first.topLeft(), last.bottomRight());
}

void DialogToolbar::Move(const QPoint& point)
{
    if (!m_initialised)
        return;
    int x = point.x();
    for (Entry& entry : m_entries) {
        const QSize image = entry.icon.size();
        // Icons 16 pixels wide laid out from x = 10 give buttons 20 wide at 10 and 31: 4 pixels go
        // round the icon, one is the gap.
        entry.button->setGeometry(x, point.y(), image.width() + 4, image.height() + 4);
        x += image.width() + 5;
    }
}

void DialogToolbar::Show(bool show)
{
    if (!m_initialised)
        return;
    for (Entry& entry : m_entries)
        entry.button->setVisible(show);
}

void DialogToolbar::Invalidate()
{
    if (!m_initialised)
        return;
    for (Entry& entry : m_entries)
        entry.button->update();
}
