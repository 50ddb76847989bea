#include "engine/platform/HttpClient.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

// The browser's side of a transfer: fetch() with an abort signal that the whole-transfer timeout, the
// size cap and a cancel all pull, no redirect followed (a redirect reply fails) and no cookies sent. The
// reply is read as a stream, so a reply over its cap is aborted as it arrives, and the browser fails a
// reply cut short of its declared length. The result comes back through TwinPawsHttpDone.
// clang-format off
EM_JS(void, TwinPawsHttpStart, (int id, const char* method, const char* url, const char* form,
                                int formLength, int timeoutMs, int cap), {
    const transfers = Module.twinPawsTransfers || (Module.twinPawsTransfers = {});
    const controller = new AbortController();
    let why = "";
    const stop = (reason) => { why = reason; controller.abort(); };
    transfers[id] = stop;
    const timer = setTimeout(() => stop("timed out after " + timeoutMs + " ms"), timeoutMs);
    const init = {method: UTF8ToString(method), redirect: "manual", credentials: "omit", signal: controller.signal};
    if (formLength >= 0) {
        init.body = HEAPU8.slice(form, form + formLength);
        init.headers = {"Content-Type": "application/x-www-form-urlencoded"};
    }
    const finish = (status, bytes, error) => {
        clearTimeout(timer);
        if (transfers[id] !== stop) {
            return;  // cancelled: nobody waits for it
        }
        delete transfers[id];
        const length = bytes ? bytes.length : 0;
        const body = _malloc(Math.max(length, 1));
        if (bytes) {
            HEAPU8.set(bytes, body);
        }
        const textSize = lengthBytesUTF8(error) + 1;
        const text = _malloc(textSize);
        stringToUTF8(error, text, textSize);
        _TwinPawsHttpDone(id, status, body, length, text);
        _free(body);
        _free(text);
    };
    const tooLarge = "reply larger than " + cap + " bytes";
    fetch(UTF8ToString(url), init).then(async (response) => {
        if (response.type === "opaqueredirect") {
            return finish(0, null, "redirect not followed");
        }
        if (Number(response.headers.get("Content-Length") || 0) > cap) {
            stop(tooLarge);
            return finish(response.status, null, tooLarge);
        }
        const reader = response.body.getReader();
        const pieces = [];
        let total = 0;
        for (;;) {
            const piece = await reader.read();
            if (piece.done) {
                break;
            }
            total += piece.value.length;
            if (total > cap) {
                stop(tooLarge);
                return finish(response.status, null, tooLarge);
            }
            pieces.push(piece.value);
        }
        const bytes = new Uint8Array(total);
        let at = 0;
        for (const piece of pieces) {
            bytes.set(piece, at);
            at += piece.length;
        }
        finish(response.status, bytes, "");
    }).catch((error) => finish(0, null, why || String(error && error.message || error)));
});

EM_JS(void, TwinPawsHttpCancel, (int id), {
    const transfers = Module.twinPawsTransfers || {};
    const stop = transfers[id];
    if (stop) {
        delete transfers[id];
        stop("cancelled");
    }
});
// clang-format on

namespace engine {
namespace {

// What the browser said of a transfer.
struct BrowserAnswer {
    bool given = false;
    int status = 0;
    std::string body;
    std::string error;
};

// The answers the browser may still give, by transfer id; a cancelled transfer leaves at once.
std::map<int, BrowserAnswer*>& InFlight() {
    static std::map<int, BrowserAnswer*> answers;
    return answers;
}

int NextId() {
    static int id = 0;
    return ++id;
}

// The form encoding of a name or value: unreserved characters as they are, every other byte escaped.
std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace

// One transfer: what the browser is asked, and its answer once given.
struct HttpClient::Transfer final : Request {
    int id = 0;                       // the browser's name for it; 0 when it never went out
    std::optional<std::string> form;  // the body of a POST; a GET has none
    long timeoutMs = 0;
    BrowserAnswer answer;

