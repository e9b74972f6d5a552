#include "app/shell/startup/InstanceMessage.h"

#include <filesystem>

#include "core/String.h"
#include "core/Utf8.h"

namespace InstanceMessage {

std::string Encode(const std::vector<std::wstring>& files, const std::wstring& folder)
{
    std::string text;
    for (const std::wstring& file : files) {
        text += (std::filesystem::path(String::WideToUtf8(folder)) / String::WideToUtf8(file))
                    .lexically_normal()
                    .string();
        text += '\n';
    }
    return text;
}

bool Decode(const std::string& bytes, std::vector<std::wstring>& files)
{
    files.clear();
    if (bytes.size() > kMaxBytes || !Utf8::IsWellFormed(bytes.data(), bytes.size()))
        return false;
    // Text after the last line feed is a name cut off (the sender ended early): dropped.
    size_t start = 0;
    for (size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', start)) {
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        // Names arrive absolute; anything else would resolve in this copy's folder.
        if (stop > start && bytes[start] == '/')
            files.push_back(String::Utf8ToWide(bytes.substr(start, stop - start)));
        start = end + 1;
    }
    return true;
}

}  // namespace InstanceMessage
