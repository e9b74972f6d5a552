// The update site's description: any bytes give a description or none, never a crash. What is
// accepted keeps the site rules, and its ready record reads back as the same description.
#include <cstdlib>
#include <set>
#include <string>

#include "update/UpdateManifest.h"
#include "update/UpdateRecord.h"
#include "update/UpdateRules.h"

namespace {

bool KeepsTheRules(const UpdateManifest& manifest)
{
    std::set<std::string> names;
    for (const UpdateFile& file : manifest.files) {
        if (!UpdateRules::IsPlainFileName(file.name) || !names.insert(file.name).second ||
            file.size < UpdateRules::kMinFileBytes || file.size > UpdateRules::kMaxFileBytes ||
            !UpdateRules::IsSha256Text(file.sha256) ||
            file.sha256.find_first_of("ABCDEF") != std::string::npos)
            return false;
    }
    return !manifest.files.empty() && UpdateRules::InfoAddress(manifest.info) == manifest.info &&
           manifest.version.GetMajor() >= 0 && manifest.version.GetMinor() >= 0 &&
           manifest.version.GetBuild() >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    UpdateManifest manifest;
    if (!ParseUpdateManifest(bytes, manifest))
        return 0;
    if (!KeepsTheRules(manifest))
        std::abort();
    UpdateManifest recorded;
    if (!UpdateRecord::Read(UpdateRecord::Write(manifest), recorded) || !(recorded == manifest))
        std::abort();
    return 0;
}
