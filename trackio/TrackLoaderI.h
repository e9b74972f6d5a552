#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

class OperationProgressI;
class TrackDataSetI;
class TrackTreeCreatorI;

// Reads one track file format into the track tree and a data set. One object per format,
// owned by LoadManager; a load runs on one worker thread at a time.
class TrackLoaderI
{
public:
    enum LoadStatus
    {
        LS_IDLE = 0,         // nothing under way (a fresh progress object)
        LS_LOADING = 1,      // set on the progress object before the reader runs
        LS_CANCELLED = 2,    // stopped through the progress object
        LS_UNKNOWN = 3,      // what ConvertStatus makes of any value not listed here
        LS_NO_FILE = 4,      // the file does not exist
        LS_CANNOT_OPEN = 5,  // exists but cannot be opened for reading
        LS_BAD_FORMAT = 6,   // not recognised or not parsable; GetErrorDesc says why
        LS_READ_ERROR = 7,   // cannot open, measure or read the file
        LS_TOO_LARGE = 8,    // too large for its format
        LS_NO_TRACK = 9,     // empty, or holds no track
        LS_OK = 10,          // read; its tracks were added
        LS_CUT_OFF = 11      // the file ends before its document does (GetErrorDesc says so);
                             // the tracks read before the cut were added
    };

    TrackLoaderI() = default;
    TrackLoaderI(const TrackLoaderI&) = default;
    TrackLoaderI& operator=(const TrackLoaderI&) = default;
    virtual ~TrackLoaderI() = default;

    // The format's usual file extension without the dot ("gpx").
    virtual std::string GetDefaultExt() const = 0;
    // True when the first bytes of a file (at most 1000, not terminated) look like this
    // format. Must not read past length.
    virtual bool Sniff(const char* head, int length) const = 0;

    // Clears the error text, sets LS_LOADING on the progress (an empty pointer means no
    // progress), runs the load and leaves its result in the progress as well. The file node
    // with its folders and segments goes through the creator, one TrackData per segment into
    // the data set under the segment's id. A load that finds no track (LS_NO_TRACK) always has
    // an error text: the reader's own, or NO_POINT_REASON. A file cut off (LS_CUT_OFF) has its
    // text and at least one point; whoever opens it decides whether those points are wanted.
    LoadStatus OpenTrack(const std::wstring& path, boost::shared_ptr<TrackTreeCreatorI> creator,
                         boost::shared_ptr<TrackDataSetI> dataSet,
                         boost::shared_ptr<OperationProgressI> progress);

    // The value itself for 0, 1, 2 and 4 to 11; LS_UNKNOWN for anything else.
    static LoadStatus ConvertStatus(int value);

    // Why the last load failed, or what a successful one had to leave out, for the user;
    // empty after a clean load.
    std::wstring GetErrorDesc() const { return m_errorDesc; }

    // Why a file held no track, when its reader says nothing more particular.
    static const wchar_t* const NO_POINT_REASON;

protected:
    // The format's reading. progress is never empty. Returns the load's result; a failure
    // that has a text to show sets it with SetErrorDesc. Throws nothing.
    virtual LoadStatus Load(const std::wstring& path, boost::shared_ptr<TrackTreeCreatorI> creator,
                            boost::shared_ptr<TrackDataSetI> dataSet,
                            boost::shared_ptr<OperationProgressI> progress) = 0;

    void SetErrorDesc(const std::wstring& text) { m_errorDesc = text; }

private:
    std::wstring m_errorDesc;
};
