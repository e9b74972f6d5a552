#include <filesystem>

#include "platform/settings/RegistryStore.h"
#include "testsupport/SettingsTestEnv.h"

namespace fs = std::filesystem;

namespace {

const std::wstring kKey = L"HKEY_CURRENT_USER\\Software\\Tarnuvell\\Brenvolt\\General";

std::string Wrap(const std::string& keys)
{
    return R"({"format": "Brenvolt settings", "version": 1, "keys": )" + keys + "}";
}

std::string Nested(int depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

struct HostileRow
{
    const char* what;
    std::string bytes;
};

void PrintTo(const HostileRow& row, std::ostream* out)
{
    *out << row.what;
}

std::vector<HostileRow> HostileRows()
{
    const std::string key = R"("HKEY_CURRENT_USER\\Software\\Tarnuvell\\Brenvolt\\General")";
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) % 256);
    return {
        {"binary junk", junk},
        {"truncated document", Wrap("{" + key + R"(: {"A": {"dword": 1}})").substr(0, 60)},
        {"deep nesting", Nested(200000)},
        {"deep nesting inside a value", Wrap("{" + key + R"(: {"A": )" + Nested(5000) + "}}")},
        {"file over the size limit",
         Wrap("{" + key + R"(: {"A": {"string": ")" + std::string(3 << 20, 'x') + "\"}}}")},
        {"value over the value limit",
         Wrap("{" + key + R"(: {"A": {"string": ")" + std::string(200000, 'x') + "\"}}}")},
        {"number out of range", Wrap("{" + key + R"(: {"A": {"dword": 4294967296}}})")},
        {"negative number", Wrap("{" + key + R"(: {"A": {"dword": -1}}})")},
        {"fractional number", Wrap("{" + key + R"(: {"A": {"dword": 1.5}}})")},
        {"bad base64", Wrap("{" + key + R"(: {"A": {"binary": "!!!"}}})")},
        {"unknown type", Wrap("{" + key + R"(: {"A": {"qword": 1}}})")},
        {"key without hive", Wrap(R"({"Software\\X": {}})")},
        {"key with empty name", Wrap(R"({"HKEY_CURRENT_USER\\\\X": {}})")},
        {"another format", R"({"format": "other", "version": 1, "keys": {}})"},
        {"not an object", "[1, 2, 3]"},
        {"empty file", ""},
    };
}

}  // namespace

class RegistryHostileFileTest : public SettingsTest, public testing::WithParamInterface<HostileRow>
{
};

TEST_P(RegistryHostileFileTest, GivesDefaultsAndKeepsTheFileAside)
{
    WriteStoreFile(GetParam().bytes);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RegistryStore::ReadValue(kKey, L"A").has_value());
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("damaged"), std::string::npos) << warning;

    int kept = 0;
    for (const auto& entry : fs::directory_iterator(ConfigHome() + "/Tarnuvell")) {
        if (entry.path().filename().string().rfind("Brenvolt.conf.damaged-", 0) == 0) {
            ++kept;
            EXPECT_EQ(fs::file_size(entry.path()), GetParam().bytes.size());
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(fs::exists(StoreFile()));

    // The store works again from defaults.
    ASSERT_TRUE(RegistryStore::CreateKey(kKey));
    ASSERT_TRUE(RegistryStore::WriteValue(kKey, L"A", RegistryValue::MakeDword(3)));
    EXPECT_EQ(RegistryStore::ReadValue(kKey, L"A")->number, 3u);
}

INSTANTIATE_TEST_SUITE_P(Rows, RegistryHostileFileTest, testing::ValuesIn(HostileRows()),
                         [](const testing::TestParamInfo<HostileRow>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(SettingsTest, DamagedFileFoundByAWriterIsKeptAsideToo)
{
    WriteStoreFile("not json at all");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(RegistryStore::CreateKey(kKey));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(RegistryStore::WriteValue(kKey, L"A", RegistryValue::MakeDword(1)));
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(ConfigHome() + "/Tarnuvell"))
        kept += entry.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(kept, 1);
}
