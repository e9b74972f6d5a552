/*
 * Asks about unsaved files with a plain list and the buttons Yes, No and Cancel. BuildControls
 * creates the widgets and ties each button to the result that ends the dialog; OnInitDialog then
 * copies the caller's items into the list. Items added after that are not shown.
 */
#include "app/document/files/SaveUnsavedDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "baseui/AppMessageBox.h"
#include "baseui/UiScale.h"
#include "baseui/WidgetIds.h"
#include "commonui/Translator.h"

namespace {

// The program's title with its version.
const unsigned IDS_APP_TITLE = 100;
// The dialog's first size, in pixels of the classic dialog font.
const QSize CLASSIC_SIZE(363, 262);

}  // namespace

SaveUnsavedDlg::SaveUnsavedDlg() : TnvDlgBase(IDD, nullptr) {}

bool SaveUnsavedDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromUtf8("&Save changes to the following items?"), this);
    m_list = new QListWidget(this);
    WidgetIds::SetControlId(m_list, ID_LIST);
    // The list is only for reading: rows cannot be chosen, and the keyboard focus stays with the
    // buttons.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    label->setBuddy(m_list);
    layout->addWidget(label);
    layout->addWidget(m_list);
    auto* row = new QHBoxLayout;
    row->addStretch();
    AddButton(row, ID_YES, "&Yes", AppMessageBox::IdYes);
    AddButton(row, ID_NO, "&No", AppMessageBox::IdNo);
    AddButton(row, ID_CANCEL, "Cancel", AppMessageBox::IdCancel);
    layout->addLayout(row);
    resize(UiScale::Size(CLASSIC_SIZE, this));
    return true;
}

void SaveUnsavedDlg::AddButton(QHBoxLayout* row, int id, const char* text, int result)
{
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    WidgetIds::SetControlId(button, id);
    // Enter answers Yes. In a dialog Qt makes push buttons auto-default, so the one with the focus
    // would become the default; that is turned off for the other two.
    button->setDefault(id == ID_YES);
    button->setAutoDefault(id == ID_YES);
    connect(button, &QPushButton::clicked, this, [this, result] { EndDialog(result); });
    row->addWidget(button);
}

bool SaveUnsavedDlg::OnInitDialog()
{
    TnvDlgBase::OnInitDialog();
    LoadLayout();
    setWindowTitle(QString::fromStdWString(Translator::LoadStr(IDS_APP_TITLE)));
    // Emptied first, so that initialising again does not list the items twice.
    m_list->clear();
    for (const std::wstring& item : m_items)
        m_list->addItem(QString::fromStdWString(item));
    return true;
}
