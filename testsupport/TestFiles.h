#pragma once

#include <string>

// Whole-file helpers for tests, by UTF-8 path.
namespace TestFiles {

// Replaces the file's content; a write that fails is a test failure.
void Write(const std::string& path, const std::string& content);
// The file's content; empty when it cannot be read.
std::string Read(const std::string& path);
// A file of exactly size bytes starting with head; the rest is a hole, so it costs no disk.
void WriteSparse(const std::string& path, const std::string& head, long long size);
// Names of the entries of a folder, sorted, each followed by ";".
std::string ListFolder(const std::string& folder);
// Where a symbolic link points, as written in it; "(no link)" when the path is no link.
std::string LinkText(const std::string& path);

}  // namespace TestFiles
