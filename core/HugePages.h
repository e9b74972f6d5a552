#pragma once

#include <cstddef>

// Asks the kernel to back a large buffer with huge pages from its first 2 MB boundary on, and
// maps the small pages before that boundary in one call, so that a buffer written once right
// after it was reserved takes a few page faults instead of one for every 4 KB. A buffer too
// small for a huge page is left alone. Only advice: the buffer works the same without it.
void AdviseHugePages(const void* data, std::size_t bytes);