    // The result of the browser's answer, as a transfer engine would report it.
    void TakeAnswer() {
        result.status = answer.status;
        result.ok = answer.error.empty() && answer.status >= 200 && answer.status < 300;
        if (result.ok) {
            result.body = std::move(answer.body);
        } else if (!answer.error.empty()) {
            result.error = answer.error;
            Log::Warning("HTTP " + url + " failed: " + result.error);
        } else {
            result.error = "HTTP status " + std::to_string(answer.status);
        }
    }
};

}  // namespace engine

// The browser's answer to a transfer; status 0 when no reply came, an empty error when one did.
extern "C" EMSCRIPTEN_KEEPALIVE void TwinPawsHttpDone(int id, int status, const char* body, int length,
                                                      const char* error) {
    const auto found = engine::InFlight().find(id);
    if (found == engine::InFlight().end()) {
        return;
    }
    engine::BrowserAnswer& answer = *found->second;
    engine::InFlight().erase(found);
    answer.given = true;
    answer.status = status;
    answer.body.assign(body, static_cast<std::size_t>(length));
    answer.error = error;
}

namespace engine {

// Only an http or https URL with a host goes to the browser.
std::optional<std::string> HttpClient::RefusalOf(const std::string& url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0 || colon + 3 >= url.size()) {
        return "malformed URL";
    }
    const std::string scheme = url.substr(0, colon);
    if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) {
        return "scheme \"" + scheme + "\" is not http or https";
    }
    return std::nullopt;
}

HttpClient::HttpClient(HttpSettings settings, std::filesystem::path cacheFolder)
    : settings_(settings), cacheFolder_(std::move(cacheFolder)) {
    multi_ = nullptr;  // the browser keeps its transfers itself
}

HttpClient::~HttpClient() {
    ReleaseAll();
}

std::unique_ptr<HttpClient::Transfer> HttpClient::Prepare(const std::string& url, HttpKind kind,
                                                          Ref<Behaviour> owner, HttpCallback done) {
    auto transfer = std::make_unique<Transfer>();
    if (Admit(*transfer, url, kind, owner, std::move(done))) {
        transfer->id = NextId();
        transfer->timeoutMs = TimeoutMs(kind);
    }
    return transfer;
}

// Asks the browser for a prepared transfer; a refused one is handed over as it is.
void HttpClient::Launch(std::unique_ptr<Transfer> transfer) {
    if (transfer->id == 0) {
        Finish(std::move(transfer));
        return;
    }
    const std::optional<std::string>& form = transfer->form;
    TwinPawsHttpStart(transfer->id, form ? "POST" : "GET", transfer->url.c_str(),
                      form ? form->data() : nullptr, form ? static_cast<int>(form->size()) : -1,
                      static_cast<int>(transfer->timeoutMs), static_cast<int>(transfer->cap));
    InFlight()[transfer->id] = &transfer->answer;
    active_.push_back(std::move(transfer));
}

void HttpClient::Send(const std::string& url, HttpKind kind, const FormFields* form, Ref<Behaviour> owner,
                      HttpCallback done) {
    std::unique_ptr<Transfer> transfer = Prepare(url, kind, owner, std::move(done));
    if (form != nullptr) {
        std::string body;
        for (const auto& [name, value] : *form) {
            body += (body.empty() ? "" : "&") + Escaped(name) + "=" + Escaped(value);
        }
        transfer->form = std::move(body);
    }
    Launch(std::move(transfer));
}

void HttpClient::CancelOrphans() {
    const auto orphaned = std::remove_if(active_.begin(), active_.end(), [](const auto& transfer) {
        if (transfer->owner) {
            return false;
        }
        InFlight().erase(transfer->id);
        TwinPawsHttpCancel(transfer->id);
        return true;
    });
    active_.erase(orphaned, active_.end());
}

// The browser answers between frames; its answers are handed over as a transfer engine's would be.
void HttpClient::CollectFinished() {
    const auto answered = std::stable_partition(active_.begin(), active_.end(),
                                                [](const auto& transfer) { return !transfer->answer.given; });
    std::vector<std::unique_ptr<Transfer>> done(std::make_move_iterator(answered),
                                                std::make_move_iterator(active_.end()));
    active_.erase(answered, active_.end());
    for (std::unique_ptr<Transfer>& transfer : done) {
        transfer->TakeAnswer();
        Finish(std::move(transfer));
    }
}

void HttpClient::ReleaseAll() {
    for (const std::unique_ptr<Transfer>& transfer : active_) {
        InFlight().erase(transfer->id);
        TwinPawsHttpCancel(transfer->id);
    }
    active_.clear();
    finished_.clear();
}

}  // namespace engine
