#pragma once

#include <cstdint>

// Track colours are kept as 0x00BBGGRR, red in the low byte.
namespace TrackColors {

// Files, folders and tracks without a colour of their own.
constexpr std::uint32_t NEUTRAL = 0xC0C0C0;
// The colours new segments take in turn.
constexpr int CYCLE_LENGTH = 31;
std::uint32_t CycleEntry(int index);

}  // namespace TrackColors

// The next colour of the cycle, process-wide: the first call gives entry 0, the 32nd entry 0
// again. GUI thread only.
std::uint32_t NextTrackColor();
