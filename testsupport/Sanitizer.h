#pragma once

// True in the ThreadSanitizer build, whose code runs ten times slower and more.
inline bool BuiltWithThreadSanitizer()
{
#if defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

// True in the AddressSanitizer and ThreadSanitizer builds, whose freed memory waits in
// quarantine (or whose shadow memory grows with every allocation), which reserve terabytes of
// address space, and whose code runs several times slower: tests of memory peaks and of timing
// scale to them.
inline bool BuiltWithSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return BuiltWithThreadSanitizer();
}
