/*
 * Exercises typed options that are bound to a registry section: defaults, write-through, change
 * signals and values of the wrong type. A test builds a TestOptions, acts on its members, and then
 * looks at the same section through TestKey, so the two must name the same section under the
 * application section set in SetUp. Stored values are written before the group is built where a
 * test needs an option that has not read the store yet.
 */
#include <memory>

#include <boost/signals2/shared_connection_block.hpp>

#include "core/RegistryKey.h"
#include "core/TnvOption.h"
#include "core/TnvOptionsBase.h"
#include "testsupport/SettingsTestEnv.h"

namespace {

// The constructor arguments of the members are the defaults that Get gives when nothing usable is
// stored. Init can only follow in the body, because it needs the section object of the already
// built base.
class TestOptions : public TnvOptionsBase
{
public:
    explicit TestOptions(const std::wstring& section = L"Test")
        : TnvOptionsBase(section), flag(false), count(10), scale(1.0), name(L"none")
    {
        flag.Init(GetTnvOptionSectI(), L"Flag");
        count.Init(GetTnvOptionSectI(), L"Count");
        scale.Init(GetTnvOptionSectI(), L"Scale");
        name.Init(GetTnvOptionSectI(), L"Name");
    }

    TnvOptionBool flag;
    TnvOptionInt count;
    TnvOptionDouble scale;
    TnvOptionString name;
};

RegistryKey TestKey(bool create = false)
{
    // With create left false, looking for the key does not bring it into being, which the first
    // test relies on.
    return RegistryKey(L"Test", RegistryKey::CurrentUserApp, create);
}

}  // namespace

class TnvOptionTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
    }
};

TEST_F(TnvOptionTest, MissingValueGivesDefaultAndCreatesTheKey)
{
    TestOptions options;
    // Building and binding the options leaves the store alone; the key appears with the first Get.
    EXPECT_FALSE(TestKey());
    EXPECT_EQ(options.count.Get(), 10);
    EXPECT_TRUE(TestKey());
}

TEST_F(TnvOptionTest, ValuesPersistForTheNextRunAndAnotherProcess)
{
    {
        // The scope destroys these options before the checks, so what is read afterwards comes
        // from the store.
        TestOptions options;
        options.flag.Set(true);
        options.count.Set(-3);
        options.scale.Set(0.1);
        options.name.Set(L"Straße");
    }
    // A double is stored as text with eight decimals, so 0.1 becomes "0.10000000" and parses back
    // to exactly 0.1.
    EXPECT_EQ(TestKey().ReadString(L"Scale", L""), L"0.10000000");
    // A negative int is stored as its 32-bit two's complement: 2^32 - 3 is 0xFFFFFFFD.
    EXPECT_EQ(TestKey().ReadDword(L"Count", 0), 0xFFFFFFFDu);
    EXPECT_TRUE(InChild([] {
        TestOptions again;
        return again.flag.Get() && again.count.Get() == -3 && again.scale.Get() == 0.1 &&
               again.name.Get() == L"Straße";
    }));
}

TEST_F(TnvOptionTest, ChangeFiresOnceAfterTheRegistryHoldsTheValue)
{
    TestOptions options;
    int fired = 0;
    unsigned storedWhenFired = 0;
    auto connection = options.Subscribe([&] {
        ++fired;
        // Reading the store inside the slot proves the order: had the signal come before the
        // write, this would give 0, not 42.
        storedWhenFired = TestKey().ReadDword(L"Count", 0);
    });
    options.count.Set(42);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(storedWhenFired, 42u);
    options.count.Set(42);
    EXPECT_EQ(fired, 1) << "setting the current value again fires nothing";
}

TEST_F(TnvOptionTest, SlotsRunInConnectionOrder)
{
    TestOptions options;
    std::string order;
    // Dropping the returned connection does not disconnect the slot; only a scoped_connection does
    // that when destroyed.
    options.Subscribe([&] { order += 'a'; });
    options.Subscribe([&] { order += 'b'; });
    options.Subscribe([&] { order += 'c'; });
    options.flag.Set(true);
    EXPECT_EQ(order, "abc");
}

TEST_F(TnvOptionTest, ADisconnectedSubscriberIsNeverCalled)
{
    TestOptions options;
    int calls = 0;
    {
        auto alive = std::make_shared<int>(0);
        boost::signals2::scoped_connection scoped = options.Subscribe([&calls, alive] { ++calls; });
        // Counted, since the scoped connection is still alive here; it ends with the block, so
        // Set(2) below adds nothing.
        options.count.Set(1);
    }
    boost::signals2::connection plain = options.Subscribe([&] { ++calls; });
    plain.disconnect();
    options.count.Set(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TnvOptionTest, SettingTheDefaultOverAStoredValueIsStored)
{
    ASSERT_TRUE(TestKey(true).WriteDword(L"Count", 77));
    TestOptions options;
    int fired = 0;
    options.Subscribe([&] { ++fired; });
    // The option still holds its default 10 in memory while 77 is stored. A Set that compared with
    // memory alone would see no change and lose the choice.
    options.count.Set(10);  // the default, never read before
    EXPECT_EQ(TestKey().ReadDword(L"Count", 0), 10u);
    EXPECT_EQ(options.count.Get(), 10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(TestOptions().count.Get(), 10) << "the choice survives into the next run";
}

TEST_F(TnvOptionTest, SettingTheStoredValueOfAnUnreadOptionStoresNothing)
{
    ASSERT_TRUE(TestKey(true).WriteDword(L"Count", 77));
    TestOptions options;
    int fired = 0;
    options.Subscribe([&] { ++fired; });
    // The reverse case: 77 differs from the default in memory but equals the stored value, so
    // there is no change to report.
    options.count.Set(77);
    EXPECT_EQ(fired, 0);
}

TEST_F(TnvOptionTest, EmptyValueNameOrSectionChangesMemoryOnly)
{
    TnvOptionsBase group(L"Test");
    TnvOptionInt unnamed(5);
    // Without a value name there is no place in the store, yet the value changes and the group's
    // subscribers still hear of it.
    unnamed.Init(group.GetTnvOptionSectI(), L"");
    int fired = 0;
    group.Subscribe([&] { ++fired; });
    unnamed.Set(6);
    EXPECT_EQ(unnamed.Get(), 6);
    EXPECT_EQ(fired, 1);

    TnvOptionsBase nameless(L"");
    TnvOptionInt inNameless(5);
    inNameless.Init(nameless.GetTnvOptionSectI(), L"Value");
    inNameless.Set(8);
    EXPECT_EQ(inNameless.Get(), 8);

    TnvOptionInt unbound(1);
    unbound.Set(2);
    EXPECT_EQ(unbound.Get(), 2);
    EXPECT_TRUE(ReadStoreFile().empty()) << "nothing reached the store";
}

TEST_F(TnvOptionTest, StoredValueOfAnotherTypeGivesTheDefault)
{
    RegistryKey key = TestKey(true);
    // Each value is written with a type its option does not use. The text "12" is not converted to
    // 12, nor the DWORD 3 to 3.0.
    ASSERT_TRUE(key.WriteString(L"Count", L"12"));
    ASSERT_TRUE(key.WriteDword(L"Scale", 3));
    ASSERT_TRUE(key.WriteString(L"Flag", L"1"));
    TestOptions options;
    EXPECT_EQ(options.count.Get(), 10);
    EXPECT_EQ(options.scale.Get(), 1.0);
    EXPECT_FALSE(options.flag.Get());
}
