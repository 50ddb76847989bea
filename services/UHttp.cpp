/*
 * Reads pictures and texts for a scene node, from the cache folder or over the network, and
 * reports the outcome by event. Read picks the source; the cache and download paths then end in
 * EVENT_HTTP_LOCDCOMPLTE or EVENT_HTTP_ERROR. A picture is left in the scene's picture store under
 * the name held in `texture`, while a text travels as the event's data. LocalData may be null, and
 * then nothing is found in the cache or saved to it.
 */
#include "services/UHttp.h"

#include <memory>
#include <system_error>
#include <utility>

#include "config/Constant.h"
#include "core/events/EventData.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileNameRule.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/PictureStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "services/GameData.h"
#include "services/ServerAddress.h"

using Norvane::Core::Events::EventData;

namespace {

engine::HttpKind KindOf(int Type) {
    return Type == UHttp::image ? engine::HttpKind::Image : engine::HttpKind::Text;
}

}  // namespace

UHttp& UHttp::Create(engine::Node& parent) {
    return parent.scene().CreateNode("UHttp", &parent).AddComponent<UHttp>();
}

UHttp& UHttp::ReadIcon(engine::Node& parent, const std::string& icon, const std::string& folder,
                       const Norvane::Core::Events::EventHandlerFunction& completed,
                       const Norvane::Core::Events::EventHandlerFunction& failed) {
    UHttp& http = Create(parent);
    // Both listeners are added before the read starts, so no outcome can be missed.
    http.addEventListener(EVENT_HTTP_LOCDCOMPLTE, completed);
    http.addEventListener(EVENT_HTTP_ERROR, failed);
    http.Read(icon + ".png", image, true, false, folder);
    return http;
}

void UHttp::Read(const std::string& FileName, int Type, bool check, bool isResources,
                 const std::string& Path) {
    // Resources are looked up by name alone, so check and Path have no effect on them.
    if (isResources) {
        ReadResource(FileName, Type);
        return;
    }
    // Any other type ends here without an event.
    if (Type != image && Type != json) {
        return;
    }
    if (check) {
        // The name is checked before it is used to look in the cache folder or to build an
        // address.
        if (!engine::FileNameRule::Check(FileName)) {
            FailLater("refused file name");
        } else if (CheckLocalFile(FileName)) {
            ReadCached(FileName, Type);
        } else if (Type == image) {
            DownloadImage(RemoteUrl(FileName, Type, Path), FileName);
        } else {
            const std::string url = RemoteUrl(FileName, Type, Path);
            // The saved name is the part after the last "/" of the address: "x/b.json" is saved as
            // "b.json". A later checked read finds it when its FileName is that same part.
            DownloadText(url, GetFileName(url, 2).value_or(""));
        }
        return;
    }
    // Without the check only texts are read.
    if (Type == json) {
        // The path decides the source: with one, the text is downloaded even if a cached copy
        // exists; without one, only the cache is read.
        if (!Path.empty()) {
            const std::string url = RemoteUrl(FileName, Type, Path);
            DownloadText(url, GetFileName(url, 2).value_or(""));
        } else {
            ReadCached(FileName, Type);
        }
    }
}

std::string UHttp::RemoteUrl(const std::string& FileName, int Type, const std::string& Path) {
    // Path comes first and is joined without a separator, so it must bring its own closing "/".
    // Next, a name containing "http" anywhere is taken as the whole address. Only then does the
    // type choose the service host.
    if (!Path.empty()) {
        return Path + FileName;
    }
    if (FileName.find("http") != std::string::npos) {
        return FileName;
    }
    const GameData& data = GameData::getInstance();
    if (Type == image) {
        return ServerAddress::ImageHost + data.ImagesFilePath + FileName;
    }
    return std::string(Constant::TxtServiceHost) + data.ConfigFilePath + FileName;
}

engine::HttpClient& UHttp::Client() {
    // Created on first use and kept, so the cache path is the one that held at the first call.
    if (!http_) {
        const std::filesystem::path cache = GetLocalDataPath();
        http_ = &node().AddComponent<engine::HttpClient>(settings, cache);
    }
    return *http_;
}

// The game's resources are its baked art; the only pictures it can hand out by name are the ones it
// holds in the scene's picture store. No text resources exist.
void UHttp::ReadResource(const std::string& FileName, int Type) {
    const std::string name = GetFileName(FileName, 1).value_or(FileName);
    if (Type != image) {
        FailLater("no text resource \"" + name + "\"");
        return;
    }
    // An unknown picture still ends in the success event, with `texture` empty; listeners have to
    // look at the name.
    texture = node().scene().pictures().Find(name) != nullptr ? name : std::string();
    WaitSeconds(0, [this] { Succeed(); });
}

void UHttp::ReadCached(const std::string& FileName, int Type) {
    // Shared by both ways below, so bytes still waiting to be written are decoded and reported
    // just like bytes read from the file.
    const auto done = [this, FileName, Type](const engine::HttpResult& result) {
        if (!result.ok) {
            Fail();
        } else if (Type == json) {
            SucceedWithText(result.body);
        } else if (auto picture = engine::PngCodec::Decode(result.body);
                   picture && KeepPicture(FileName, std::move(*picture))) {
            Succeed();
        } else {
            Fail();
        }
    };
    // A file still being written off the frame reads as it will be, in a later frame as a read would.
    if (std::optional<std::string> writing =
            LocalData != nullptr ? LocalData->Writing(FileName) : std::nullopt) {
        WaitSeconds(0, [done, bytes = std::move(*writing)] {
            done({.ok = true, .status = 0, .body = bytes, .error = {}});
        });
        return;
    }
    Client().ReadCacheFile(FileName, KindOf(Type), engine::Ref<engine::Behaviour>(this), done);
}

