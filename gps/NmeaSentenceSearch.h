#pragma once

#include <cstddef>
#include <string_view>

// Where in a text a standard NMEA sentence of any talker begins ("$GPRMC,", "$GNGGA,",
// "$BDGSV,"): "$", the talker's two capital letters (a "P" first opens a proprietary sentence
// instead), the three capital letters of the type and a comma. With a type ("RMC") only that
// type counts. npos when there is none from `from` on.
size_t FindStandardSentence(std::string_view text, std::string_view type = {}, size_t from = 0);
