/*
 * Checks the text rules behind the file dialogs without opening one: the extension taken from a
 * filter, how it is added to a name or replaces another, and the clean-up of names and filter
 * texts.
 */
#include <string>

#include <gtest/gtest.h>

#include "commonui/FileDialogNames.h"

namespace {

using namespace FileDialogNames;

TEST(FileDialogNamesTest, FilterExtensions)
{
    // Only the first pattern counts, and it must be "*." followed by a real extension; a wildcard,
    // nothing at all or a missing "*." gives an empty result.
    const struct
    {
        const wchar_t* patterns;
        const wchar_t* extension;
    } rows[] = {
        {L"*.gpx;*.xml", L"gpx"},
        {L"*.csv", L"csv"},
        {L"*.*", L""},
        {L"*.*;*.gpx", L""},
        {L"*.", L""},
        {L"gpx;*.xml", L""},
        {L"", L""},
        {L"*.t;*.x", L"t"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FilterExtension(row.patterns), row.extension) << row.patterns;
}

TEST(FileDialogNamesTest, ExtensionsAreAddedOrReplaced)
{
    // Appending compares with regard to case, so "ride.GPX" gets a second extension, and a foreign
    // one such as ".csv" stays in front of the new one. Replacing cuts at the last dot of the file
    // name and leaves dots in folder names alone. A quoted name is taken as it stands in both
    // modes.
    const struct
    {
        const wchar_t* name;
        bool replace;
        const wchar_t* result;
    } rows[] = {
        {L"ride", false, L"ride.gpx"},
        {L"ride.gpx", false, L"ride.gpx"},
        {L"ride.GPX", false, L"ride.GPX.gpx"},
        {L"ride.csv", false, L"ride.csv.gpx"},
        {L"2023.05.01 ride", false, L"2023.05.01 ride.gpx"},
        {L"\"ride\"", false, L"\"ride\""},
        {L"", false, L""},
        {L"ride.csv", true, L"ride.gpx"},
        {L"ride", true, L"ride.gpx"},
        {L"/tmp/a.b/ride.csv", true, L"/tmp/a.b/ride.gpx"},
        {L"\"ride.csv\"", true, L"\"ride.csv\""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AddExtension(row.name, L"gpx", row.replace), row.result)
            << row.name << (row.replace ? " replaced" : " appended");
    EXPECT_EQ(AddExtension(L"ride.csv", L"", true), L"ride.csv") << "a filter without extension";
}

TEST(FileDialogNamesTest, ForbiddenCharactersQuotesAndFilters)
{
    EXPECT_EQ(ReplaceForbiddenChars(L"a/b\\c:d*e?f\"g<h>i|j.k l"), L"a_b_c_d_e_f_g_h_i_j.k l");
    EXPECT_EQ(Unquote(L"\"a b.gpx\""), L"a b.gpx");
    EXPECT_EQ(Unquote(L"\"a\" \"b\""), L"\"a\" \"b\"") << "two names keep their marks";
    // A single mark is no pair, so it is not taken for both the opening and the closing one.
    EXPECT_EQ(Unquote(L"\""), L"\"");
    EXPECT_EQ(DialogFilter(L"GPS eXchange", L"*.gpx;*.xml"), L"GPS eXchange (*.gpx *.xml)");
}

}  // namespace
