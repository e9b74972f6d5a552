#pragma once

#include <string>

// Paths as the file system knows them: any bytes but NUL, most often UTF-8. In a wide path
// each byte that is no part of well-formed UTF-8 is kept as a code point of its own,
// U+DC80..U+DCFF (U+DC00 plus the byte), and written back as that byte, so that a name of any
// bytes opens, and is saved to, the file it came from and no other.
//
// Only paths go through these; a text shown to the user goes through String::WideToUtf8, which
// shows such a code point as U+FFFD.
namespace LocalPath {

std::string FromWide(const std::wstring& path);
std::wstring ToWide(const std::string& path);

}  // namespace LocalPath
