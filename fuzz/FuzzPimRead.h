#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gpsdata/TrackReader.h"

// Reads the file with a reader of the GPS data library under its contract
// (gpsdata/tests/TrackReadContract.h) and aborts when the reader breaks it, so that the fuzzer
// keeps the input.
TrackConvTask::Status FuzzPimReadFile(TrackReader& reader, const TrackFormat& format,
                                      const std::wstring& path);

// Writes the input to a file of the given extension (one per process and extension) and reads
// it as the format.
int FuzzPimRead(TrackReader& reader, const TrackFormat& format, const std::string& extension,
                const uint8_t* data, size_t size);
