/*
 * Checks how RegistryKey builds its paths and stores typed values, on top of the settings
 * environment that SettingsTest provides. Most tests write through a key and read back through it
 * or through a second key, once in a child process. Where a key would refuse a value or could not
 * show the difference, the tests go to RegistryStore directly, whose paths have the hive name in
 * front of what GetPath gives. A key that could not be opened converts to false.
 */
#include <cmath>
#include <cstring>

#include "core/RegistryKey.h"
#include "platform/settings/RegistryStore.h"
#include "testsupport/SettingsTestEnv.h"

class RegistryKeyTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The section is static and not part of a key, so it must be set before a test makes an
        // application key. With it, "General" becomes "Software\Tarnuvell\Brenvolt\General".
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
    }
};

TEST_F(RegistryKeyTest, AppKindsLiveUnderSoftwareAndTheSection)
{
    RegistryKey app(L"General", RegistryKey::CurrentUserApp, true);
    ASSERT_TRUE(app);
    EXPECT_EQ(app.GetPath(), L"Software\\Tarnuvell\\Brenvolt\\General");
    ASSERT_TRUE(app.WriteDword(L"Units", 3));

    // This key spells out the whole path and may not create it, so it opens only if the
    // application key made exactly this one.
    RegistryKey plain(L"Software\\Tarnuvell\\Brenvolt\\General", RegistryKey::CurrentUser, false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.ReadDword(L"Units", 0), 3u);
    EXPECT_FALSE(RegistryKey(L"General", RegistryKey::CurrentUser, false))
        << "root kind 2 does not add the application section";
    EXPECT_FALSE(RegistryKey(L"General", RegistryKey::LocalMachineApp, false)) << "another hive";
}

TEST_F(RegistryKeyTest, OpeningAMissingKeyFailsAndCreatingMakesIt)
{
    EXPECT_FALSE(RegistryKey(L"Layout\\Dialogs\\Find", RegistryKey::CurrentUserApp, false));
    EXPECT_TRUE(RegistryKey(L"Layout\\Dialogs\\Find", RegistryKey::CurrentUserApp, true));
    // A backslash at the end of the path makes no difference.
    EXPECT_TRUE(RegistryKey(L"Layout\\Dialogs\\Find\\", RegistryKey::CurrentUserApp, false));
    // Creating the deep key has made the keys above it as well, so this one opens without being
    // created.
    EXPECT_TRUE(RegistryKey(L"Layout", RegistryKey::CurrentUserApp, false));
}

TEST_F(RegistryKeyTest, TypedValuesRoundTripThroughAnotherProcess)
{
    {
        RegistryKey key(L"Types", RegistryKey::CurrentUserApp, true);
        ASSERT_TRUE(key.WriteString(L"Text", L"Zürich \U0001F6B2"));
        ASSERT_TRUE(key.WriteReal(L"Real", 2.5));
        ASSERT_TRUE(key.WriteBool(L"Flag", true));
        // The number is above 2147483647, so it would come back wrong if it passed through a
        // signed 32-bit value.
        ASSERT_TRUE(key.WriteDword(L"Number", 4000000000u));
    }
    EXPECT_TRUE(InChild([] {
        RegistryKey key(L"Types", RegistryKey::CurrentUserApp, false);
        return key.ReadString(L"Text", L"") == L"Zürich \U0001F6B2" &&
               key.ReadReal(L"Real", 0) == 2.5 && key.ReadBool(L"Flag", false) &&
               key.ReadDword(L"Number", 0) == 4000000000u;
    }));
}

TEST_F(RegistryKeyTest, RealsAreFixedTextWithEightDecimals)
{
    RegistryKey key(L"Real", RegistryKey::CurrentUserApp, true);
    ASSERT_TRUE(key.WriteReal(L"A", 2.5));
    // Reading the value as text shows the form it is stored in. Digits after the eighth decimal
    // are lost, so a real with a longer fraction need not come back exactly.
    EXPECT_EQ(key.ReadString(L"A", L"?"), L"2.50000000");
    EXPECT_EQ(key.ReadReal(L"A", 0), 2.5);
    ASSERT_TRUE(key.WriteReal(L"B", -0.1));
    EXPECT_EQ(key.ReadString(L"B", L"?"), L"-0.10000000");

    ASSERT_TRUE(key.WriteString(L"Empty", L""));
    EXPECT_EQ(key.ReadReal(L"Empty", 7.5), 7.5);
    ASSERT_TRUE(key.WriteString(L"Word", L"abc"));
    // Text without a number gives the caller's default and not 0, so a damaged setting does not
    // pass for a real zero.
    EXPECT_EQ(key.ReadReal(L"Word", 7.5), 7.5);
    ASSERT_TRUE(key.WriteString(L"Lead", L" 12.25km"));
    // The number at the start of the text counts: the blank before it is skipped and the letters
    // after it are ignored.
    EXPECT_EQ(key.ReadReal(L"Lead", 0), 12.25);
    // NaN and infinity cannot be written as fixed decimals, so the write is refused.
    EXPECT_FALSE(key.WriteReal(L"Nan", std::nan("")));
    EXPECT_FALSE(key.WriteReal(L"Inf", HUGE_VAL));
}

