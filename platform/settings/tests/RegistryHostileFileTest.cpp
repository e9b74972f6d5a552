/*
 * Feeds the settings store damaged files and checks what survives, what is kept aside and what is
 * reported. Two tables of rows drive two parameterized tests: one for files that are unusable as a
 * whole, one for files where a single value or key is bad beside a good value. Each test writes
 * the row's bytes before its first store call, then compares the kept copy, the warning and the
 * damage report with that row. The last test lets a writing call, not a read, meet the damage
 * first.
 */
#include <filesystem>

#include "StoreTestFiles.h"
#include "platform/settings/RegistryFormat.h"
#include "platform/settings/RegistryStore.h"
#include "testsupport/SettingsTestEnv.h"

namespace fs = std::filesystem;

namespace {

// The keys text goes in unescaped and has to be JSON itself, so a row can spoil just the part it
// passes.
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

// GoogleTest finds this through the type's namespace and uses it in failure messages, in place of
// a dump of the object's raw bytes.
void PrintTo(const HostileRow& row, std::ostream* out)
{
    *out << row.what;
}

std::vector<HostileRow> HostileRows()
{
    // The raw string keeps both backslashes of each pair, since JSON needs them escaped; once
    // parsed, the name equals kKey.
    const std::string key = R"("HKEY_CURRENT_USER\\Software\\Tarnuvell\\Brenvolt\\General")";
    std::string junk;
    // 131 is odd, so 256 steps in a row give every byte value once and the 4096 steps give each 16
    // times, zero included. The junk is the same in every run.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) % 256);
    // The cut at 60 keeps the 54 characters before the keys, the brace and the first five
    // characters of the quoted key, so the text ends inside a string.
    return {
        {"binary junk", junk},
        {"truncated document", Wrap("{" + key + R"(: {"A": {"dword": 1}})").substr(0, 60)},
        {"deep nesting", Nested(200000)},
        {"deep nesting inside a value", Wrap("{" + key + R"(: {"A": )" + Nested(5000) + "}}")},
        {"file over the size limit",
         Wrap("{" + key + R"(: {"A": {"string": ")" + std::string(3 << 20, 'x') + "\"}}}")},
        {"another format", R"({"format": "other", "version": 1, "keys": {}})"},
        {"not an object", "[1, 2, 3]"},
        {"empty file", ""},
    };
}

// A good value "B" of 7 beside one bad value "A" or one bad key; what is lost is named.
struct BadValueRow
{
    const char* what;
    std::string bytes;
    std::wstring lost;
};

void PrintTo(const BadValueRow& row, std::ostream* out)
{
    *out << row.what;
}

std::vector<BadValueRow> BadValueRows()
{
    const std::string key = R"("HKEY_CURRENT_USER\\Software\\Tarnuvell\\Brenvolt\\General")";
    // The good value stands before the bad one, in the same key, so the test can tell a lost value
    // from a lost key.
    const auto value = [&key](const std::string& bad) {
        return Wrap("{" + key + R"(: {"B": {"dword": 7}, "A": )" + bad + "}}");
    };
    const auto otherKey = [&key](const std::string& bad) {
        return Wrap("{" + key + R"(: {"B": {"dword": 7}}, )" + bad + ": {}}");
    };
    // A lost value is reported as its key, a backslash and its name; a lost key by its own name
    // alone.
    const std::wstring a = kKey + L"\\A";
    // 4294967296 is one more than 32 bits hold. In the last row JSON turns four backslashes into
    // two, which leaves an empty name between them.
    return {
        {"value over the value limit", value(R"({"string": ")" + std::string(200000, 'x') + "\"}"),
         a},
        {"number out of range", value(R"({"dword": 4294967296})"), a},
        {"negative number", value(R"({"dword": -1})"), a},
        {"fractional number", value(R"({"dword": 1.5})"), a},
        {"bad base64", value(R"({"binary": "!!!"})"), a},
        {"unknown type", value(R"({"qword": 1})"), a},
        {"two types", value(R"({"dword": 1, "string": "x"})"), a},
        {"key without hive", otherKey(R"("Software\\X")"), L"Software\\X"},
        {"key with empty name", otherKey(R"("HKEY_CURRENT_USER\\\\X")"), L"HKEY_CURRENT_USER\\\\X"},
    };
}

