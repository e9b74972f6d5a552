#pragma once

#include <cstdint>
#include <string>

// What the update library accepts from an update site: the addresses it fetches from, the file
// names it saves under and the sizes and digests it checks. Pure functions of their inputs.
namespace UpdateRules {

// The largest description the site may serve, and the range of a file's size.
constexpr std::int64_t kMaxManifestBytes = 64 * 1024;
constexpr std::int64_t kMinFileBytes = 1;
constexpr std::int64_t kMaxFileBytes = 512LL * 1024 * 1024;

// "https://" to any host, "http://" only to this machine (127.0.0.1, ::1, localhost), so that
// nothing on the way can change what is downloaded.
bool IsAllowedUrl(const std::wstring& url);
// A redirect keeps the rule of the address it leaves: from https only to https, from a local
// http address only to an allowed one.
bool IsAllowedRedirect(const std::wstring& from, const std::wstring& to);
// The text when it is an http or https address, else empty: only such a link is offered.
std::wstring InfoAddress(const std::wstring& text);
// A name that stays inside the download folder and is fetched as written: well-formed UTF-8,
// not empty, at most 255 bytes, no "/" or "\", not starting with ".", no control character,
// and none of "?", "#" or "%", which would make its address name another resource.
bool IsPlainFileName(const std::string& name);
// Exactly 64 hexadecimal digits, either case.
bool IsSha256Text(const std::string& text);

}  // namespace UpdateRules
