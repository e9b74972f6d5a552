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
    progress->SetStatus(result);
    return result;
}

TrackLoaderI::LoadStatus TrackLoaderI::ConvertStatus(int value)
{
    if (value == LS_UNKNOWN || value < LS_IDLE || value > LS_OK)
        return LS_UNKNOWN;
    return static_cast<LoadStatus>(value);
}
