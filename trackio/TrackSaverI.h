#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

class OperationProgressI;
class TrackDataSetI;
class TrackTreeReaderI;

// Writes one file node of the track tree with its points to a file. One object per format,
// owned by SaveManager. A save never destroys the previous file: on any failure the target
// is left as it was and GetErrorDesc says what went wrong.
class TrackSaverI
{
public:
    enum SaveStatus
    {
        SS_IDLE = 0,
        SS_SAVING = 1,       // set on the progress object before the writer runs
        SS_CANCELLED = 2,    // produced by no writer of this library
        SS_UNKNOWN = 3,      // what ConvertStatus makes of any value not listed here
        SS_NO_ELEMENT = 6,   // the tree holds nothing under the file id
        SS_WRITE_ERROR = 7,  // the file could not be written; GetErrorDesc says why
        SS_OK = 8
    };

    TrackSaverI() = default;
    TrackSaverI(const TrackSaverI&) = default;
    TrackSaverI& operator=(const TrackSaverI&) = default;
    virtual ~TrackSaverI() = default;

    // The format's usual file extension without the dot.
    virtual std::string GetDefaultExt() const = 0;

    // Saves without progress reports.
    SaveStatus SaveTrack(const std::wstring& path, boost::shared_ptr<const TrackTreeReaderI> reader,
                         int fileId, boost::shared_ptr<const TrackDataSetI> dataSet);
    // Clears the error text, sets SS_SAVING on the progress (an empty pointer means no
    // progress), saves and leaves the result in the progress as well.
    SaveStatus SaveTrack(const std::wstring& path, boost::shared_ptr<const TrackTreeReaderI> reader,
                         int fileId, boost::shared_ptr<const TrackDataSetI> dataSet,
                         boost::shared_ptr<OperationProgressI> progress);

    // The value itself for 0, 1, 2 and 4 to 8; SS_UNKNOWN for anything else.
    static SaveStatus ConvertStatus(int value);

    // Why the last save failed, or what it had to leave out; empty after a clean save.
    std::wstring GetErrorDesc() const { return m_errorDesc; }
    // The filtered points the last save left out of the file.
    size_t GetPointsLeftOut() const { return m_pointsLeftOut; }

protected:
    // The format's writing. Returns the result; sets the error text on failure.
    virtual SaveStatus Save(const std::wstring& path,
                            boost::shared_ptr<const TrackTreeReaderI> reader, int fileId,
                            boost::shared_ptr<const TrackDataSetI> dataSet,
                            boost::shared_ptr<OperationProgressI> progress) = 0;

    void SetErrorDesc(const std::wstring& text) { m_errorDesc = text; }
    void SetPointsLeftOut(size_t count) { m_pointsLeftOut = count; }

private:
    std::wstring m_errorDesc;
    size_t m_pointsLeftOut = 0;
};
