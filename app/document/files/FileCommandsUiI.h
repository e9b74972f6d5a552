#pragma once

#include <string>
#include <vector>

#include "trackio/TrackFileType.h"

class NmeaTrackWriter;

// The dialogs the track file commands need: the file dialogs, the NMEA export's sentences and
// the unsaved-files question.
// The program shows Qt dialogs; tests script it.
class FileCommandsUiI
{
public:
    virtual ~FileCommandsUiI() = default;
    // The chosen paths and the type of the chosen filter (0 detects); -1 when cancelled.
    virtual int AskOpenPaths(std::vector<std::wstring>& paths) = 0;
    // path proposes a name and receives the chosen one; false when cancelled.
    virtual bool AskSavePath(std::wstring& path) = 0;
    // The chosen path and type; clears path and gives -1 when cancelled.
    virtual int AskExportPath(std::wstring& path) = 0;
    // The sentences of an NMEA export, set on the writer; false when cancelled.
    virtual bool AskNmeaSentences(NmeaTrackWriter& writer) = 0;
    // A message box of AppMessageBox's styles; the button pressed.
    virtual int ShowMessage(const std::wstring& text, unsigned style) = 0;
    // 6 save them, 7 save nothing, 2 cancel.
    virtual int AskSaveUnsaved(const std::vector<std::wstring>& names) = 0;
    // A note in the status bar, shown until other work shows there; an empty one clears it.
    virtual void ShowStatus(const std::wstring& text) = 0;
};
