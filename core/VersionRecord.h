#pragma once

#include <string>

class Version;

// Every program carries a version record: the marker below followed by
// "major.minor.build.revision" and a NUL, compiled in once with BRV_VERSION_RECORD in one source
// file of the program. LoadFileVersion finds it in the file.
#define BRV_VERSION_RECORD_MARKER "BRV-VERSION-RECORD:"

#define BRV_VERSION_RECORD(major, minor, build, revision) \
    BRV_VERSION_RECORD_TEXT(#major "." #minor "." #build "." #revision)
// The same from a text literal "major.minor.build.revision" (the project's BRV_VERSION ".0").
#define BRV_VERSION_RECORD_TEXT(text) \
    extern "C" __attribute__((used)) const char brvVersionRecord[] = BRV_VERSION_RECORD_MARKER text

// Reads the version record of a program file into out (major, minor and build; the revision is
// dropped). False, leaving out unchanged, for an empty path, an unreadable file or a file
// without a record.
bool LoadFileVersion(const std::wstring& path, Version& out);
