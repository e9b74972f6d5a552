#pragma once

#include <string>

#include "trackio/TrackFileType.h"

class NmeaTrackWriter;

// The dialogs the Export command needs: the export file dialog, the NMEA export's sentences and
// message boxes. The program shows Qt dialogs; tests script it.
class ExportUiI
{
public:
    virtual ~ExportUiI() = default;
    // The chosen path and type (a TrackFileType); clears path and gives -1 when cancelled.
    virtual int AskExportPath(std::wstring& path) = 0;
    // The sentences of an NMEA export, set on the writer; false when cancelled.
    virtual bool AskNmeaSentences(NmeaTrackWriter& writer) = 0;
    // A message box of AppMessageBox's styles; the button pressed.
    virtual int ShowMessage(const std::wstring& text, unsigned style) = 0;
};
