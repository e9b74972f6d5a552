#include "update/UpdateCheck.h"

#include "core/ByteArray.h"
#include "download/HttpDownloader.h"
#include "update/UpdateRules.h"

bool FetchUpdateManifest(const std::wstring& base, const std::atomic<bool>& stop,
                         UpdateManifest& manifest)
{
    const std::wstring url = base + L"manifest.xml";
    if (!UpdateRules::IsAllowedUrl(url))
        return false;
    const std::int64_t limit = UpdateRules::kMaxManifestBytes;
    HttpDownloader downloader;
    downloader.SetCancelCheck([&stop] { return stop.load(); });
    downloader.SetRedirectCheck(
        [url](const std::wstring& target) { return UpdateRules::IsAllowedRedirect(url, target); });
    // A declared length over the limit is refused at the first bytes, not after all of them.
    downloader.callback = [limit](const DownloadTaskInfo& info) {
        return info.total > limit || info.received > limit ? -1 : 1;
    };
    ByteArray data;
    // One byte more than allowed shows a description without a length that is too long.
    if (!downloader.Download(url, data, static_cast<int>(limit) + 1) || data.Size() > limit)
        return false;
    const std::string bytes = data.Size() > 0
                                  ? std::string(reinterpret_cast<const char*>(data.Addr()),
                                                static_cast<std::size_t>(data.Size()))
                                  : std::string();
    return ParseUpdateManifest(bytes, manifest);
}
