#pragma once

#include <cstdint>
#include <string>

#include "gpsdata/TrackFormat.h"

// One load or save task of the track loader or saver: its number, the file, the format asked
// for (the automatic format is allowed for loads), load or save, and its result once finished.
class TrackConvTask
{
public:
    enum Type : int32_t
    {
        LOAD = 0,
        SAVE = 1
    };

    enum Status : int32_t
    {
        NOT_FINISHED = -1,
        DONE = 0,
        CANNOT_OPEN = 1,     // cannot be opened, is empty or is no file; or cannot be written
        NO_FORMAT = 2,       // no format detected or registered, or the document is no document
        CANCELLED = 3,       // through the progress signal, or the application is exiting
        WRONG_FORMAT = 4,    // a reader or writer was handed a format it does not handle
        NOTHING_FOUND = 5,   // the file holds no track or no point
        FILE_TOO_LARGE = 6,  // larger than the reader accepts
    };

    TrackConvTask() = default;
    explicit TrackConvTask(int taskId) : id(taskId) {}
    TrackConvTask(int taskId, const std::wstring& path, const TrackFormat& taskFormat,
                  Type taskType)
        : id(taskId), filePath(path), format(taskFormat), type(taskType)
    {}

    int32_t id = 0;
    std::wstring filePath;
    TrackFormat format;
    Type type = LOAD;
    Status status = NOT_FINISHED;
};
