#include "commonui/TnvFileDialog.h"

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>

#include "commonui/FileDialogNames.h"
#include "core/Dir.h"
#include "core/FileName.h"
#include "core/RegistryKey.h"

namespace {

const unsigned kNoValue = 0xFFFFFFFF;

// Qt's file dialog with a say over OK.
class FileDialogWidget : public QFileDialog
{
public:
    explicit FileDialogWidget(QWidget* parent) : QFileDialog(parent) {}

    void SetFileOk(std::function<bool()> fileOk) { m_fileOk = std::move(fileOk); }
    void accept() override
    {
        if (!m_fileOk || m_fileOk())
            QFileDialog::accept();
    }

private:
    std::function<bool()> m_fileOk;
};

// The one dialog of the program's file dialogs, made at the first and kept, hidden, between
// them: building its widgets and listing its folder (which its model keeps and watches) cost
// a Save As far more than the rest, so later ones open at once. Each use sets it up anew.
FileDialogWidget& SharedDialog(QWidget* parent)
{
    static QPointer<FileDialogWidget> dialog;
    if (!dialog) {
        dialog = new FileDialogWidget(parent);
        dialog->setObjectName(QStringLiteral("dlg-file"));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    } else if (dialog->parentWidget() != parent) {
        dialog->setParent(parent, dialog->windowFlags());
    }
    return *dialog;
}

// What the last use left: its chosen paths, its typed name and its selection.
void ClearLastUse(QFileDialog& dialog)
{
    dialog.setProperty(TnvFileDialog::kChosenPathsProperty, QVariant());
    // The name first: the dialog selects what a changed name names, and an empty one names
    // the folder itself, which an open would then choose with the files typed later.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->selectionModel())
            view->clearSelection();
    }
}

}  // namespace

TnvFileDialog::TnvFileDialog(int open, unsigned long flags, QWidget* parent)
    : m_open(open != 0), m_flags(flags), m_parent(parent), m_initialDir(Dir::GetMyDocumentsDir())
{}

TnvFileDialog::~TnvFileDialog() = default;

int TnvFileDialog::AddFilter(const std::wstring& name, const std::wstring& patterns)
{
    m_filters.emplace_back(name, patterns);
    return static_cast<int>(m_filters.size()) - 1;
}

void TnvFileDialog::SetInitialDir(const std::wstring& folder)
{
    m_initialDir = folder;
}

void TnvFileDialog::SetRegKey(const std::wstring& section, const std::wstring& filterValueName)
{
    m_section = section;
    if (!filterValueName.empty())
        m_filterValueName = filterValueName;
    LoadSettings();
}

void TnvFileDialog::SetDlgTitle(const std::wstring& title)
{
    m_title = title;
}

std::wstring TnvFileDialog::GetTargetDir() const
{
    if (!m_lastDir.empty() && FileName(m_lastDir).IsExistingDirectory())
        return m_lastDir;
    return m_initialDir;
}

std::vector<std::wstring> TnvFileDialog::GetFilterStrings() const
{
    std::vector<std::wstring> strings;
    for (const auto& filter : m_filters)
        strings.push_back(FileDialogNames::DialogFilter(filter.first, filter.second));
    return strings;
}

std::wstring TnvFileDialog::FilterExtensionAt(int oneBasedIndex) const
{
    if (oneBasedIndex < 1 || oneBasedIndex > static_cast<int>(m_filters.size()))
        return std::wstring();
    return FileDialogNames::FilterExtension(m_filters[oneBasedIndex - 1].second);
}

void TnvFileDialog::LoadSettings()
{
    if (m_section.empty())
        return;
    RegistryKey key(L"MRU\\" + m_section, RegistryKey::CurrentUserApp, true);
    const unsigned index = key.ReadDword(m_filterValueName, kNoValue);
    if (index != kNoValue)
        m_filterIndex = static_cast<int>(std::min(index, 0x7FFFFFFFu));
    m_lastDir = key.ReadString(L"LastDir", std::wstring());
    OnLoadSettings(key);
}

void TnvFileDialog::SaveSettings()
{
    if (m_section.empty())
        return;
    RegistryKey key(L"MRU\\" + m_section, RegistryKey::CurrentUserApp, true);
    key.WriteDword(m_filterValueName, static_cast<unsigned>(m_filterIndex));
    key.WriteString(L"LastDir", m_lastDir);
    OnSaveSettings(key);
}

bool TnvFileDialog::RunDialog()
{
    m_chosen.clear();
    FileDialogWidget& dialog = SharedDialog(m_parent);
    // What this use connects to the dialog goes with it.
    QObject run;
    m_run = &run;
    dialog.SetFileOk([this, &dialog] { return Confirm(dialog); });
    ClearLastUse(dialog);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_open)
        dialog.setFileMode((m_flags & kAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                         : QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(!m_title.empty() ? QString::fromStdWString(m_title)
                          : m_open         ? QCoreApplication::translate("QFileDialog", "Open")
                                           : QCoreApplication::translate("QFileDialog", "Save As"));
    QStringList filters;
    for (const std::wstring& filter : GetFilterStrings())
        filters << QString::fromStdWString(filter);
    dialog.setNameFilters(filters);
    // A remembered index that no longer names a filter falls back to the nearest one.
    if (!filters.isEmpty()) {
        m_filterIndex = std::clamp(m_filterIndex, 1, static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters[m_filterIndex - 1]);
    }
    m_lastDir = GetTargetDir();
    dialog.setDirectory(QString::fromStdWString(m_lastDir));
    OnInitDone(dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    dialog.SetFileOk(nullptr);
    m_run = nullptr;
    if (!accepted || m_chosen.empty())
        return false;
    m_lastDir = FileName(m_chosen.front()).GetPath();
    Dir::NormalizePath(m_lastDir);
    m_filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    SaveSettings();
    return true;
}

bool TnvFileDialog::Confirm(QFileDialog& dialog)
{
    // Each OK chooses afresh: one that the dialog then refuses (a folder typed, which it opens
    // instead) leaves nothing behind.
    m_chosen.clear();
    if (!OnFileOk(dialog))
        return false;
    if (m_chosen.empty()) {
        for (const QString& file : dialog.selectedFiles())
            m_chosen.push_back(file.toStdWString());
    }
    // What OK chose, for whoever watches the dialog close (the test hook reports it).
    QStringList chosen;
    for (const std::wstring& path : m_chosen)
        chosen << QString::fromStdWString(path);
    dialog.setProperty(kChosenPathsProperty, chosen);
    return true;
}
