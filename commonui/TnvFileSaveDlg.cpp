#include "commonui/TnvFileSaveDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include "baseui/AppMessageBox.h"
#include "commonui/CommonStringId.h"
#include "commonui/FileDialogNames.h"
#include "commonui/Translator.h"
#include "commonui/XmlResources.h"
#include "core/Dir.h"
#include "core/FileName.h"

namespace {

QLineEdit* NameEdit(const QFileDialog* dialog)
{
    return dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
}

std::wstring WithoutExtension(const std::wstring& name)
{
    const FileName::NameParts parts = FileName(name).GetNameParts();
    return parts.drive + parts.folder + parts.name;
}

}  // namespace

TnvFileSaveDlg::TnvFileSaveDlg(unsigned long flags, QWidget* parent)
    : TnvFileDialog(0, flags, parent)
{
    m_filterValueName = L"LastSaveFilter";
}

bool TnvFileSaveDlg::StartDialog(std::wstring& path)
{
    const FileName::NameParts parts = FileName(path).GetNameParts();
    m_initialName = FileDialogNames::ReplaceForbiddenChars(parts.name);
    // Linux paths have no drive: the folder alone says where the file was.
    if (!parts.folder.empty())
        m_lastDir = parts.drive + parts.folder;
    const bool chosen = RunDialog();
    m_dialog = nullptr;
    if (!chosen)
        return false;
    path = m_chosen.front();
    return true;
}

int TnvFileSaveDlg::CurrentFilterIndex() const
{
    if (!m_dialog)
        return m_filterIndex;
    return static_cast<int>(m_dialog->nameFilters().indexOf(m_dialog->selectedNameFilter())) + 1;
}

QString TnvFileSaveDlg::TypedName() const
{
    const QLineEdit* edit = NameEdit(m_dialog);
    return edit ? edit->text() : QString();
}

void TnvFileSaveDlg::AddExtention(std::wstring& name, bool replace) const
{
    name = FileDialogNames::AddExtension(name, FilterExtensionAt(CurrentFilterIndex()), replace);
}

std::wstring TnvFileSaveDlg::GetFullCorrectedPath() const
{
    std::wstring name = TypedName().toStdWString();
    AddExtention(name, false);
    name = FileDialogNames::Unquote(name);
    if (Dir::IsPathFull(name) || !m_dialog)
        return name;
    return m_dialog->directory().absolutePath().toStdWString() + L"/" + name;
}

void TnvFileSaveDlg::OnInitDone(QFileDialog& dialog)
{
    m_dialog = &dialog;
    // The proposed name has lost its extension already: append the filter's, never replace
    // (a dotted name such as "2023.05.01 ride" keeps all of its dots).
    std::wstring name = m_initialName;
    AddExtention(name, false);
    dialog.selectFile(QString::fromStdWString(name));
    // Qt swaps the extension itself on a filter change, and would put "*" for "*.*"; the name
    // as it was before is kept here (the combo box tells of the change before Qt acts).
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        QObject::connect(types, &QComboBox::currentIndexChanged, RunContext(),
                         [this] { m_nameBeforeTypeChange = TypedName().toStdWString(); });
    }
    QObject::connect(&dialog, &QFileDialog::filterSelected, RunContext(),
                     [this] { OnTypeChange(); });
}

void TnvFileSaveDlg::OnTypeChange()
{
    // Qt has swapped the extension of the name as it was before the change. A name that
    // differs beyond its extension was typed since the box last changed (the same type picked
    // again, or a filter chosen in code first): it stays as typed.
    std::wstring name;
    name.swap(m_nameBeforeTypeChange);
    if (name.empty() || WithoutExtension(name) != WithoutExtension(TypedName().toStdWString()))
        return;
    AddExtention(name, true);
    if (QLineEdit* edit = NameEdit(m_dialog))
        edit->setText(QString::fromStdWString(name));
}

bool TnvFileSaveDlg::OnFileOk(QFileDialog&)
{
    const std::wstring path = GetFullCorrectedPath();
    if (FileName(path).DoesExist()) {
        const std::wstring question = Translator::Format(
            XmlResources::GetInstance().LoadStr(CommonStringId::REPLACE_QUESTION), path);
        const unsigned style = AppMessageBox::YesNo | AppMessageBox::IconQuestion;
        if (Translator::MessageBoxW(question, style, false) != AppMessageBox::IdYes)
            return false;
    }
    m_chosen.assign(1, path);
    return true;
}
