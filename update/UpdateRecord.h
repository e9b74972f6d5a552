#pragma once

#include <string>

#include "update/UpdateManifest.h"

// The ready record: what a verified download holds, kept until it is installed, so that the
// download can be found and checked again at a later start. Lines of UTF-8 text ending in
// "\n":
//
//   Brenvolt update record 1
//   version 1.12.126
//   name <text>
//   info <text>
//   file <size> <sha256> <name>        (one line per file, in the description's order)
//   end
//
// In the texts and names, "%", control characters and DEL are written as "%" and two upper-case
// hex digits, so that every value stays on its line. Nothing may follow "end".
namespace UpdateRecord {

std::string Write(const UpdateManifest& manifest);
// False for anything Write cannot have written, or whose files break the rules of the site's
// description (see ParseUpdateManifest); the manifest is then untouched.
bool Read(const std::string& bytes, UpdateManifest& manifest);

}  // namespace UpdateRecord
