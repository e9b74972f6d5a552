/*
 * Checks that the table of track formats agrees with itself and with what the file dialogs show.
 * The tests walk the rows of TrackFormatRows and OpenFilterRows and compare patterns, labels and
 * loaders, while Split cuts the semicolon lists into single patterns.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "trackio/TrackFormatRegistry.h"

namespace {

// Empty parts are kept: "" gives one empty string, and "a;" gives "a" and "". With "a;b" the last
// end is the size 3, so start becomes 4 and the loop ends.
std::vector<std::wstring> Split(const std::wstring& patterns)
{
    std::vector<std::wstring> parts;
    for (size_t start = 0; start <= patterns.size();) {
        const size_t end = std::min(patterns.find(L';', start), patterns.size());
        parts.push_back(patterns.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

// "All track files" shows each pattern of every format that has a reader once, and no pattern
// that matches any file.
TEST(TrackFormatRegistry, AllTrackFilesShowsEveryReadableFormatsPatternsOnce)
{
    const std::vector<std::wstring> all = Split(AllTrackFilePatterns());
    // A set drops repeats, so equal sizes mean that no pattern occurs twice.
    EXPECT_EQ(std::set<std::wstring>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(all.front(), L"*.gpx");
    for (const TrackFormatRow& row : TrackFormatRows()) {
        SCOPED_TRACE(row.type);
        // Patterns and loader must come together, so the loop below, which goes by patterns,
        // covers just the formats that can be read.
        EXPECT_EQ(row.makeLoader != nullptr, row.dialog.patterns != nullptr);
        for (const wchar_t* list : {row.dialog.patterns, row.dialog.morePatterns}) {
            for (const std::wstring& pattern : list ? Split(list) : std::vector<std::wstring>()) {
                EXPECT_EQ(pattern.rfind(L"*.", 0), 0u) << pattern.c_str();
                EXPECT_NE(std::find(all.begin(), all.end(), pattern), all.end());
            }
        }
    }
    EXPECT_EQ(std::find(all.begin(), all.end(), L"*.*"), all.end());
}

// The open dialog names GPX, then "$PMGNTRK", then NMEA; every name has its own string id.
TEST(TrackFormatRegistry, NamesTheFormatsTheDialogsOffer)
{
    std::vector<TrackFileType> listed;
    for (const TrackFormatRow* row : OpenFilterRows()) {
        EXPECT_NE(row->dialog.labelId, 0u);
        listed.push_back(row->type);
    }
    EXPECT_EQ(listed, (std::vector<TrackFileType>{TFT_GPX, TFT_TBV, TFT_NMEA}));
    std::set<unsigned> ids;
    for (const TrackFormatRow& row : TrackFormatRows()) {
        EXPECT_EQ(row.dialog.labelId != 0, row.dialog.label != nullptr) << row.type;
        // Id 0 stands for no label and may repeat; insert reports false for an id already seen.
        if (row.dialog.labelId != 0) {
            EXPECT_TRUE(ids.insert(row.dialog.labelId).second) << row.type;
        }
    }
    EXPECT_EQ(std::wstring(FindTrackFormatRow(TFT_CSV)->dialog.label), L"CSV (Comma delimited)");
}

TEST(TrackFormatRegistry, FirstPatternByTable)
{
    const struct
    {
        const wchar_t* patterns;
        const wchar_t* first;
    } rows[] = {
        {L"*.nmea;*.nma;*.rmc", L"*.nmea"},
        {L"*.gpx", L"*.gpx"},
        {L"", L""},
        {nullptr, L""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FirstPattern(row.patterns), row.first) << (row.patterns ? "list" : "null");
}
