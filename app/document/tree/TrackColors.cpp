/*
 * Serves track colours from a fixed table, either by index or in turn through a shared position
 * that wraps at the end.
 */
#include "app/document/tree/TrackColors.h"

namespace {

const std::uint32_t kCycle[TrackColors::CYCLE_LENGTH] = {
    0x00AFFB, 0x00CE00, 0xFFB0FF, 0xCEB44E, 0x369CB6, 0xFFFF00, 0x1CFF1C, 0xEB6CD2,
    0xAAEEFF, 0xFF6666, 0x7C7CFF, 0xFFFF9B, 0x00CECE, 0xFFE8E8, 0xFF1CBB, 0xB2B200,
    0x7BFBFF, 0x1919FF, 0x0BA40B, 0xFF49FF, 0x0058BE, 0xFF9E9E, 0x86FF86, 0x2FAE95,
    0xA8C242, 0x73D9EF, 0xFC00FC, 0x57BD00, 0x3838D1, 0xBAFF08, 0xE2DDFF};

int g_position = -1;  // before the first entry

}  // namespace

std::uint32_t TrackColors::CycleEntry(int index)
{
    // The remainder keeps the sign of index: -1 gives -1, moved to 30, and 32 gives 1.
    const int wrapped = index % CYCLE_LENGTH;
    return kCycle[wrapped < 0 ? wrapped + CYCLE_LENGTH : wrapped];
}

std::uint32_t NextTrackColor()
{
    g_position = (g_position + 1) % TrackColors::CYCLE_LENGTH;
    return kCycle[g_position];
}
