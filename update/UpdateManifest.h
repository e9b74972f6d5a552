#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Version.h"

// One file of an update: its plain name (UTF-8), its size and its SHA-256 in lower-case hex.
struct UpdateFile
{
    std::string name;
    std::int64_t size = 0;
    std::string sha256;

    bool operator==(const UpdateFile& other) const
    {
        return name == other.name && size == other.size && sha256 == other.sha256;
    }
};

// What an update site offers, as its "manifest.xml" describes it:
//
//   <update>
//     <name>Brenvolt 1.12.126</name>
//     <info>https://example.org/news</info>             (optional; http(s) only)
//     <version><major>1</major><minor>12</minor><build>126</build></version>
//     <files><file size="1234" sha256="64 hex digits">Setup.run</file>...</files>
//   </update>
struct UpdateManifest
{
    std::wstring name;
    std::wstring info;  // an http(s) address, or empty
    Version version;
    std::vector<UpdateFile> files;  // at least one, each name once

    bool operator==(const UpdateManifest& other) const
    {
        return name == other.name && info == other.info && version == other.version &&
               files == other.files;
    }
};

// Reads a site's description. False, with a reason in English in error (when given), for
// anything but a complete, well-formed description within the rules of UpdateRules: more than
// 64 KiB, another root element, a missing name or version part, a negative version part, no
// file, a file name that is not plain or given twice, a size out of range, a digest that is not
// 64 hex digits. An info address that is not http(s) reads as empty.
bool ParseUpdateManifest(const std::string& bytes, UpdateManifest& manifest,
                         std::string* error = nullptr);
