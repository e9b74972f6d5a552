/*
 * Does for the TrackReader classes what FuzzLoadInput does for the loaders, with its own map of
 * files, so the two never share a path. The caller owns the reader and may pass the same one for
 * every input.
 */
#include "fuzz/FuzzPimRead.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "fuzz/FuzzFile.h"
#include "gpsdata/tests/TrackReadContract.h"

TrackConvTask::Status FuzzPimReadFile(TrackReader& reader, const TrackFormat& format,
                                      const std::wstring& path)
{
    const ContractedRead read = ReadUnderContract(reader, format, path);
    if (!read.breach.empty()) {
        std::fprintf(stderr, "reader contract broken: %s\n", read.breach.c_str());
        std::abort();
    }
    // A read that fails within the contract ends here, without an abort.
    return read.status;
}

int FuzzPimRead(TrackReader& reader, const TrackFormat& format, const std::string& extension,
                const uint8_t* data, size_t size)
{
    static std::map<std::string, std::unique_ptr<FuzzFile>> files;
    std::unique_ptr<FuzzFile>& file = files[extension];
    if (!file)
        file = std::make_unique<FuzzFile>(extension);
    file->Write(data, size);
    FuzzPimReadFile(reader, format, file->GetPath());
    return 0;
}
