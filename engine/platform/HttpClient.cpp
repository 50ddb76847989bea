/*
 * Carries HTTP requests on libcurl's multi interface without blocking. A request is checked and
 * given its options in Prepare, gets a form body in Send if it has one, and joins active_ in
 * Launch. Update then drops transfers whose owner is gone and lets CollectFinished advance the
 * rest, moving completed ones into finished_, from which a later frame hands them to their
 * callbacks. A request that cannot start takes the same way out through Finish, so callers see one
 * kind of failure. An easy handle leaves the multi handle before its Transfer is destroyed.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/platform/CurlLibrary.h"

namespace engine {

// One transfer: its easy handle and the reply gathered so far.
struct HttpClient::Transfer final : Request {
    CURL* easy = nullptr;
    // Set by OnReplyBytes because libcurl reports its short return only as a write error;
    // CollectFinished reads this to name the cap as the cause.
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() override {
        if (easy != nullptr) {
            CurlLibrary::Get()->EasyCleanup(easy);
        }
    }

    // Appends a piece of the reply; a reply growing past its cap is aborted here, whatever its headers
    // said.
    static std::size_t OnReplyBytes(char* bytes, std::size_t size, std::size_t count, void* data) {
        auto* transfer = static_cast<Transfer*>(data);
        const std::size_t length = size * count;
        // Returning fewer bytes than offered makes libcurl stop the transfer. With a cap of 65536
        // and 65000 bytes held, a piece of 536 still fits and one of 537 aborts.
        if (transfer->result.body.size() + length > transfer->cap) {
            transfer->overCap = true;
            return 0;
        }
        transfer->result.body.append(bytes, length);
        return length;
    }
};

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// The library, for the calls made only once a transfer engine or a transfer exists, which it gave.
const CurlLibrary& Curl() {
    return *CurlLibrary::Get();
}

std::string Escaped(CURL* easy, const std::string& text) {
    char* escaped = Curl().EasyEscape(easy, text.data(), static_cast<int>(text.size()));
    // A failed escape yields null, which must not reach the string constructor; it becomes empty
    // text.
    std::string copy = escaped != nullptr ? escaped : "";
    Curl().Free(escaped);
    return copy;
}

// The URL's scheme as libcurl's own URL parser reads it, so the check sees what the transfer would;
// nothing when the URL does not parse.
std::optional<std::string> SchemeOf(const std::string& url) {
    if (CurlLibrary::Get() == nullptr) {
        return std::nullopt;
    }
    CURLU* parsed = Curl().Url();
    char* scheme = nullptr;
    std::optional<std::string> found;
    if (parsed != nullptr &&
        Curl().UrlSet(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        Curl().UrlGet(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
        found = scheme;
    }
    // Both clean-up calls accept null, so each failure path ends here too; found already holds its
    // own copy of the scheme.
    Curl().Free(scheme);
    Curl().UrlCleanup(parsed);
    return found;
}

}  // namespace

// Any URL that is not http or https, as libcurl parses it, is refused.
std::optional<std::string> HttpClient::RefusalOf(const std::string& url) {
    const std::optional<std::string> scheme = SchemeOf(url);
    if (!scheme) {
        return "malformed URL";
    }
    if (!EqualsIgnoringCase(*scheme, "http") && !EqualsIgnoringCase(*scheme, "https")) {
        return "scheme \"" + *scheme + "\" is not http or https";
    }
    return std::nullopt;
}

HttpClient::HttpClient(HttpSettings settings, std::filesystem::path cacheFolder)
    : settings_(settings), cacheFolder_(std::move(cacheFolder)) {
    if (const CurlLibrary* curl = CurlLibrary::Get()) {
        multi_ = curl->MultiInit();
    }
    if (multi_ == nullptr) {
        Log::Error("HTTP is unavailable: the transfer engine did not start");
    }
}

HttpClient::~HttpClient() {
    ReleaseAll();
}

// The result is never null. A null easy handle marks a transfer that cannot run, either refused
// (its error is set) or without an engine, and Launch turns it into a failed result.
std::unique_ptr<HttpClient::Transfer> HttpClient::Prepare(const std::string& url, HttpKind kind,
                                                          Ref<Behaviour> owner, HttpCallback done) {
    auto transfer = std::make_unique<Transfer>();
    if (!Admit(*transfer, url, kind, owner, std::move(done))) {
        return transfer;
    }
    transfer->easy = multi_ != nullptr ? Curl().EasyInit() : nullptr;
    CURL* easy = transfer->easy;
    if (easy == nullptr) {
        return transfer;
    }
    Curl().EasySetopt(easy, CURLOPT_URL, url.c_str());
    Curl().EasySetopt(easy, CURLOPT_PRIVATE, transfer.get());
    Curl().EasySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    Curl().EasySetopt(easy, CURLOPT_WRITEFUNCTION, Transfer::OnReplyBytes);
    // libcurl keeps raw pointers into the Transfer. They stay valid while the unique_ptr moves
    // between containers, since the object itself stays put on the heap.
    Curl().EasySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Stops a reply early when its declared length is over the cap; OnReplyBytes covers replies
    // that declare none.
    Curl().EasySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->cap));
    Curl().EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
    Curl().EasySetopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMs(kind));
    Curl().EasySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings_.stallBytesPerSecond);
    Curl().EasySetopt(easy, CURLOPT_LOW_SPEED_TIME, settings_.stallSeconds);
    Curl().EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect therefore ends as an ordinary reply outside 2xx, for example with the error "HTTP
    // status 302".
    Curl().EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    return transfer;
}

void HttpClient::Launch(std::unique_ptr<Transfer> transfer) {
    if (transfer->easy != nullptr && Curl().MultiAddHandle(Multi(multi_), transfer->easy) == CURLM_OK) {
        active_.push_back(std::move(transfer));
        return;
    }
    // A refusal from Admit keeps its own, more exact message.
    if (transfer->result.error.empty()) {
        transfer->result.error = "the transfer could not be started";
    }
    Finish(std::move(transfer));
}

void HttpClient::Send(const std::string& url, HttpKind kind, const FormFields* form, Ref<Behaviour> owner,
                      HttpCallback done) {
    std::unique_ptr<Transfer> transfer = Prepare(url, kind, owner, std::move(done));
    if (form != nullptr && transfer->easy != nullptr) {
        std::string body;
        for (const auto& [name, value] : *form) {
            // The fields a = "1 2" and b = "x&y" give "a=1%202&b=x%26y". After the first pair body
            // holds at least "=", so the separator is right even for empty names and values.
            body += (body.empty() ? "" : "&") + Escaped(transfer->easy, name) + "=" +
                    Escaped(transfer->easy, value);
        }
        // The size goes first because the next option copies that many bytes at once; the copy is
        // needed as body dies before the transfer runs.
        Curl().EasySetopt(transfer->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Curl().EasySetopt(transfer->easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    Launch(std::move(transfer));
}

void HttpClient::CancelOrphans() {
    const auto orphaned = std::remove_if(active_.begin(), active_.end(), [this](const auto& transfer) {
        if (transfer->owner) {
            return false;
        }
        // Done inside the predicate because remove_if may already destroy this transfer when it
        // moves a later one into its slot.
        Curl().MultiRemoveHandle(Multi(multi_), transfer->easy);
        return true;
    });
    active_.erase(orphaned, active_.end());
}

// Lets the transfers run as far as they can without waiting, and queues those that completed.
void HttpClient::CollectFinished() {
    if (multi_ == nullptr || active_.empty()) {
        return;
    }
    int running = 0;
    Curl().MultiPerform(Multi(multi_), &running);
    int waiting = 0;
    while (CURLMsg* message = Curl().MultiInfoRead(Multi(multi_), &waiting)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto found = std::find_if(active_.begin(), active_.end(), [&](const auto& transfer) {
            return transfer->easy == message->easy_handle;
        });
        if (found == active_.end()) {
            continue;
        }
        Transfer& transfer = **found;
        // Copied now, as the message is no longer valid once its handle is removed from the multi
        // handle.
        const CURLcode code = message->data.result;
        Curl().EasyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.result.status);
        transfer.result.ok =
            code == CURLE_OK && transfer.result.status >= 200 && transfer.result.status < 300;
        if (!transfer.result.ok) {
            transfer.result.body.clear();
        }
        if (code != CURLE_OK) {
            // The cap shows up in two ways: the flag from OnReplyBytes, or libcurl's own size
            // check. Other failures use the detailed error text, or the generic one for the code
            // when that is empty.
            const bool tooLarge = transfer.overCap || code == CURLE_FILESIZE_EXCEEDED;
            transfer.result.error = tooLarge ? "reply larger than " + std::to_string(transfer.cap) + " bytes"
                                    : transfer.errorText[0] != '\0' ? transfer.errorText
                                                                    : Curl().EasyStrerror(code);
            Log::Warning("HTTP " + transfer.url + " failed: " + transfer.result.error);
        } else if (!transfer.result.ok) {
            transfer.result.error = "HTTP status " + std::to_string(transfer.result.status);
        }
        Curl().MultiRemoveHandle(Multi(multi_), transfer.easy);
        // Finish only queues and runs no callback, so active_ cannot change and found still points
        // at the emptied slot erased next.
        Finish(std::move(*found));
        active_.erase(found);
    }
}

// Runs from both OnDestroy and the destructor; the second call finds empty lists and a null
// multi_. Handles are detached, then freed with their transfers, and the multi handle goes last.
// Pending callbacks are dropped without being called.
void HttpClient::ReleaseAll() {
    for (const std::unique_ptr<Transfer>& transfer : active_) {
        Curl().MultiRemoveHandle(Multi(multi_), transfer->easy);
    }
    active_.clear();
    finished_.clear();
    if (multi_ != nullptr) {
        Curl().MultiCleanup(Multi(multi_));
    }
    multi_ = nullptr;
}

}  // namespace engine
