#pragma once

#include <string>

namespace TestPaths {

// Folder of the real track files shared by all tests (read-only).
std::string SamplesDir();

// A sample file by name; the test fails with a clear message when the folder is missing.
std::string Sample(const std::string& name);

// A fresh, empty temporary folder, removed when the process ends.
std::string MakeTempDir();

}  // namespace TestPaths
