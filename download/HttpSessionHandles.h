#pragma once

#include <curl/curl.h>

#include "download/HttpSession.h"

// The curl handles behind a session: the multi handle holds the connection cache, the easy
// handle its TLS sessions and DNS answers. Only the download library sees them.
struct HttpSession::Handles
{
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
};
