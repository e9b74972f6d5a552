#include "app/document/files/FileCommandsWindow.h"

#include "app/document/export/ExportNmeaDlg.h"
#include "app/document/files/FileResources.h"
#include "app/document/files/SaveUnsavedDlg.h"
#include "app/document/treecommands/RebuildTreeDlg.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MfcHelper.h"
#include "commonui/TnvFileOpenDlg.h"
#include "commonui/TnvFileSaveDlg.h"
#include "commonui/Translator.h"
#include "trackio/TrackFormatRegistry.h"

namespace {

const wchar_t* const DIALOG_KEY = L"TracksDlg";

struct Filter
{
    unsigned label;
    std::wstring patterns;
    TrackFileType type;
};

// Every extension of the formats the loaders read first, so that the folder shows track files
// only; "All files" next for a track under another name (the format is found by content); then
// the formats' own filters, which force their format.
std::vector<Filter> OpenFilters()
{
    std::vector<Filter> filters = {
        {FileStringId::ALL_TRACK_FILES, AllTrackFilePatterns(), TFT_UNKNOWN},
        {FileStringId::ALL_FILES, L"*", TFT_UNKNOWN},
    };
    for (const TrackFormatRow* row : OpenFilterRows())
        filters.push_back({row->dialog.labelId, row->dialog.patterns, row->type});
    return filters;
}

// A save or export dialog's filter of the format: its name and its first pattern.
Filter SaveFilter(TrackFileType type)
{
    const TrackFormatDialog& dialog = FindTrackFormatRow(type)->dialog;
    return {dialog.labelId, FirstPattern(dialog.patterns), type};
}

void AddFilters(TnvFileDialog& dialog, const std::vector<Filter>& filters)
{
    for (const Filter& filter : filters)
        dialog.AddFilter(Translator::LoadStr(filter.label), filter.patterns);
}

// The type of the filter chosen; the first filter's when none is known.
int ChosenType(const TnvFileDialog& dialog, const std::vector<Filter>& filters)
{
    const int index = dialog.GetSelectedFilterIndex();
    return filters[index >= 0 && index < static_cast<int>(filters.size()) ? index : 0].type;
}

}  // namespace

int FileCommandsWindow::AskOpenPaths(std::vector<std::wstring>& paths)
{
    TnvFileOpenDlg dialog(TnvFileDialog::kAllowMultiSelect, MfcHelper::GetMainWindow());
    const std::vector<Filter> filters = OpenFilters();
    AddFilters(dialog, filters);
    dialog.SetRegKey(DIALOG_KEY, L"");
    paths.clear();
    if (!dialog.StartDialog(paths))
        return -1;
    return ChosenType(dialog, filters);
}

bool FileCommandsWindow::AskSavePath(std::wstring& path)
{
    TnvFileSaveDlg dialog(0, MfcHelper::GetMainWindow());
    AddFilters(dialog, {SaveFilter(TFT_GPX)});
    dialog.SetRegKey(DIALOG_KEY, L"");
    return dialog.StartDialog(path);
}

int FileCommandsWindow::AskExportPath(std::wstring& path)
{
    TnvFileSaveDlg dialog(0, MfcHelper::GetMainWindow());
    const std::vector<Filter> filters = {SaveFilter(TFT_NMEA), SaveFilter(TFT_CSV)};
    AddFilters(dialog, filters);
    dialog.SetRegKey(DIALOG_KEY, L"LastExportFilter");
    if (!dialog.StartDialog(path)) {
        path.clear();
        return -1;
    }
    return ChosenType(dialog, filters);
}

bool FileCommandsWindow::AskNmeaSentences(NmeaTrackWriter& writer)
{
    ExportNmeaDlg dialog(writer, MfcHelper::GetMainWindow());
    return dialog.DoModal() == AppMessageBox::IdOk;
}

int FileCommandsWindow::ShowMessage(const std::wstring& text, unsigned style)
{
    return Translator::MessageBoxW(text, style, false);
}

int FileCommandsWindow::AskSaveUnsaved(const std::vector<std::wstring>& names)
{
    SaveUnsavedDlg dialog;
    dialog.Items() = names;
    return dialog.DoModal();
}

void FileCommandsWindow::ShowStatus(const std::wstring& text)
{
    MfcHelper::ShowStatusMessage(text);
}

bool FileCommandsWindow::AskRebuildSettings()
{
    RebuildTreeDlg dialog(MfcHelper::GetMainWindow());
    return dialog.DoModal() == AppMessageBox::IdOk;
}
