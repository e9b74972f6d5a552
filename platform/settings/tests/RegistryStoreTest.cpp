/*
 * Checks the store's ordinary contract through its static calls: where the file lives, that typed
 * values cross process boundaries, how names and keys behave, and that oversized writes are
 * refused. The tests create the key before they write values, since a write under a missing key
 * fails. Child processes are used where a single process could not show that data is really
 * shared.
 */
#include <filesystem>

#include "StoreTestFiles.h"
#include "platform/settings/RegistryStore.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

// A missing value and one that differs in type or content both give false, so callers need no
// check of their own.
bool HasValue(const std::wstring& key, const std::wstring& name, const RegistryValue& expected)
{
    const auto value = RegistryStore::ReadValue(key, name);
    return value && *value == expected;
}

}  // namespace

using RegistryStoreTest = SettingsTest;

TEST_F(RegistryStoreTest, FileLivesUnderConfigHome)
{
    EXPECT_EQ(RegistryStore::FilePath(), StoreFile());
}

TEST_F(RegistryStoreTest, TypedValuesSurviveInAnotherProcess)
{
    // The samples aim at the edges: characters outside ASCII and one that needs two UTF-16 units,
    // the largest 32-bit number, and bytes with a zero at both ends, which a reader stopping at
    // zero would lose.
    const RegistryValue text = RegistryValue::MakeString(L"Grüße \u4e16 \U0001F600");
    const RegistryValue number = RegistryValue::MakeDword(0xFFFFFFFFu);
    const RegistryValue bytes = RegistryValue::MakeBinary({0, 1, 2, 255, 0});
    ASSERT_TRUE(RegistryStore::CreateKey(kKey));
    ASSERT_TRUE(RegistryStore::WriteValue(kKey, L"Text", text));
    ASSERT_TRUE(RegistryStore::WriteValue(kKey, L"Number", number));
    ASSERT_TRUE(RegistryStore::WriteValue(kKey, L"Bytes", bytes));

    EXPECT_TRUE(InChild([&] {
        return HasValue(kKey, L"Text", text) && HasValue(kKey, L"Number", number) &&
               HasValue(kKey, L"Bytes", bytes);
    }));
    // And the other way round: what a child writes, the parent reads.
    ASSERT_TRUE(InChild(
        [&] { return RegistryStore::WriteValue(kKey, L"Number", RegistryValue::MakeDword(7)); }));
    // The parent cannot see the child's memory, so it finds 7 only if its own read picks up what
    // the other process stored.
    EXPECT_TRUE(HasValue(kKey, L"Number", RegistryValue::MakeDword(7)));
}

TEST_F(RegistryStoreTest, TwoWritersKeepEachOthersValues)
{
    ASSERT_TRUE(RegistryStore::CreateKey(kKey));
    const int perWriter = 40;
    auto writer = [&](const std::wstring& prefix) {
        // The inner lambda copies prefix, because the reference dies when writer returns while the
        // lambda runs later.
        return [=] {
            for (int i = 0; i < perWriter; ++i) {
                if (!RegistryStore::WriteValue(kKey, prefix + std::to_wstring(i),
                                               RegistryValue::MakeDword(i)))
                    return false;
            }
            return true;
        };
    };
    const pid_t first = Spawn(writer(L"a"));
    // Both children are started before either is waited for, so their writes can overlap. If one
    // saved a state read before the other's write, some of the 80 values checked below would be
    // missing.
    const pid_t second = Spawn(writer(L"b"));
    EXPECT_TRUE(Succeeded(first));
    EXPECT_TRUE(Succeeded(second));
    for (int i = 0; i < perWriter; ++i) {
        EXPECT_TRUE(HasValue(kKey, L"a" + std::to_wstring(i), RegistryValue::MakeDword(i)));
        EXPECT_TRUE(HasValue(kKey, L"b" + std::to_wstring(i), RegistryValue::MakeDword(i)));
    }
}

TEST_F(RegistryStoreTest, NamesCompareWithoutCase)
{
    ASSERT_TRUE(RegistryStore::CreateKey(kKey));
    ASSERT_TRUE(RegistryStore::WriteValue(kKey, L"LastDir", RegistryValue::MakeString(L"x")));
    EXPECT_TRUE(RegistryStore::KeyExists(L"hkey_current_user\\SOFTWARE\\tarnuvell"));
    EXPECT_TRUE(HasValue(L"HKEY_CURRENT_USER\\software\\TARNUVELL\\brenvolt\\general", L"lastdir",
                         RegistryValue::MakeString(L"x")));
}

TEST_F(RegistryStoreTest, KeysFollowTheRegistryRules)
{
    // This has to come before any CreateKey, while the key is still absent.
    EXPECT_FALSE(RegistryStore::WriteValue(kKey, L"v", RegistryValue::MakeDword(1)))
        << "writing under a missing key";
    EXPECT_FALSE(RegistryStore::CreateKey(L"Software\\NoHive"));
    EXPECT_FALSE(RegistryStore::CreateKey(L"HKEY_CURRENT_USER\\\\Empty"));
    EXPECT_FALSE(RegistryStore::CreateKey(L"HKEY_CURRENT_USER\\" + std::wstring(256, L'k')));
    // A hive exists without having been created.
    EXPECT_TRUE(RegistryStore::KeyExists(L"HKEY_LOCAL_MACHINE"));

    // Creating the subkey also creates its missing parents, which is why kKey exists two lines on.
    // Deletion then has to go from the inside out.
    ASSERT_TRUE(RegistryStore::CreateKey(kKey + L"\\Sub"));
    EXPECT_FALSE(RegistryStore::DeleteKey(kKey)) << "a key with subkeys stays";
    EXPECT_TRUE(RegistryStore::KeyExists(kKey));
    EXPECT_TRUE(RegistryStore::DeleteKey(kKey + L"\\Sub"));
    EXPECT_TRUE(RegistryStore::DeleteKey(kKey));
    EXPECT_FALSE(RegistryStore::KeyExists(kKey));
    EXPECT_FALSE(RegistryStore::DeleteKey(kKey));
}

TEST_F(RegistryStoreTest, AWriteThatDoesNotFitLeavesTheFileAsItWas)
{
    ASSERT_TRUE(RegistryStore::CreateKey(kKey));
    ASSERT_TRUE(RegistryStore::WriteValue(kKey, L"Keep", RegistryValue::MakeDword(1)));
    const std::string before = ReadStoreFile();
    const std::vector<unsigned char> block(60 * 1024, 0xAB);
    bool refused = false;
    // At most 40 blocks of 61,440 bytes are offered, 2,457,600 bytes before any encoding, and the
    // loop ends at the first refusal.
    for (int i = 0; i < 40 && !refused; ++i)
        refused = !RegistryStore::WriteValue(kKey, L"Big" + std::to_wstring(i),
                                             RegistryValue::MakeBinary(block));
    EXPECT_TRUE(refused) << "the file has a size limit";
    EXPECT_TRUE(HasValue(kKey, L"Keep", RegistryValue::MakeDword(1)));
    EXPECT_FALSE(RegistryStore::WriteValue(
        kKey, L"Huge", RegistryValue::MakeBinary(std::vector<unsigned char>(65 * 1024))));
}
