#pragma once

#include <string>
#include <vector>

#include "app/filters/SetTimeValues.h"
#include "app/filters/ValueFilterRows.h"

class PreparedFile;

class TrackDataSetI;
class TrackTreeReaderI;

// What the filter commands need of the window beyond message boxes (which go through
// Translator): their dialogs and adding files the program made. The program shows Qt dialogs;
// tests script them.
class FilterCommandsUiI : public SetTimeUiI
{
public:
    // The "Filter by Value" dialog; true on OK, with the filters of its filled rows.
    virtual bool AskValueFilters(std::vector<ValueFilterRows::Record>& filters) = 0;
    // The "Shift Time" dialog over a local wall-clock time; true on OK, with the time chosen.
    virtual bool AskShiftStart(Time& localStart) = 0;
    // Adds a file made by the program (never saved) under the name, its segments' parts
    // made ahead where prepared holds them; its id or -1.
    virtual int AddFile(const TrackTreeReaderI& reader, const TrackDataSetI& data,
                        const std::wstring& name, const PreparedFile* prepared) = 0;
};
