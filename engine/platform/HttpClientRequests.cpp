// The part of the HTTP client that both builds share, whichever engine carries the transfers (libcurl
// on the desktop, the browser's fetch): the caps and timeouts of each kind, the admission of a request,
// the public requests, cache reads, and the handing over of finished results to their owners a frame later.
#include <algorithm>
#include <iterator>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileNameRule.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Scene.h"

namespace engine {

std::size_t HttpClient::Cap(HttpKind kind) const {
    return kind == HttpKind::Image ? settings_.maxImageBytes : settings_.maxTextBytes;
}

long HttpClient::TimeoutMs(HttpKind kind) const {
    return kind == HttpKind::Image ? settings_.imageTimeoutMs : settings_.textTimeoutMs;
}

bool HttpClient::Admit(Request& request, const std::string& url, HttpKind kind, Ref<Behaviour> owner,
                       HttpCallback done) const {
    request.owner = owner;
    request.done = std::move(done);
    request.url = url;
    request.cap = Cap(kind);
    if (std::optional<std::string> refusal = RefusalOf(url)) {
        request.result.error = std::move(*refusal);
        Log::Warning("HTTP " + url + " refused: " + request.result.error);
        return false;
    }
    return true;
}

void HttpClient::Finish(std::unique_ptr<Request> request) {
    request->finishedFrame = scene().clock().frameCount();
    finished_.push_back(std::move(request));
}

void HttpClient::PostForm(const std::string& url, const FormFields& fields, Ref<Behaviour> owner,
                          HttpCallback done) {
    Send(url, HttpKind::Text, &fields, owner, std::move(done));
}

void HttpClient::GetText(const std::string& url, Ref<Behaviour> owner, HttpCallback done) {
    Send(url, HttpKind::Text, nullptr, owner, std::move(done));
}

void HttpClient::GetImage(const std::string& url, Ref<Behaviour> owner, HttpCallback done) {
    Send(url, HttpKind::Image, nullptr, owner, std::move(done));
}

void HttpClient::ReadCacheFile(std::string_view name, HttpKind kind, Ref<Behaviour> owner,
                               HttpCallback done) {
    auto read = std::make_unique<Request>();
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
    const auto due = std::stable_partition(finished_.begin(), finished_.end(), [frame](const auto& request) {
        return request->finishedFrame >= frame;
    });
    std::vector<std::unique_ptr<Request>> ready(std::make_move_iterator(due),
                                                std::make_move_iterator(finished_.end()));
    finished_.erase(due, finished_.end());
    for (const std::unique_ptr<Request>& request : ready) {
        if (request->owner && request->done) {
            request->done(request->result);
        }
    }
}

void HttpClient::OnDestroy() {
    ReleaseAll();
}

}  // namespace engine
