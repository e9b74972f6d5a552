/*
 * Shows a report's hidden columns in a modeless list and passes the item index of a double-clicked
 * one to the callback. The constructor only stores its arguments; the list widget comes from
 * BuildControls, and SetEntries then replaces the whole content.
 */
#include "commonui/FieldChooserDlg.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "baseui/UiScale.h"
#include "baseui/WidgetIds.h"

namespace {

// The list's first size, in pixels of the classic dialog font.
const QSize CLASSIC_SIZE(180, 240);

}  // namespace

FieldChooserDlg::FieldChooserDlg(unsigned dialogId, int listId, QWidget* parent,
                                 std::function<void(int)> showColumn)
    : DlgBase(dialogId, parent), m_listId(listId), m_showColumn(std::move(showColumn))
{
    setModal(false);
}

bool FieldChooserDlg::Create()
{
    return BaseCreate();
}

bool FieldChooserDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    WidgetIds::SetControlId(m_list, m_listId);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The list is refilled by the call; the item is gone afterwards.
        m_showColumn(item->data(Qt::UserRole).toInt());
    });
    resize(UiScale::Size(CLASSIC_SIZE, this));
    return true;
}

void FieldChooserDlg::SetEntries(const std::vector<Entry>& entries)
{
    // Without the list there is nothing to fill, so entries given before BuildControls has run are
    // dropped, not kept for later.
    if (!m_list)
        return;
    m_list->clear();
    for (const Entry& entry : entries) {
        // Passing the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(entry.title, m_list);
        item->setData(Qt::UserRole, entry.itemIndex);
    }
}
