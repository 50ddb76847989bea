#include "engine/platform/HttpClient.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileNameRule.h"
#include "engine/scene/Scene.h"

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

// Why the URL may not go to the network; nothing when it is an http or https URL with a host.
std::optional<std::string> RefusalOf(const std::string& url) {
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

}  // namespace

// One transfer: whom to tell, and its result once the browser has answered.
struct HttpClient::Transfer {
    int id = 0;  // the browser's name for it; 0 when it never went out
    Ref<Behaviour> owner;
    HttpCallback done;
    std::string url;
    std::size_t cap = 0;
    BrowserAnswer answer;
    HttpResult result;
    std::int64_t finishedFrame = 0;  // handed over from the next frame on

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
    transfer->owner = owner;
    transfer->done = std::move(done);
    transfer->url = url;
    transfer->cap = Cap(kind);
    if (std::optional<std::string> refusal = RefusalOf(url)) {
        transfer->result.error = std::move(*refusal);
        Log::Warning("HTTP " + url + " refused: " + transfer->result.error);
        return transfer;
    }
    transfer->id = NextId();
    return transfer;
}

void HttpClient::Launch(std::unique_ptr<Transfer> transfer) {
    if (transfer->id == 0) {
        Finish(std::move(transfer));
        return;
    }
    InFlight()[transfer->id] = &transfer->answer;
    active_.push_back(std::move(transfer));
}

void HttpClient::Finish(std::unique_ptr<Transfer> transfer) {
    transfer->finishedFrame = scene().clock().frameCount();
    finished_.push_back(std::move(transfer));
}

std::size_t HttpClient::Cap(HttpKind kind) const {
    return kind == HttpKind::Image ? settings_.maxImageBytes : settings_.maxTextBytes;
}

void HttpClient::PostForm(const std::string& url, const FormFields& fields, Ref<Behaviour> owner,
                          HttpCallback done) {
    std::unique_ptr<Transfer> transfer = Prepare(url, HttpKind::Text, owner, std::move(done));
    if (transfer->id != 0) {
        std::string form;
        for (const auto& [name, value] : fields) {
            form += (form.empty() ? "" : "&") + Escaped(name) + "=" + Escaped(value);
        }
        TwinPawsHttpStart(transfer->id, "POST", url.c_str(), form.data(), static_cast<int>(form.size()),
                          static_cast<int>(settings_.textTimeoutMs), static_cast<int>(transfer->cap));
    }
    Launch(std::move(transfer));
}

void HttpClient::GetText(const std::string& url, Ref<Behaviour> owner, HttpCallback done) {
    std::unique_ptr<Transfer> transfer = Prepare(url, HttpKind::Text, owner, std::move(done));
    if (transfer->id != 0) {
        TwinPawsHttpStart(transfer->id, "GET", url.c_str(), nullptr, -1,
                          static_cast<int>(settings_.textTimeoutMs), static_cast<int>(transfer->cap));
    }
    Launch(std::move(transfer));
}

void HttpClient::GetImage(const std::string& url, Ref<Behaviour> owner, HttpCallback done) {
    std::unique_ptr<Transfer> transfer = Prepare(url, HttpKind::Image, owner, std::move(done));
    if (transfer->id != 0) {
        TwinPawsHttpStart(transfer->id, "GET", url.c_str(), nullptr, -1,
                          static_cast<int>(settings_.imageTimeoutMs), static_cast<int>(transfer->cap));
    }
    Launch(std::move(transfer));
}

void HttpClient::ReadCacheFile(std::string_view name, HttpKind kind, Ref<Behaviour> owner,
                               HttpCallback done) {
    auto read = std::make_unique<Transfer>();
    read->owner = owner;
    read->done = std::move(done);
    if (cacheFolder_.empty() || !FileNameRule::Check(name)) {
        read->result.error = "refused cache file name";
    } else if (std::optional<std::string> bytes = AtomicFile::Read(cacheFolder_ / name, Cap(kind))) {
        read->result.ok = true;
        read->result.body = std::move(*bytes);
    } else {
        read->result.error = "cannot read cache file " + std::string(name);
    }
    Finish(std::move(read));
}

void HttpClient::Update() {
    DeliverFinished();
    CancelOrphans();
    CollectFinished();
}

// Results that finished in an earlier frame go to their owners; a callback may start new requests.
void HttpClient::DeliverFinished() {
    const std::int64_t frame = scene().clock().frameCount();
    const auto due = std::stable_partition(finished_.begin(), finished_.end(), [frame](const auto& transfer) {
        return transfer->finishedFrame >= frame;
    });
    std::vector<std::unique_ptr<Transfer>> ready(std::make_move_iterator(due),
                                                 std::make_move_iterator(finished_.end()));
    finished_.erase(due, finished_.end());
    for (const std::unique_ptr<Transfer>& transfer : ready) {
        if (transfer->owner && transfer->done) {
            transfer->done(transfer->result);
        }
    }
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

void HttpClient::OnDestroy() {
    ReleaseAll();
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
