/*
 * Loads small test plug-ins through Library and PluginLoader and checks when a module enters and
 * leaves memory. Handles of the same file share one record, and Unload returns true once the last
 * share is given up. IsLoaded goes by that record, while IsResident asks the dynamic linker, and
 * the tests compare the two views. The tests share one process, so a module that one of them
 * leaves resident is still there for the next.
 */
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "core/Library.h"
#include "core/PluginLoader.h"
#include "core/String.h"
#include "core/TnvException.h"

namespace {

// The macros are narrow string literals, and the L"" in front makes the joined literal wide.
// IsResident takes the same macros in their narrow form.
const std::wstring kFull = L"" BRV_TEST_FULL_PLUGIN;
const std::wstring kInfoOnly = L"" BRV_TEST_INFO_ONLY_PLUGIN;
const std::wstring kNotALibrary = L"" BRV_TEST_DATA_DIR "/NotALibrary.so";

// Whether the dynamic linker still holds the module, independent of our own records.
bool IsResident(const char* path)
{
    // RTLD_NOLOAD gives a handle only if the module is already in memory and loads nothing. The
    // handle counts as a reference, so it is closed again, or the check itself would keep the
    // module resident.
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

}  // namespace

TEST(Library, HandlesOfOneFileShareTheModule)
{
    Library first(kFull);
    Library second(kFull);
    EXPECT_FALSE(first.IsLoaded());
    ASSERT_TRUE(first.Load());
    // second never called Load, yet it has a share in the common record. Both handles must
    // therefore call Unload before the module goes.
    EXPECT_TRUE(second.IsLoaded());
    EXPECT_TRUE(IsResident(BRV_TEST_FULL_PLUGIN));
    EXPECT_FALSE(first.Unload());  // the second handle still holds a share
    EXPECT_TRUE(second.IsLoaded());
    EXPECT_TRUE(second.Unload());
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_FALSE(IsResident(BRV_TEST_FULL_PLUGIN));
    EXPECT_EQ(first.GetFileName(), kFull);
}

TEST(Library, ResolveLoadsOnDemand)
{
    Library library(kFull);
    // Resolve loads the module itself, so there is no Load before it. The cast has to match the
    // real signature of the plug-in's function, since nothing checks it.
    auto instance = reinterpret_cast<void* (*)()>(library.Resolve("TnvPluginInstance"));
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(*static_cast<int*>(instance()), 42);
    EXPECT_EQ(library.Resolve("NoSuchSymbol"), nullptr);
    EXPECT_NE(library.GetLastError().find(L"NoSuchSymbol"), std::wstring::npos);
    EXPECT_TRUE(library.Unload());
}

// Once the share count ran out, a new load must count again, or the next Unload would leave
// the module loaded for good.
TEST(Library, LoadAfterTheCountRanOutCountsAgain)
{
    Library first(kFull);
    Library second(kFull);
    ASSERT_TRUE(first.Load());
    first.Unload();
    // The last share goes here, although both handles live on.
    EXPECT_TRUE(second.Unload());
    ASSERT_TRUE(first.Load());
    EXPECT_TRUE(first.Unload());
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_FALSE(IsResident(BRV_TEST_FULL_PLUGIN));
}

TEST(Library, FailuresAreClear)
{
    Library empty;
    EXPECT_FALSE(empty.Load());
    // With no file name there is nothing to unload, and that counts as success.
    EXPECT_TRUE(empty.Unload());
    EXPECT_EQ(empty.Resolve("x"), nullptr);

    Library text(kNotALibrary);
    EXPECT_FALSE(text.Load());
    EXPECT_FALSE(text.IsLoaded());
    EXPECT_NE(text.GetLastError().find(L"NotALibrary.so"), std::wstring::npos);

    Library missing(L"/no/such/library.so");
    EXPECT_FALSE(missing.Load());
    EXPECT_FALSE(missing.GetLastError().empty());
    EXPECT_EQ(Library::Resolve(L"/no/such/library.so", "x"), nullptr);
}

TEST(Library, StaticResolveLeavesTheModuleLoaded)
{
    // The static form leaves the caller no handle, and the address it returns is valid only while
    // the module stays in memory.
    EXPECT_NE(Library::Resolve(kFull, "TnvPluginInfo"), nullptr);
    EXPECT_TRUE(IsResident(BRV_TEST_FULL_PLUGIN));
    Library library(kFull);  // a new record: the static call's record went with its handle
    // The module is resident at this point, but IsLoaded goes by the record and so says no.
    EXPECT_FALSE(library.IsLoaded());
}

TEST(Library, IsLibraryIsNotImplemented)
{
    try {
        Library::IsLibrary(kFull);
        FAIL() << "no exception";
    } catch (NotImplementedException* e) {
        EXPECT_EQ(e->Message(), L"This feature isn't implemented yet.");
        EXPECT_EQ(e->LineNumber(), 108u);
        delete e;
    }
}

TEST(PluginLoader, LoadsAndDescribesAFullPlugin)
{
    // An earlier test in this process may have left the module resident on purpose.
    const bool residentBefore = IsResident(BRV_TEST_FULL_PLUGIN);
    PluginLoader loader(kFull);
    EXPECT_EQ(loader.GetPluginInstance(), nullptr);
    // The default has 1 as its first value, which the plug-in's own 7 replaces after Load.
    EXPECT_EQ(loader.GetPluginInfo().values[0], 1);  // default before Load
    ASSERT_TRUE(loader.Load()) << String::WideToUtf8(loader.GetLastError());
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_EQ(*static_cast<int*>(loader.GetPluginInstance()), 42);
    PluginInfoEx info = loader.GetPluginInfo();
    EXPECT_EQ(info.texts[0], L"Full test plug-in");
    EXPECT_EQ(info.texts[6], L"");  // a null text
    EXPECT_EQ(info.values[0], 7);
    EXPECT_EQ(info.values[2], 9);
    EXPECT_TRUE(loader.Unload());
    EXPECT_FALSE(loader.IsLoaded());
    // The instance is cleared with the unload, so the loader hands out no pointer into a module
    // that may be gone.
    EXPECT_EQ(loader.GetPluginInstance(), nullptr);
    EXPECT_EQ(IsResident(BRV_TEST_FULL_PLUGIN), residentBefore);
}

// A loader joining a module that a Library handle loaded must still resolve its entry points.
TEST(PluginLoader, JoiningALoadedModuleResolvesItsEntryPoints)
{
    Library library(kFull);
    ASSERT_TRUE(library.Load());
    PluginLoader loader(kFull);
    ASSERT_TRUE(loader.Load());
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_NE(loader.GetPluginInstance(), nullptr);
    // The library handle still holds its share, so this gives false and the next Unload gives
    // true.
    EXPECT_FALSE(loader.Unload());
    EXPECT_TRUE(library.Unload());
}

TEST(PluginLoader, MissingEntryPointFailsClearly)
{
    PluginLoader loader(kInfoOnly);
    // One missing entry point fails the whole Load, which must also let go of the module that it
    // opened for the lookup.
    EXPECT_FALSE(loader.Load());
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_NE(loader.GetLastError().find(L"TnvPluginInstance"), std::wstring::npos);
    EXPECT_FALSE(IsResident(BRV_TEST_INFO_ONLY_PLUGIN));

    // The static query does without the entry point that is missing here, so it can describe a
    // plug-in that Load refuses. It leaves nothing resident, unlike the static Library::Resolve.
    PluginInfoEx info = PluginLoader::GetPluginInfo(kInfoOnly);
    EXPECT_EQ(info.texts[0], L"Info-only test plug-in");
    EXPECT_EQ(info.values[1], 2);
    EXPECT_FALSE(IsResident(BRV_TEST_INFO_ONLY_PLUGIN));
}

TEST(PluginLoader, NonLibraryAndEmptyNamesFail)
{
    PluginLoader text(kNotALibrary);
    EXPECT_FALSE(text.Load());
    EXPECT_NE(text.GetLastError().find(L"NotALibrary.so"), std::wstring::npos);
    PluginLoader none;
    EXPECT_FALSE(none.Load());
    EXPECT_FALSE(none.GetLastError().empty());
    // The static query reports no failure but gives default values: 1 as the first value for an
    // empty name, and an empty text for a file that is no library.
    EXPECT_EQ(PluginLoader::GetPluginInfo(L"").values[0], 1);
    EXPECT_EQ(PluginLoader::GetPluginInfo(kNotALibrary).texts[0], L"");
}
