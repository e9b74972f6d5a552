/*
 * Wraps the writer that a subclass supplies in Save with the same steps for each format: reset the
 * last outcome, report the saving state, write, report the result. The overload without progress
 * passes an empty pointer on to the other one.
 */
#include "trackio/TrackSaverI.h"

#include "trackio/OperationProgress.h"

TrackSaverI::SaveStatus TrackSaverI::SaveTrack(const std::wstring& path,
                                               boost::shared_ptr<const TrackTreeReaderI> reader,
                                               int fileId,
                                               boost::shared_ptr<const TrackDataSetI> dataSet)
{
    return SaveTrack(path, reader, fileId, dataSet, boost::shared_ptr<OperationProgressI>());
}

TrackSaverI::SaveStatus TrackSaverI::SaveTrack(const std::wstring& path,
                                               boost::shared_ptr<const TrackTreeReaderI> reader,
                                               int fileId,
                                               boost::shared_ptr<const TrackDataSetI> dataSet,
                                               boost::shared_ptr<OperationProgressI> progress)
{
    // The object is reused, and Save need not set either value, so both are reset first.
    m_errorDesc.clear();
    m_pointsLeftOut = 0;
    if (!progress)
        progress.reset(new NoOperationProgress);
    progress->SetStatus(SS_SAVING);
    const SaveStatus result = Save(path, reader, fileId, dataSet, progress);
    progress->SetStatus(result);
    return result;
}

TrackSaverI::SaveStatus TrackSaverI::ConvertStatus(int value)
{
    // 4 and 5 have no enumerator but pass, being in range.
    if (value == SS_UNKNOWN || value < SS_IDLE || value > SS_OK)
        return SS_UNKNOWN;
    return static_cast<SaveStatus>(value);
}
