#pragma once

#include <string>
#include <vector>

// What a second start sends the running copy: UTF-8 text, one absolute path per line, each
// ended by a line feed. An empty message only asks the running copy to come to the front.
namespace InstanceMessage {

// Longest message the running copy reads; a longer one is dropped whole.
constexpr size_t kMaxBytes = 1 << 20;

// The files made absolute against folder, each followed by a line feed.
std::string Encode(const std::vector<std::wstring>& files, const std::wstring& folder);
// False for a message over kMaxBytes or one that is not well-formed UTF-8; else the non-empty
// lines in order (a carriage return before a line feed is dropped).
bool Decode(const std::string& bytes, std::vector<std::wstring>& files);

}  // namespace InstanceMessage
