#pragma once

#include <string>

// The SHA-256 digest of a regular file's content as 64 lower-case hex digits; empty when the
// path names no regular file or it cannot be read to its end.
std::string FileSha256(const std::wstring& path);