TEST_F(RegistryKeyTest, TypesAreKeptApart)
{
    RegistryKey key(L"Types", RegistryKey::CurrentUserApp, true);
    ASSERT_TRUE(key.WriteString(L"Text", L"5"));
    ASSERT_TRUE(key.WriteDword(L"Number", 5));
    // The text "5" could be converted, so getting 9 shows that no conversion is tried.
    EXPECT_EQ(key.ReadDword(L"Text", 9), 9u) << "a text read as a number gives the default";
    EXPECT_EQ(key.ReadBool(L"Text", false), false);
    EXPECT_EQ(key.ReadString(L"Number", L"def"), L"def");
    // A real is kept as text, so a stored number is of the wrong type for ReadReal and gives the
    // default.
    EXPECT_EQ(key.ReadReal(L"Number", 1.5), 1.5);
}

TEST_F(RegistryKeyTest, TextLengthLimitHoldsOnReadAndWrite)
{
    RegistryKey key(L"Texts", RegistryKey::CurrentUserApp, true);
    const std::wstring longest(RegistryKey::kMaxTextLength, L'x');
    ASSERT_TRUE(key.WriteString(L"Longest", longest));
    EXPECT_EQ(key.ReadString(L"Longest", L"def"), longest);

    EXPECT_FALSE(key.WriteString(L"TooLong", longest + L"x"));
    // The text one character over the limit is refused whole and not cut to fit, so the name does
    // not exist afterwards.
    EXPECT_EQ(key.ReadString(L"TooLong", L"def"), L"def");
    // Characters beyond the basic plane count twice, as UTF-16 units.
    EXPECT_FALSE(key.WriteString(L"Wide", std::wstring(512, L'\U0001F600')));

    // A longer text put into the store by other means is refused on read.
    ASSERT_TRUE(RegistryStore::WriteValue(L"HKEY_CURRENT_USER\\" + key.GetPath(), L"Outside",
                                          RegistryValue::MakeString(longest + L"y")));
    EXPECT_EQ(key.ReadString(L"Outside", L"def"), L"def");
}

TEST_F(RegistryKeyTest, ReadBinaryGivesTheRawBytesOfAnyType)
{
    RegistryKey key(L"Binary", RegistryKey::CurrentUserApp, true);
    const std::wstring storePath = L"HKEY_CURRENT_USER\\" + key.GetPath();
    ASSERT_TRUE(
        RegistryStore::WriteValue(storePath, L"Blob", RegistryValue::MakeBinary({1, 2, 3})));
    ASSERT_TRUE(RegistryStore::WriteValue(storePath, L"Nothing", RegistryValue::MakeBinary({})));
    // One byte more than ReadBinary hands out. The result is empty, not cut short, so a caller
    // cannot tell a value that is too large from an empty or a missing one.
    ASSERT_TRUE(RegistryStore::WriteValue(
        storePath, L"Large", RegistryValue::MakeBinary(std::vector<unsigned char>(4097, 1))));
    // The bytes come back lowest first, as 4, 3, 2, 1. The text below gives four bytes for its one
    // character, the size of a wide character on Linux, with no closing zero.
    ASSERT_TRUE(key.WriteDword(L"Number", 0x01020304));
    ASSERT_TRUE(key.WriteString(L"Text", L"A"));

    struct Row
    {
        const wchar_t* name;
        std::vector<unsigned char> bytes;
    } rows[] = {
        {L"Blob", {1, 2, 3}},      {L"Nothing", {}},          {L"Large", {}},
        {L"Number", {4, 3, 2, 1}}, {L"Text", {'A', 0, 0, 0}}, {L"Missing", {}},
    };
    for (const Row& row : rows) {
        const ByteArray bytes = key.ReadBinary(row.name);
        EXPECT_EQ(std::vector<unsigned char>(bytes.Addr(), bytes.Addr() + bytes.Size()), row.bytes)
            << std::string(row.name, row.name + wcslen(row.name));
    }
}

