/*
 * Shows License.rtf from the data folder in a text view. BuildControls creates the view and
 * OnInitDialog fills it, so the controls must exist before the text is loaded.
 */
#include "app/shell/help/LicenseDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "baseui/TnvRichEdit.h"
#include "baseui/UiScale.h"
#include "baseui/WidgetIds.h"
#include "core/Dir.h"

namespace {

// The licence's first size, in classic pixels: a page of it in view.
const QSize kTextSize(560, 420);

}  // namespace

// An empty folder is replaced here, so m_folder can be used later without another test.
LicenseDlg::LicenseDlg(QWidget* parent, const std::wstring& folder)
    : TnvDlgBase(IDD, parent), m_folder(folder.empty() ? Dir::GetDataFilesDir() : folder)
{}

bool LicenseDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("Brenvolt License Agreement"));
    auto* layout = new QVBoxLayout(this);
    m_text = new TnvRichEdit(this);
    WidgetIds::SetControlId(m_text, ID_TEXT);
    m_text->setMinimumSize(UiScale::Size(kTextSize, this));
    // The stretch of 1 gives extra height to the text, while the button row keeps its own.
    layout->addWidget(m_text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { EndDialog(1); });
    layout->addWidget(buttons);
    return true;
}

bool LicenseDlg::OnInitDialog()
{
    if (!TnvDlgBase::OnInitDialog())
        return false;
    // The view opens links through AutoLink, as clicked.
    if (!m_text->LoadFromFile(Dir::GetAbsFileName(L"License.rtf", m_folder))) {
        // Ends the dialog with FAILED when the file cannot be loaded, so that no empty licence is
        // shown and the result differs from a normal OK.
        EndDialog(FAILED);
        return false;
    }
    m_text->ScrollToFirstLine();
    return true;
}
