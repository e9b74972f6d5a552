#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The readers open files by path, so every fuzz input is written to a file first. The file
// lives in a folder of its own (on /dev/shm when there is one) and is removed at exit.
class FuzzFile
{
public:
    // extension without the dot; some readers look at it.
    explicit FuzzFile(const std::string& extension);
    ~FuzzFile();
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    // Replaces the file's content with the input; aborts when it cannot, since every later
    // result would be meaningless.
    void Write(const uint8_t* data, size_t size);

    const std::wstring& GetPath() const { return m_widePath; }

private:
    std::string m_folder;
    std::string m_path;
    std::wstring m_widePath;
};