void UHttp::DownloadImage(const std::string& url, const std::string& FileName) {
    Client().GetImage(url, engine::Ref<engine::Behaviour>(this),
                      [this, FileName](const engine::HttpResult& result) {
                          std::optional<engine::RgbaImage> picture;
                          if (result.ok) {
                              picture = engine::PngCodec::Decode(result.body);
                          }
                          if (!picture) {
                              Fail();
                              return;
                          }
                          // What is saved is the decoded picture written anew, never the bytes received.
                          if (const std::optional<std::string> png = engine::PngCodec::Encode(*picture)) {
                              SaveImageToLocal(FileName, *png);
                          }
                          // The picture is moved away here, so the encoding above has to come
                          // first. A failed encoding only skips the saving; the picture is still
                          // shown.
                          if (KeepPicture(FileName, std::move(*picture))) {
                              Succeed();
                          } else {
                              Fail();
                          }
                      });
}

void UHttp::DownloadText(const std::string& url, const std::string& saveName) {
    if (!engine::FileNameRule::Check(saveName)) {
        FailLater("refused file name");
        return;
    }
    Client().GetText(url, engine::Ref<engine::Behaviour>(this),
                     [this, saveName](const engine::HttpResult& result) {
                         if (!result.ok) {
                             Fail();
                             return;
                         }
                         // The result of saving is ignored: the listener gets the text even when
                         // it could not be cached.
                         SaveTxtToLocal(saveName, result.body);
                         SucceedWithText(result.body);
                     });
}

bool UHttp::KeepPicture(const std::string& FileName, engine::RgbaImage picture) {
    // The store's key has no extension: "icon.png" is kept as "icon". If the store refuses the
    // picture, `texture` keeps its earlier value.
    const std::string name = GetFileName(FileName, 1).value_or(FileName);
    if (!node().scene().pictures().Put(name, std::move(picture))) {
        return false;
    }
    texture = name;
    return true;
}

void UHttp::Succeed() {
    dispatchEvent(EVENT_HTTP_LOCDCOMPLTE);
}

void UHttp::SucceedWithText(const std::string& text) {
    dispatchEvent(EVENT_HTTP_LOCDCOMPLTE,
                  engine::Variant(std::make_shared<EventData>(engine::Variant(text))));
}

void UHttp::FailLater(const std::string& why) {
    engine::Log::Warning("UHttp: " + why + "; the read fails");
    // Put off so that a caller can still add its listeners after Read has returned.
    WaitSeconds(0, [this] { Fail(); });
}

void UHttp::Fail() {
    dispatchEvent(EVENT_HTTP_ERROR);
}

void UHttp::Dispose() {
    // Forgets only the name; the picture itself is not removed from the scene's store here.
    texture.clear();
    EventDispatcher::Dispose();
}

bool UHttp::CheckLocalFile(const std::string& fileName) {
    if (LocalData == nullptr) {
        return false;
    }
    const std::filesystem::path& cache = LocalData->cache();
    std::error_code error;
    // The error_code overloads report failure without throwing. A folder that was missing holds no
    // files yet, so the answer is false whether or not creating it works.
    if (!std::filesystem::is_directory(cache, error)) {
        std::filesystem::create_directories(cache, error);
        return false;
    }
    return LocalData->Exists(fileName);
}

bool UHttp::WriteCacheFile(const std::string& fileName, std::string_view bytes) {
    if (LocalData == nullptr) {
        engine::Log::Warning("UHttp: no cache folder; " + fileName + " is not saved");
        return false;
    }
    return LocalData->WriteLater(fileName, bytes);
}

bool UHttp::SaveImageToLocal(const std::string& fileName, std::string_view pngData) {
    return WriteCacheFile(fileName, pngData);
}

bool UHttp::SaveTxtToLocal(const std::string& fileName, const std::string& txt) {
    // The line break makes the saved text one character longer than the downloaded one: "{}" is
    // saved as "{}\n".
    return WriteCacheFile(fileName, txt + "\n");
}

std::optional<std::string> UHttp::GetFileName(const std::string& Name, int Type) {
    // Type is not the image or json kind here: 1 drops the last extension ("a.b.png" gives "a.b"),
    // 2 keeps what follows the last "/" ("x/a.png" gives "a.png"), and any other value gives none.
    if (Type == 1) {
        const std::size_t dot = Name.rfind('.');
        return dot == std::string::npos ? Name : Name.substr(0, dot);
    }
    if (Type == 2) {
        const std::size_t slash = Name.rfind('/');
        return slash == std::string::npos ? Name : Name.substr(slash + 1);
    }
    return std::nullopt;
}

std::filesystem::path UHttp::GetLocalDataPath() {
    return LocalData != nullptr ? LocalData->cache() : std::filesystem::path();
}
