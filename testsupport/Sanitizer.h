#pragma once

// True in the AddressSanitizer build, whose freed memory waits in quarantine and whose code
// runs several times slower: tests of memory peaks and of timing scale to it.
inline bool BuiltWithSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}
