/*
 * Creates and frees a session's pair of curl handles, keeping both or neither.
 */
#include "download/HttpSession.h"

#include "download/HttpSessionHandles.h"
#include "download/HttpTransfer.h"

HttpSession::HttpSession()
{
    InitCurl();
    auto handles = std::make_unique<Handles>();
    handles->easy = curl_easy_init();
    handles->multi = curl_multi_init();
    if (handles->easy && handles->multi)
        m_handles = std::move(handles);
    else {
        // When just one handle was made it is freed here; both cleanup calls tolerate the null
        // one.
        curl_easy_cleanup(handles->easy);
        curl_multi_cleanup(handles->multi);
    }
}

HttpSession::~HttpSession()
{
    if (!m_handles)
        return;
    curl_easy_cleanup(m_handles->easy);
    curl_multi_cleanup(m_handles->multi);
}
