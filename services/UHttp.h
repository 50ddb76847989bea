#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/EventDispatcher.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Ref.h"

namespace engine {
class DataFolder;
class Node;
struct RgbaImage;
}  // namespace engine

// Fetches one image or one text file and reports the outcome as one event, never from inside Read.
// An item of the local cache folder is read from there; otherwise it is downloaded and saved into the
// cache for the next time. Each use gets its own UHttp on a fresh node, which the caller disposes in
// its handler.
//
// Names and contents from outside are checked before anything is written: a file name becomes a cache
// file name only when engine::FileNameRule passes it (a refused name is a failed read, nothing is sent
// or written), a downloaded image is decoded under PngCodec's limits and saved re-encoded, a text is
// saved only under a checked name, and nothing is written outside the cache folder. Remote addresses
// are http or https only (the HTTP client refuses any other).
//
// An image read is kept in the scene's PictureStore under the file's name without its extension, and
// GetTexture() gives that picture's name: a sprite draws it with setSprite(PictureStore::kAtlas, name).
class UHttp : public Norvane::Core::Events::EventDispatcher {
  public:
    static constexpr const char* EVENT_HTTP_LOCDCOMPLTE = "http_locd_comleted";
    static constexpr const char* EVENT_HTTP_ERROR = "http_locd_error";
    static constexpr int image = 1;
    static constexpr int json = 2;

    // The data folder whose "Resources/" folder is the cache; set by the app at start. Without one
    // every cache read fails and nothing is saved.
    inline static const engine::DataFolder* LocalData = nullptr;

    // The limits of this object's transfers; read when Read starts one.
    engine::HttpSettings settings;

    // A new UHttp on a fresh node under parent.
    static UHttp& Create(engine::Node& parent);
    // A new UHttp under parent reading the icon's PNG file as an image, from the cache when it is
    // there, else from the folder's address; its two events go to the two handlers.
    static UHttp& ReadIcon(engine::Node& parent, const std::string& icon, const std::string& folder,
                           const Norvane::Core::Events::EventHandlerFunction& completed,
                           const Norvane::Core::Events::EventHandlerFunction& failed);

    // Starts a read. isResources: a picture the game holds (image) or a text resource (none exist, so
    // that fails). Otherwise with check: the cached file when there is one, else the download from
    // Path + FileName, saved under FileName. Without check: a text is downloaded from Path + FileName
    // when Path is given (saved under the URL's last part), else read from the cache; an image does
    // nothing. Success of an image carries nothing, of a text an EventData holding the text.
    void Read(const std::string& FileName, int Type, bool check, bool isResources,
              const std::string& Path = "");
    // The picture name of the last image read; "" when none.
    const std::string& GetTexture() const { return texture; }
    // Forgets the picture (it stays in the store for the sprites showing it) and destroys the node.
    void Dispose() override;

    // Whether the cache holds the file; creates the cache folder when it is missing (and then answers
    // false). A refused name is never in the cache.
    bool CheckLocalFile(const std::string& fileName);
    // Replace the cache file atomically; false (logged) when the name is refused or the write fails.
    bool SaveImageToLocal(const std::string& fileName, std::string_view pngData);
    // The text and one line break.
    bool SaveTxtToLocal(const std::string& fileName, const std::string& txt);

    // Type 1: the name without its extension (before the last "."); type 2: the part after the last
    // "/". The name itself when it has no such mark; nothing for any other type.
    static std::optional<std::string> GetFileName(const std::string& Name, int Type);
    // The cache folder; empty when the app has set none.
    static std::filesystem::path GetLocalDataPath();

  private:
    // The remote address of a file: Path + FileName, a FileName that holds "http" as it stands, else
    // the image or text server's base address with the store's folder for the kind.
    static std::string RemoteUrl(const std::string& FileName, int Type, const std::string& Path);

    static bool WriteCacheFile(const std::string& fileName, std::string_view bytes);
    engine::HttpClient& Client();
    void ReadResource(const std::string& FileName, int Type);
    void ReadCached(const std::string& FileName, int Type);
    void DownloadImage(const std::string& url, const std::string& FileName);
    void DownloadText(const std::string& url, const std::string& saveName);
    // Keeps the decoded image as the picture named after the file.
    bool KeepPicture(const std::string& FileName, engine::RgbaImage picture);

    void Succeed();
    void SucceedWithText(const std::string& text);
    // The failure event, after the current step: a caller's handler never runs inside Read.
    void FailLater(const std::string& why);
    void Fail();

    // The name of the picture of the last image read.
    std::string texture;
    engine::Ref<engine::HttpClient> http_;
};
