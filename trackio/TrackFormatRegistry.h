#pragma once

#include <memory>
#include <string>
#include <vector>

#include "trackio/TrackFileType.h"

class TrackLoaderI;
class TrackSaverI;

// How the file dialogs offer a format.
struct TrackFormatDialog
{
    // The format's name: a string id of the program's resource table and the English text that
    // the program registers under it, which a translation can replace; 0 and null where no
    // dialog names the format.
    unsigned labelId = 0;
    const wchar_t* label = nullptr;
    // The patterns of the format's files ("*.log;*.trk"), which the open dialog's own filter of
    // the format and its "All track files" show; a save or export dialog shows the first, which
    // gives saved names their extension. Null for none.
    const wchar_t* patterns = nullptr;
    // Patterns of the format's files that only "All track files" shows ("*.tbv").
    const wchar_t* morePatterns = nullptr;
    // Where the open dialog lists the format's own filter after its two general ones (1 first);
    // 0 where it lists none.
    int openFilterOrder = 0;
};

// One row per track file format: how to make its loader and its saver, the largest file its
// loader accepts, and how the file dialogs offer it. LoadManager, SaveManager and the program's
// file dialogs build themselves from these rows, so a new format is its loader/saver files plus
// one row in TrackFormatRegistry.cpp.
struct TrackFormatRow
{
    TrackFileType type;
    // Null when the format has no reader (or no saver registered in SaveManager).
    std::unique_ptr<TrackLoaderI> (*makeLoader)();
    std::unique_ptr<TrackSaverI> (*makeSaver)();
    // Files above this many bytes are refused by LoadManager::Verify; 0 for no limit.
    long long maxFileSize;
    TrackFormatDialog dialog = {};
};

// Every row, in the order the managers create their loaders and savers.
const std::vector<TrackFormatRow>& TrackFormatRows();

// The row of a type, or null.
const TrackFormatRow* FindTrackFormatRow(TrackFileType type);

// The patterns of every readable format's files, each once, in the order of the rows, joined
// by ";": what the open dialog's "All track files" shows.
std::wstring AllTrackFilePatterns();

// The rows whose own filter the open dialog lists, in its order.
std::vector<const TrackFormatRow*> OpenFilterRows();

// The first of the patterns ("*.nmea" of "*.nmea;*.nma"); empty for none.
std::wstring FirstPattern(const wchar_t* patterns);
