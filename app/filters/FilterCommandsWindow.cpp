/*
 * Shows the filter commands' dialogs modally over the main window and tells the caller whether
 * they ended with OK. The set-time and shift-time dialogs are given the caller's object when they
 * are built, whereas the value dialog is asked for its records after OK. Added files go straight
 * on to the file commands.
 */
#include "app/filters/FilterCommandsWindow.h"

#include "app/document/files/TracksFileUI.h"
#include "app/filters/FSetTimeDlg.h"
#include "app/filters/FShiftTimeDlg.h"
#include "app/filters/FValueDlg.h"
#include "baseui/AppMessageBox.h"
#include "baseui/MfcHelper.h"
#include "commonui/OptUnits.h"

bool FilterCommandsWindow::AskSetTime(SetTimeRequest& request)
{
    FSetTimeDlg dialog(request,
                       UnitsConv::GetSpeedUnits(OptUnits::GetInstance().GetMeasuringSystem()),
                       MfcHelper::GetMainWindow());
    return dialog.DoModal() == AppMessageBox::IdOk;
}

bool FilterCommandsWindow::AskValueFilters(std::vector<ValueFilterRows::Record>& filters)
{
    FValueDlg dialog(MfcHelper::GetMainWindow());
    // On Cancel the caller's filters stay as they were.
    if (dialog.DoModal() != AppMessageBox::IdOk)
        return false;
    filters = dialog.GetFilters();
    return true;
}

bool FilterCommandsWindow::AskShiftStart(Time& localStart)
{
    FShiftTimeDlg dialog(localStart, MfcHelper::GetMainWindow());
    return dialog.DoModal() == AppMessageBox::IdOk;
}

int FilterCommandsWindow::AddFile(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                                  const std::wstring& name, const PreparedFile* prepared)
{
    return m_files.AddFileToTree(reader, data, name, 0, prepared);
}
