/*
 * Checks how Translator::Format puts arguments into a text with numbered tokens, given either the
 * text itself or the id of one in the ResourceTable.
 */
#include <string>

#include <gtest/gtest.h>

#include "baseui/ResourceTable.h"
#include "commonui/Translator.h"

TEST(TranslatorFormat, EachTokenTakesItsArgumentOnceInOnePass)
{
    // Only the first "%1" is replaced, so "%1 and %1" keeps its second one. Inserted text is not
    // searched again: the "%2" inside "100%2.gpx" stays, and the argument "X" goes to the token of
    // the original text.
    struct Row
    {
        std::wstring text;
        std::vector<std::wstring> args;
        std::wstring expected;
    } rows[] = {
        {L"%1 and %1", {L"a"}, L"a and %1"},
        {L"%2 before %1", {L"one", L"two"}, L"two before one"},
        {L"%1 %2 %3", {L"a", L"b", L"c"}, L"a b c"},
        {L"no tokens", {L"a", L"b"}, L"no tokens"},
        {L"%3 only", {L"a", L"b", L"c"}, L"c only"},
        {L"%1 of %2", {L"C:/tracks/100%2.gpx", L"X"}, L"C:/tracks/100%2.gpx of X"},
        {L"%1 of %2", {L"%1", L"%2"}, L"%1 of %2"},
        {L"%1%2", {L"", L""}, L""},
        {L"%2 %2", {L"a", L"b"}, L"b %2"},
    };
    for (const Row& row : rows) {
        std::wstring result;
        // The number of arguments picks the overload, so each row must have one, two or three.
        if (row.args.size() == 1)
            result = Translator::Format(row.text, row.args[0]);
        else if (row.args.size() == 2)
            result = Translator::Format(row.text, row.args[0], row.args[1]);
        else
            result = Translator::Format(row.text, row.args[0], row.args[1], row.args[2]);
        EXPECT_EQ(result, row.expected) << std::string(row.text.begin(), row.text.end());
    }
}

TEST(TranslatorFormat, ByIdFormatsTheTableText)
{
    // Registers the one text this test needs; the next id, 63191, is left without one for the last
    // check.
    ResourceTable::RegisterString(63190, L"%1 already exists in %2.");
    EXPECT_EQ(Translator::Format(63190u, L"a.gpx", L"/home"), L"a.gpx already exists in /home.");
    EXPECT_EQ(Translator::Format(63191u, L"x"), L"") << "an unknown id has no text";
}
