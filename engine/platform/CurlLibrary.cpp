/*
 * Opens libcurl at run time and fills a table of function pointers from it. Get runs Load on its
 * first call and afterwards returns that first outcome, so callers share one table or all see
 * null.
 */
#include "engine/platform/CurlLibrary.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The shared library's file name as the system's loader knows it (its ABI version's name).
constexpr const char* kLibraryFile = "libcurl.so.4";

}  // namespace

bool CurlLibrary::Load(std::string& error) {
    library_ = SharedLibrary::Open(kLibraryFile, error);
    if (library_ == nullptr) {
        return false;
    }
    const SharedLibrary& found = *library_;
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first name not found, leaving later pointers null. Get never hands
    // out such a partial table. A function added to the class needs its own Find here, or it stays
    // null.
    const bool complete =
        found.Find(globalInit, "curl_global_init") && found.Find(EasyInit, "curl_easy_init") &&
        found.Find(EasyCleanup, "curl_easy_cleanup") && found.Find(EasySetopt, "curl_easy_setopt") &&
        found.Find(EasyGetinfo, "curl_easy_getinfo") && found.Find(EasyStrerror, "curl_easy_strerror") &&
        found.Find(EasyEscape, "curl_easy_escape") && found.Find(Free, "curl_free") &&
        found.Find(Url, "curl_url") && found.Find(UrlSet, "curl_url_set") &&
        found.Find(UrlGet, "curl_url_get") && found.Find(UrlCleanup, "curl_url_cleanup") &&
        found.Find(MultiInit, "curl_multi_init") && found.Find(MultiCleanup, "curl_multi_cleanup") &&
        found.Find(MultiAddHandle, "curl_multi_add_handle") &&
        found.Find(MultiRemoveHandle, "curl_multi_remove_handle") &&
        found.Find(MultiPerform, "curl_multi_perform") && found.Find(MultiInfoRead, "curl_multi_info_read");
    if (!complete) {
        error = std::string(kLibraryFile) + " lacks a function the transfers need";
        return false;
    }
    // libcurl's global setup has to come before its other functions are used, so it is done before
    // the table is handed out.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = std::string(kLibraryFile) + " could not be set up";
        return false;
    }
    return true;
}

const CurlLibrary* CurlLibrary::Get() {
    // A static local is initialised once, even when several threads arrive together. A failure is
    // kept as well: later calls return null without trying again or logging again.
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
