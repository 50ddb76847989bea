#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

// The limits every transfer runs under. Tests shorten them.
struct HttpSettings {
    long connectTimeoutMs = 5000;
    long textTimeoutMs = 15000;   // whole transfer of a text
    long imageTimeoutMs = 30000;  // whole transfer of an image
    // A transfer slower than stallBytesPerSecond for stallSeconds is aborted.
    long stallBytesPerSecond = 1;
    long stallSeconds = 10;
    std::size_t maxTextBytes = 64 * 1024;
    std::size_t maxImageBytes = 1024 * 1024;
};

enum class HttpKind { Text, Image };

// The outcome of one transfer.
struct HttpResult {
    // The transfer completed without error and with a 2xx status (cache reads: the file was read).
    bool ok = false;
    long status = 0;   // the HTTP status; 0 for cache reads and when no reply came
    std::string body;  // empty when the transfer failed
    std::string error;
};

using HttpCallback = std::function<void(const HttpResult&)>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

// HTTP on a non-blocking multi-transfer engine, driven by this behaviour's Update, so that no request
// ever holds up a frame. Each request names an owner; its callback runs on the main thread in a frame
// after the one its transfer finished in (so never in the frame it was started in), and only while the
// owner lives: a request whose owner is destroyed is cancelled. Only http and https are spoken (the
// scheme is compared without regard to case, anything else is refused with a log line), no redirect is
// followed and certificates are always checked; local files are read from the cache folder alone, by
// checked name. Replies over the size cap of their kind are aborted as they arrive, and a reply cut
// short of its declared length is a failure.
class HttpClient final : public Behaviour {
  public:
    explicit HttpClient(HttpSettings settings = {}, std::filesystem::path cacheFolder = {});
    ~HttpClient() override;

    // A form POST (application/x-www-form-urlencoded, every name and value escaped) with a text reply.
    void PostForm(const std::string& url, const FormFields& fields, Ref<Behaviour> owner, HttpCallback done);
    void GetText(const std::string& url, Ref<Behaviour> owner, HttpCallback done);
    void GetImage(const std::string& url, Ref<Behaviour> owner, HttpCallback done);
    // Reads a file of the cache folder with AtomicFile::Read under the cap of its kind, and hands the
    // result over in a later frame as a transfer's; a refused name or file fails with a log line.
    void ReadCacheFile(std::string_view name, HttpKind kind, Ref<Behaviour> owner, HttpCallback done);

    // Transfers started and not yet handed over.
    std::size_t pendingCount() const { return active_.size() + finished_.size(); }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    // What every request keeps, whichever engine carries it: whom to tell, and its result, handed over
    // from the frame after it finished on.
    struct Request {
        virtual ~Request() = default;
        Ref<Behaviour> owner;
        HttpCallback done;
        std::string url;
        std::size_t cap = 0;
        HttpResult result;
        std::int64_t finishedFrame = 0;
    };
    // A request on its way through the build's transfer engine.
    struct Transfer;

    // Why the URL may not go to the network, as the build's engine reads it; nothing when it may.
    static std::optional<std::string> RefusalOf(const std::string& url);
    // Fills in whom to tell and the cap of its kind; a refused URL is the request's error, with a log
    // line, and false.
    bool Admit(Request& request, const std::string& url, HttpKind kind, Ref<Behaviour> owner,
               HttpCallback done) const;
    std::unique_ptr<Transfer> Prepare(const std::string& url, HttpKind kind, Ref<Behaviour> owner,
                                      HttpCallback done);
    void Launch(std::unique_ptr<Transfer> transfer);
    // Prepares a transfer, with the form as its body when one is given, and launches it.
    void Send(const std::string& url, HttpKind kind, const FormFields* form, Ref<Behaviour> owner,
              HttpCallback done);
    // Queues the result for handing over from the next frame on.
    void Finish(std::unique_ptr<Request> request);
    std::size_t Cap(HttpKind kind) const;
    long TimeoutMs(HttpKind kind) const;
    void DeliverFinished();
    void CancelOrphans();
    void CollectFinished();
    void ReleaseAll();

    HttpSettings settings_;
    std::filesystem::path cacheFolder_;
    void* multi_ = nullptr;  // the multi handle (CURLM)
    std::vector<std::unique_ptr<Transfer>> active_;
    std::vector<std::unique_ptr<Request>> finished_;
};

}  // namespace engine
