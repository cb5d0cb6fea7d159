#include "engine/http/MultiHandle.h"

#include <curl/curl.h>

#include <memory>

namespace Engine::Http
{

/// The multi handle's own easy handle, which closes the connections left at the end, ignores SIGPIPE around that
/// unless it has taken CURLOPT_NOSIGNAL from a handle added before. So a handle that sets it is added once at the
/// start, and taken out.
MultiHandle::MultiHandle()
{
    [[maybe_unused]] static const CURLcode s_Library = curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Native = curl_multi_init();
    const std::unique_ptr<CURL, void (*)(CURL*)> quiet(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(quiet.get(), CURLOPT_NOSIGNAL, 1L);
    if (curl_multi_add_handle(m_Native, quiet.get()) == CURLM_OK)
        curl_multi_remove_handle(m_Native, quiet.get());
}

MultiHandle::~MultiHandle()
{
    curl_multi_cleanup(m_Native);
}

} // namespace Engine::Http
