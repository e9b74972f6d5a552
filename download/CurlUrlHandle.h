#pragma once

#include <memory>
#include <string>

#include <curl/curl.h>

// A parsed URL in curl's URL API, freed with the handle. The same parse serves the URL value
// type and the downloader, so both agree on what a URL is.
struct CurlUrlDeleter
{
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using CurlUrlHandle = std::unique_ptr<CURLU, CurlUrlDeleter>;

// Parses a wide URL (sent to curl as UTF-8). Any scheme is accepted; spaces and 8-bit
// characters of the path and query are percent-encoded. Null when curl cannot parse it.
CurlUrlHandle ParseCurlUrl(const std::wstring& url);

// A part of a parsed URL (CURLUPART_...) as wide text, empty when the URL has none.
std::wstring GetCurlUrlPart(CURLU* handle, CURLUPart part, unsigned int flags = 0);