// A row's test name: its description with every other character than a letter or digit as "_".
template <class Row>
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    // GoogleTest accepts only letters, digits and underscores here and needs unique names: "bad
    // base64" becomes bad_base64, and two rows must not differ in punctuation alone.
    std::string name;
    // The cast matters because isalnum is undefined for a negative char.
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

}  // namespace

class RegistryHostileFileTest : public SettingsTest, public testing::WithParamInterface<HostileRow>
{
};

TEST_P(RegistryHostileFileTest, GivesDefaultsAndKeepsTheFileAside)
{
    WriteStoreFile(GetParam().bytes);
    // The capture starts before the read, because that first store call is the one that meets the
    // damage and warns.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RegistryStore::ReadValue(kKey, L"A").has_value());
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("damaged"), std::string::npos) << warning;

    const std::vector<fs::path> kept = KeptCopies(ConfigHome() + "/Tarnuvell");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::file_size(kept[0]), GetParam().bytes.size());
    EXPECT_FALSE(fs::exists(StoreFile()));
    const std::vector<RegistryStore::DamageReport> reports = RegistryStore::TakeDamageReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(fs::path(reports[0].keptCopy), kept[0]);
    EXPECT_FALSE(reports[0].reason.empty());
    // A file lost as a whole has a reason and no list of losses; a file with one bad part has the
    // reverse.
    EXPECT_TRUE(reports[0].lost.empty());

    // The store works again from defaults.
    ASSERT_TRUE(RegistryStore::CreateKey(kKey));
    ASSERT_TRUE(RegistryStore::WriteValue(kKey, L"A", RegistryValue::MakeDword(3)));
    EXPECT_EQ(RegistryStore::ReadValue(kKey, L"A")->number, 3u);
}

INSTANTIATE_TEST_SUITE_P(Rows, RegistryHostileFileTest, testing::ValuesIn(HostileRows()),
                         RowName<HostileRow>);

class RegistryBadValueTest : public SettingsTest, public testing::WithParamInterface<BadValueRow>
{
};

TEST_P(RegistryBadValueTest, CostsOnlyItselfAndTheFileAsItWasIsKept)
{
    WriteStoreFile(GetParam().bytes);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(RegistryStore::ReadValue(kKey, L"B").has_value());
    EXPECT_EQ(RegistryStore::ReadValue(kKey, L"B")->number, 7u);
    EXPECT_FALSE(RegistryStore::ReadValue(kKey, L"A").has_value());
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("bad values"), std::string::npos) << warning;

    const std::vector<fs::path> kept = KeptCopies(ConfigHome() + "/Tarnuvell");
    ASSERT_EQ(kept.size(), 1u) << "one copy, however often the file is read";
    EXPECT_EQ(fs::file_size(kept[0]), GetParam().bytes.size());
    const std::vector<RegistryStore::DamageReport> reports = RegistryStore::TakeDamageReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(fs::path(reports[0].keptCopy), kept[0]);
    EXPECT_TRUE(reports[0].reason.empty());
    EXPECT_EQ(reports[0].lost, std::vector<std::wstring>{GetParam().lost});
    // The file was written again without the bad part.
    QString error;
    QStringList dropped;
    // Parsing the file directly, not through the store, shows what is on disk now.
    const std::optional<RegistryTree> tree =
        RegistryFormat::Read(QByteArray::fromStdString(ReadStoreFile()), error, dropped);
    ASSERT_TRUE(tree.has_value()) << error.toStdString();
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_TRUE(tree->ReadValue(QString::fromStdWString(kKey), "B").has_value());
    // The single report was taken above, and the repeated reads have not queued another.
    EXPECT_TRUE(RegistryStore::TakeDamageReports().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, RegistryBadValueTest, testing::ValuesIn(BadValueRows()),
                         RowName<BadValueRow>);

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
