/*
 * Wraps curl's URL parser so that handles and returned strings are freed by their owners and text
 * is converted between wide and UTF-8.
 */
#include "download/CurlUrlHandle.h"

#include "core/String.h"

CurlUrlHandle ParseCurlUrl(const std::wstring& url)
{
    CurlUrlHandle handle(curl_url());
    // curl_url gives null when memory runs out; callers see the same null as for a bad URL.
    if (!handle)
        return handle;
    const std::string utf8 = String::WideToUtf8(url);
    const unsigned int flags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_URLENCODE;
    if (curl_url_set(handle.get(), CURLUPART_URL, utf8.c_str(), flags) != CURLUE_OK)
        handle.reset();
    return handle;
}

std::wstring GetCurlUrlPart(CURLU* handle, CURLUPart part, unsigned int flags)
{
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, flags) != CURLUE_OK || !text)
        return std::wstring();
    // Copied before curl_free, since curl allocated the text for the caller to release.
    const std::wstring result = String::Utf8ToWide(text);
    curl_free(text);
    return result;
}
