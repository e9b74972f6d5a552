#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "trackio/TrackFileType.h"
#include "trackio/TrackLoaderI.h"

class LoadManager;

// The registry's managers, made once per fuzzing process.
const LoadManager& FuzzLoadManager();

// Loads the file with LoadAsPicked (trackio/tests/ReaderContract.h) and aborts when the reader
// breaks its contract, so that the fuzzer keeps the input.
TrackLoaderI::LoadStatus FuzzLoadAs(TrackFileType type, const std::wstring& path);

// Writes the input to a file of the given extension (one per process and extension) and
// loads it as the type.
int FuzzLoadInput(TrackFileType type, const std::string& extension, const uint8_t* data,
                  size_t size);
