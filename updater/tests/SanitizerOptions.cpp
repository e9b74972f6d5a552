// The updater links no library of ours: its parts carry their own copy of a few core sources,
// while the shared test main brings the core library too. The two copies are the same code, so
// AddressSanitizer's check for one definition in two modules is off in this test program only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRV_UPDATER_TESTS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRV_UPDATER_TESTS_ASAN 1
#endif

#ifdef BRV_UPDATER_TESTS_ASAN
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=0";
}
#endif
