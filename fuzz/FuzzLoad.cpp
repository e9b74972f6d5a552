/*
 * Runs one input through a track loader: the bytes go to a file kept per extension, which is then
 * loaded under the contract check. Only a breach aborts; a load that merely fails is a normal
 * outcome, so FuzzLoadInput drops the status.
 */
#include "fuzz/FuzzLoad.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "fuzz/FuzzFile.h"
#include "trackio/LoadManager.h"
#include "trackio/tests/ReaderContract.h"

const LoadManager& FuzzLoadManager()
{
    static const LoadManager manager;
    return manager;
}

TrackLoaderI::LoadStatus FuzzLoadAs(TrackFileType type, const std::wstring& path)
{
    const ContractedLoad load = LoadAsPicked(FuzzLoadManager(), type, path);
    if (!load.breach.empty()) {
        std::fprintf(stderr, "reader contract broken: %s\n", load.breach.c_str());
        std::abort();
    }
    return load.status;
}

int FuzzLoadInput(TrackFileType type, const std::string& extension, const uint8_t* data,
                  size_t size)
{
    static std::map<std::string, std::unique_ptr<FuzzFile>> files;
    std::unique_ptr<FuzzFile>& file = files[extension];
    // operator[] adds a null pointer for a new extension, so the folder is made only once.
    if (!file)
        file = std::make_unique<FuzzFile>(extension);
    file->Write(data, size);
    FuzzLoadAs(type, file->GetPath());
    return 0;
}
