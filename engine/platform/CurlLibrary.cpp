#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The shared library's file name as the system's loader knows it (its ABI version's name).
constexpr const char* kLibraryFile = "libcurl.so.4";

}  // namespace

template <typename Function>
bool CurlLibrary::Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle_, name));
    return function != nullptr;
}

bool CurlLibrary::Load(std::string& error) {
    handle_ = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        error = dlerror();
        return false;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete =
        Find(globalInit, "curl_global_init") && Find(EasyInit, "curl_easy_init") &&
        Find(EasyCleanup, "curl_easy_cleanup") && Find(EasySetopt, "curl_easy_setopt") &&
        Find(EasyGetinfo, "curl_easy_getinfo") && Find(EasyStrerror, "curl_easy_strerror") &&
        Find(EasyEscape, "curl_easy_escape") && Find(Free, "curl_free") && Find(Url, "curl_url") &&
        Find(UrlSet, "curl_url_set") && Find(UrlGet, "curl_url_get") &&
        Find(UrlCleanup, "curl_url_cleanup") && Find(MultiInit, "curl_multi_init") &&
        Find(MultiCleanup, "curl_multi_cleanup") && Find(MultiAddHandle, "curl_multi_add_handle") &&
        Find(MultiRemoveHandle, "curl_multi_remove_handle") && Find(MultiPerform, "curl_multi_perform") &&
        Find(MultiInfoRead, "curl_multi_info_read");
    if (!complete) {
        error = std::string(kLibraryFile) + " lacks a function the transfers need";
        return false;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = std::string(kLibraryFile) + " could not be set up";
        return false;
    }
    return true;
}

const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* const loaded = [] {
        static CurlLibrary library;
        std::string error;
        if (!library.Load(error)) {
            Log::Error("HTTP is unavailable: " + error);
            return static_cast<const CurlLibrary*>(nullptr);
        }
        return static_cast<const CurlLibrary*>(&library);
    }();
    return loaded;
}

}  // namespace engine
