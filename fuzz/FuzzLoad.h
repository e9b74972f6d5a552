#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "trackio/TrackFileType.h"
#include "trackio/TrackLoaderI.h"

class LoadManager;

// The registry's managers, made once per fuzzing process.
const LoadManager& FuzzLoadManager();

// Loads the file as the program does once the user picked its type: Verify, then the type's
// reader into a fresh tree and data set. Every loaded point is read back, so that a reader
// that left garbage behind is seen by the sanitizers. Aborts when a reader breaks its
// contract (a status outside the list, an error text missing on a bad format, a point off the
// earth or outside the calendar).
TrackLoaderI::LoadStatus FuzzLoadAs(TrackFileType type, const std::wstring& path);

// Writes the input to a file of the given extension (one per process and extension) and
// loads it as the type.
int FuzzLoadInput(TrackFileType type, const std::string& extension, const uint8_t* data,
                  size_t size);
