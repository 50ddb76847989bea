#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/platform/SharedLibrary.h"

namespace engine {

// libcurl, loaded and set up the first time a transfer engine starts rather than with the game: it and
// the dozens of libraries it needs (TLS, name lookup, authentication) would otherwise be loaded and
// linked before the first frame, on every start, though most runs never go online. Loaded once for the
// process and kept; it holds no game state. The functions the transfers call, found by name.
class CurlLibrary {
  public:
    // The loaded library, or null when it cannot be loaded or set up (said once, in the log).
    static const CurlLibrary* Get();

    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_easy_escape) EasyEscape = nullptr;
    decltype(&curl_free) Free = nullptr;
    decltype(&curl_url) Url = nullptr;
    decltype(&curl_url_set) UrlSet = nullptr;
    decltype(&curl_url_get) UrlGet = nullptr;
    decltype(&curl_url_cleanup) UrlCleanup = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;

  private:
    CurlLibrary() = default;
    // Finds every function and sets the library up; false, with the reason in `error`, otherwise.
    bool Load(std::string& error);

    std::unique_ptr<SharedLibrary> library_;
};

}  // namespace engine
