/*
 * Stands in for the user: a test sets the answers in the public fields before a command runs, and
 * each method returns them at once, some also recording what they were shown.
 */
#pragma once

#include <functional>

#include "app/document/files/TracksFileUI.h"
#include "app/filters/FilterCommandsUiI.h"

// The filter commands' dialogs answered by script; added files go to a recorder.
struct ScriptedFilterUi : FilterCommandsUiI
{
    bool AskSetTime(SetTimeRequest& request) override
    {
        // Recorded before the answer, with the choice still as the caller set it, so refused
        // requests count too.
        asked.push_back(request);
        if (!setTimeOk)
            return false;
        request.choice = choice;
        return true;
    }
    bool AskValueFilters(std::vector<ValueFilterRows::Record>& records) override
    {
        records = filters;
        return valueOk;
    }
    bool AskShiftStart(Time& localStart) override
    {
        shownStart = localStart;
        localStart = localStart + shift;
        return shiftOk;
    }
    int AddFile(const TrackTreeReaderI& reader, const TrackDataSetI& data, const std::wstring& name,
                const PreparedFile*) override
    {
        added.push_back(name);
        // Without an adder the name is still recorded and the caller gets -1 for the file.
        return adder ? adder(reader, data, name) : -1;
    }

    std::vector<SetTimeRequest> asked;
    bool setTimeOk = true;
    int choice = 1;
    std::vector<ValueFilterRows::Record> filters;
    bool valueOk = true;
    Time shownStart;
    TimeSpan shift;
    bool shiftOk = true;
    std::vector<std::wstring> added;
    std::function<int(const TrackTreeReaderI&, const TrackDataSetI&, const std::wstring&)> adder;
};
