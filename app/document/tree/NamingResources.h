#pragma once

// Puts the texts that track names are made of into the program's string table: the names of
// empty nodes and segments, the number sign and the day counts of a time span.
// RegisterFileResources calls it.
void RegisterNamingResources();

// String ids of the names the document gives its nodes.
namespace NamingStringId {
constexpr unsigned EMPTY_NODE = 62740;
constexpr unsigned SEGMENT_NAME = 62741;
constexpr unsigned NUMBER_SIGN = 62742;
constexpr unsigned EMPTY_FILE = 62743;
constexpr unsigned DAY = 62744;
constexpr unsigned DAYS = 62745;
}  // namespace NamingStringId
