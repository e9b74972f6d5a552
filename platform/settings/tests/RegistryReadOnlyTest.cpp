// A settings store that cannot be written. Root writes wherever it likes, so each start runs in
// a child process of the user nobody when the tests run as root; as any other user, in a child
// process of that user.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <QString>

#include "StoreTestFiles.h"
#include "platform/settings/RegistryStore.h"
#include "testsupport/SettingsTestEnv.h"

namespace fs = std::filesystem;

namespace {

// "B" of 7 and the bad value "A".
const std::string kOneBadValue = R"({"format": "Brenvolt settings", "version": 1, "keys": )"
                                 R"({"HKEY_CURRENT_USER\\Software\\Tarnuvell\\Brenvolt\\General": )"
                                 R"({"B": {"dword": 7}, "A": {"dword": -1}}}})";

std::wstring Wide(const std::string& text)
{
    return QString::fromStdString(text).toStdWString();
}

std::optional<unsigned> Dword(const std::wstring& name)
{
    const std::optional<RegistryValue> value = RegistryStore::ReadValue(kKey, name);
    return value ? std::optional<unsigned>(value->number) : std::nullopt;
}

}  // namespace

class RegistryReadOnlyTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody)
                GTEST_SKIP() << "running as root, and there is no user nobody to drop to";
            m_uid = nobody->pw_uid;
            m_gid = nobody->pw_gid;
        }
        chmod(ConfigHome().c_str(), 0755);
        WriteStoreFile(kOneBadValue);
        chmod(Folder().c_str(), 0755);
        chmod(StoreFile().c_str(), 0644);
    }

    std::string Folder() const { return ConfigHome() + "/Tarnuvell"; }
    // Gives the path to the user the starts run as.
    void Own(const std::string& path) const
    {
        if (geteuid() == 0)
            ASSERT_EQ(chown(path.c_str(), m_uid, m_gid), 0);
    }
    // One start of the program: the body runs in a process of the user; false when it failed.
    bool Start(const std::function<void()>& body) const
    {
        return InChild([&] {
            if (geteuid() == 0 && (setgid(m_gid) != 0 || setuid(m_uid) != 0))
                return false;
            body();
            return !testing::Test::HasFailure();
        });
    }

private:
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};

// The store says once where it cannot write, reads what it can, and keeps the session's writes.
TEST_F(RegistryReadOnlyTest, AReadOnlyFolderLeavesTheFileAsItWasAndWorksFromMemory)
{
    const std::string before = ReadStoreFile();
    EXPECT_TRUE(Start([&] {
        EXPECT_EQ(Dword(L"B"), 7u);
        EXPECT_EQ(Dword(L"A"), std::nullopt);
        const std::optional<RegistryStore::WriteProblem> problem = RegistryStore::GetWriteProblem();
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->place, Wide(Folder()));
        EXPECT_EQ(problem->reason, L"") << "read-only";
        EXPECT_TRUE(RegistryStore::WriteValue(kKey, L"C", RegistryValue::MakeDword(5)));
        EXPECT_TRUE(RegistryStore::CreateKey(kKey + L"\\New"));
        EXPECT_EQ(Dword(L"C"), 5u);
        EXPECT_TRUE(RegistryStore::KeyExists(kKey + L"\\New"));
        const std::vector<RegistryStore::DamageReport> reports = RegistryStore::TakeDamageReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].lost, std::vector<std::wstring>{kKey + L"\\A"});
        EXPECT_EQ(reports[0].keptCopy, L"");
        EXPECT_TRUE(reports[0].leftAsItWas);
    }));
    EXPECT_EQ(ReadStoreFile(), before);
    EXPECT_TRUE(KeptCopies(Folder()).empty());
}

// A read-only file in a folder the user may write: three starts keep one copy of the damaged
// file between them, and the file itself stays as it is.
TEST_F(RegistryReadOnlyTest, AReadOnlyFileIsCopiedAsideOnceOverThreeStarts)
{
    Own(Folder());
    const std::string before = ReadStoreFile();
    for (int start = 0; start < 3; ++start) {
        EXPECT_TRUE(Start([&] {
            EXPECT_EQ(Dword(L"B"), 7u);
            const auto problem = RegistryStore::GetWriteProblem();
            ASSERT_TRUE(problem.has_value());
            EXPECT_EQ(problem->place, Wide(StoreFile()));
            const std::vector<RegistryStore::DamageReport> reports =
                RegistryStore::TakeDamageReports();
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_TRUE(fs::exists(reports[0].keptCopy));
            EXPECT_TRUE(RegistryStore::WriteValue(kKey, L"B", RegistryValue::MakeDword(8)));
            EXPECT_EQ(Dword(L"B"), 8u);
        })) << "start "
            << start;
    }
    EXPECT_EQ(KeptCopies(Folder()).size(), 1u);
    EXPECT_EQ(ReadStoreFile(), before);
}

// A folder that turns read-only while the program runs: the writes after it stay in memory.
TEST_F(RegistryReadOnlyTest, AFolderThatTurnsReadOnlyKeepsTheLaterWritesInMemory)
{
    fs::remove(StoreFile());
    Own(Folder());
    EXPECT_TRUE(Start([&] {
        ASSERT_TRUE(RegistryStore::CreateKey(kKey));
        ASSERT_TRUE(RegistryStore::WriteValue(kKey, L"B", RegistryValue::MakeDword(1)));
        EXPECT_FALSE(RegistryStore::GetWriteProblem().has_value());
        ASSERT_EQ(chmod(Folder().c_str(), 0555), 0);
        ASSERT_EQ(chmod(StoreFile().c_str(), 0444), 0);
        EXPECT_TRUE(RegistryStore::WriteValue(kKey, L"C", RegistryValue::MakeDword(2)));
        EXPECT_EQ(Dword(L"B"), 1u);
        EXPECT_EQ(Dword(L"C"), 2u);
        EXPECT_TRUE(RegistryStore::GetWriteProblem().has_value());
    }));
    EXPECT_NE(ReadStoreFile().find("\"B\""), std::string::npos);
    EXPECT_EQ(ReadStoreFile().find("\"C\""), std::string::npos);
}

// What no permission explains: a file where the folder should be. Root meets it too.
TEST_F(SettingsTest, AFileWhereTheFolderBelongsGivesItsReasonAndWorksFromMemory)
{
    TestFiles::Write(ConfigHome() + "/Tarnuvell", "not a folder");
    EXPECT_TRUE(InChild([&] {
        const auto problem = RegistryStore::GetWriteProblem();
        return problem && problem->place == Wide(ConfigHome() + "/Tarnuvell") &&
               !problem->reason.empty() && RegistryStore::CreateKey(kKey) &&
               RegistryStore::WriteValue(kKey, L"A", RegistryValue::MakeDword(3)) &&
               Dword(L"A") == 3u;
    }));
}