TEST_F(RegistryKeyTest, WriteBinaryStoresUpToTheReadLimit)
{
    RegistryKey key(L"Binary", RegistryKey::CurrentUserApp, true);
    struct Row
    {
        const wchar_t* name;
        int size;
        bool stored;
    } rows[] = {{L"Three", 3, true}, {L"Limit", 4096, true}, {L"Over", 4097, false}};
    for (const Row& row : rows) {
        ByteArray bytes(row.size);
        // Multiplying by 7 makes the low byte run through all 256 values before it repeats, so a
        // misplaced byte shows in the comparison.
        for (int i = 0; i < row.size; ++i)
            bytes.Addr()[i] = static_cast<unsigned char>(i * 7);
        EXPECT_EQ(key.WriteBinary(row.name, bytes), row.stored) << row.size;
        const ByteArray read = key.ReadBinary(row.name);
        EXPECT_EQ(read.Size(), row.stored ? row.size : 0) << row.size;
        if (row.stored)
            EXPECT_EQ(std::memcmp(read.Addr(), bytes.Addr(), row.size), 0) << row.size;
    }
    const std::wstring storePath = L"HKEY_CURRENT_USER\\" + key.GetPath();
    // ReadBinary would also give nothing for a stored value above the limit, so only the store
    // itself can prove that the write was refused.
    EXPECT_FALSE(RegistryStore::ReadValue(storePath, L"Over")) << "nothing stored";
    ASSERT_TRUE(key.WriteBinary(L"Empty", ByteArray()));
    // An empty and a missing value look the same through ReadBinary, so the store is asked whether
    // the empty one exists and has the right type.
    const auto empty = RegistryStore::ReadValue(storePath, L"Empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->type, RegistryValue::Type::Binary);
    EXPECT_TRUE(empty->bytes.empty());
    EXPECT_FALSE(RegistryKey(L"", RegistryKey::CurrentUser, true).WriteBinary(L"X", ByteArray(1)));
}

TEST_F(RegistryKeyTest, AKeyWithAnEmptyPathIsInert)
{
    // Three ways to end up without a usable key: no path, a path of separators only, and a root
    // kind outside the enumeration. Asking for creation must not help in any of them.
    struct Row
    {
        std::wstring path;
        RegistryKey::RootKey root;
    } rows[] = {{L"", RegistryKey::CurrentUser},
                {L"\\\\", RegistryKey::CurrentUser},
                {L"Bad", static_cast<RegistryKey::RootKey>(9)}};
    for (const Row& row : rows) {
        RegistryKey key(row.path, row.root, true);
        EXPECT_FALSE(key);
        EXPECT_FALSE(key.WriteDword(L"v", 1));
        EXPECT_FALSE(key.WriteString(L"v", L"x"));
        EXPECT_EQ(key.ReadDword(L"v", 5), 5u);
        EXPECT_EQ(key.ReadString(L"v", L"d"), L"d");
        key.ClearSection();
    }
    // ClearSection returns nothing, so the store file has to show that neither it nor the refused
    // writes left a trace.
    EXPECT_TRUE(ReadStoreFile().empty()) << "nothing was written";
}

TEST_F(RegistryKeyTest, ClearSectionRemovesValuesButNotAKeyWithSubkeys)
{
    RegistryKey key(L"MRU\\Tracks", RegistryKey::CurrentUserApp, true);
    ASSERT_TRUE(key.WriteString(L"File1", L"/tmp/a.gpx"));
    key.ClearSection();
    EXPECT_TRUE(key);
    // Opening without creating succeeds, so the key itself is still there after its values have
    // gone.
    EXPECT_TRUE(RegistryKey(L"MRU\\Tracks", RegistryKey::CurrentUserApp, false));
    EXPECT_EQ(key.ReadString(L"File1", L"none"), L"none");

    RegistryKey parent(L"MRU", RegistryKey::CurrentUserApp, true);
    ASSERT_TRUE(parent.WriteDword(L"Kept", 1));
    // MRU has the subkey Tracks, and for such a key ClearSection leaves even the values in place,
    // so Kept still reads 1.
    parent.ClearSection();
    EXPECT_EQ(parent.ReadDword(L"Kept", 0), 1u);
}
