#pragma once

#include "commonui/OptUnits.h"
#include "core/Locale.h"
#include "core/RegistryKey.h"
#include "testsupport/SettingsTestEnv.h"

// A fresh settings store and a pinned locale ("C": no grouping, decimal point), so that the
// texts are the same under every locale the tests run in.
class UnitsTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        RegistryKey::SetAppSection(L"Tarnuvell\\Brenvolt");
        Locale::Initialize("C");
    }
    void TearDown() override { Locale::Initialize(); }

    static void UseSystem(int system)
    {
        OptUnits::GetInstance().GetMeasuringSystemI()->Set(system);
    }
};
