#pragma once

#include "app/filters/FilterCommandsUiI.h"

class TracksFileUI;

// The filter commands' dialogs over the main window; files the filters make enter the
// document through the file commands, as never saved.
class FilterCommandsWindow : public FilterCommandsUiI
{
public:
    // The file commands outlive this.
    explicit FilterCommandsWindow(TracksFileUI& files) : m_files(files) {}

    bool AskSetTime(SetTimeRequest& request) override;
    bool AskValueFilters(std::vector<ValueFilterRows::Record>& filters) override;
    bool AskShiftStart(Time& localStart) override;
    int AddFile(const TrackTreeReaderI& reader, const TrackDataSetI& data, const std::wstring& name,
                const PreparedFile* prepared) override;

private:
    TracksFileUI& m_files;
};
