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

namespace {

const wchar_t* const DIALOG_KEY = L"TracksDlg";

struct Filter
{
    unsigned label;
    const wchar_t* patterns;
    TrackFileType type;
};

// Every extension of the formats the loaders read first, so that the folder shows track files
// only; "All files" next for a track under another name (the format is found by content).
const Filter OPEN_FILTERS[] = {
    {FileStringId::ALL_TRACK_FILES,
     L"*.gpx;*.nmea;*.nma;*.rmc;*.log;*.trk;*.txt;*.cdb;*.mte;*.tbv;*.fmc;*.csv;*.raw",
     TFT_UNKNOWN},
    {FileStringId::ALL_FILES, L"*", TFT_UNKNOWN},
    {FileStringId::GPX_FILES, L"*.gpx", TFT_GPX},
    {FileStringId::MAGELLAN_FILES, L"*.log;*.trk", TFT_TBV},
    {FileStringId::NMEA_FILES, L"*.nmea;*.nma;*.rmc;*.log;*.txt;*.cdb;*.mte", TFT_NMEA},
};

const Filter EXPORT_FILTERS[] = {
    {FileStringId::NMEA_FILES, L"*.nmea", TFT_NMEA},
    {FileStringId::CSV_FILES, L"*.csv", TFT_CSV},
};

template <size_t N>
void AddFilters(TnvFileDialog& dialog, const Filter (&filters)[N])
{
    for (const Filter& filter : filters)
        dialog.AddFilter(Translator::LoadStr(filter.label), filter.patterns);
}

// The type of the filter chosen; the first filter's when none is known.
template <size_t N>
int ChosenType(const TnvFileDialog& dialog, const Filter (&filters)[N])
{
    const int index = dialog.GetSelectedFilterIndex();
    return filters[index >= 0 && index < static_cast<int>(N) ? index : 0].type;
}

}  // namespace

int FileCommandsWindow::AskOpenPaths(std::vector<std::wstring>& paths)
{
    TnvFileOpenDlg dialog(TnvFileDialog::kAllowMultiSelect, MfcHelper::GetMainWindow());
    AddFilters(dialog, OPEN_FILTERS);
    dialog.SetRegKey(DIALOG_KEY, L"");
    paths.clear();
    if (!dialog.StartDialog(paths))
        return -1;
    return ChosenType(dialog, OPEN_FILTERS);
}

bool FileCommandsWindow::AskSavePath(std::wstring& path)
{
    TnvFileSaveDlg dialog(0, MfcHelper::GetMainWindow());
    dialog.AddFilter(Translator::LoadStr(FileStringId::GPX_FILES), L"*.gpx");
    dialog.SetRegKey(DIALOG_KEY, L"");
    return dialog.StartDialog(path);
}

int FileCommandsWindow::AskExportPath(std::wstring& path)
{
    TnvFileSaveDlg dialog(0, MfcHelper::GetMainWindow());
    AddFilters(dialog, EXPORT_FILTERS);
    dialog.SetRegKey(DIALOG_KEY, L"LastExportFilter");
    if (!dialog.StartDialog(path)) {
        path.clear();
        return -1;
    }
    return ChosenType(dialog, EXPORT_FILTERS);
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
