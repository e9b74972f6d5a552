/*
 * Wraps the reader that a subclass supplies in Load, so that progress and error text behave alike
 * for each format. OpenTrack drops the text of the previous load, reports the loading state, calls
 * Load and leaves its result in the progress object.
 */
#include "trackio/TrackLoaderI.h"

#include "trackio/OperationProgress.h"

TrackLoaderI::LoadStatus TrackLoaderI::OpenTrack(const std::wstring& path,
                                                 boost::shared_ptr<TrackTreeCreatorI> creator,
                                                 boost::shared_ptr<TrackDataSetI> dataSet,
                                                 boost::shared_ptr<OperationProgressI> progress)
{
    m_errorDesc.clear();
    if (!progress)
        progress.reset(new NoOperationProgress);
    progress->SetStatus(LS_LOADING);
    const LoadStatus result = Load(path, creator, dataSet, progress);
    // A refusal says why, also where the format's reader has nothing more particular to say.
    if (result == LS_NO_TRACK && m_errorDesc.empty())
        m_errorDesc = NO_POINT_REASON;
    progress->SetStatus(result);
    return result;
}

const wchar_t* const TrackLoaderI::NO_POINT_REASON =
    L"The file holds no track point with a position (a point at 0\u00B0, 0\u00B0 is left out: "
    L"receivers write it while they have no fix).";

TrackLoaderI::LoadStatus TrackLoaderI::ConvertStatus(int value)
{
    // A status added after LS_CUT_OFF needs this upper bound moved too: 12 comes back as
    // LS_UNKNOWN.
    if (value == LS_UNKNOWN || value < LS_IDLE || value > LS_CUT_OFF)
        return LS_UNKNOWN;
    return static_cast<LoadStatus>(value);
}
