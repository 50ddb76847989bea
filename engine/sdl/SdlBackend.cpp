#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/input/KeyQueue.h"
#include "engine/input/PointerRouter.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/AtlasTextures.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlFrameDrawer.h"

namespace engine {
namespace {

constexpr float kDesignAspect = DesignSpace::kWidth / DesignSpace::kHeight;
// Frames a second of a window whose presentation is not held back by a real vsync.
constexpr double kPacedRate = 60.0;
// Presentation is judged over this many frames; a vsync that lets more than kMostVsyncRate frames a
// second through is not in effect (no display refreshes that fast).
constexpr int kVsyncProbeFrames = 30;
constexpr double kMostVsyncRate = 250.0;

// SDL's drivers that open no visible window. SDL falls back to them where no display is reachable;
// they count as a window only when the user picked them by name.
bool IsWindowless(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool UserPickedDriver(std::string_view driver) {
    const char* picked = std::getenv("SDL_VIDEODRIVER");
    return picked != nullptr && driver == picked;
}

// A display server is named in the environment, or the user picked SDL's video driver by name.
bool DisplayNamed() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

// The largest window at the design aspect that fits the desktop's usable area with a margin.
void DefaultWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 800, 900};
    SDL_GetDisplayUsableBounds(0, &usable);
    height = std::max(400, static_cast<int>(static_cast<float>(usable.h) * 0.9f));
    width = static_cast<int>(static_cast<float>(height) * kDesignAspect);
    if (width > usable.w) {
        width = usable.w;
        height = static_cast<int>(static_cast<float>(width) / kDesignAspect);
    }
}

// The window's icon, from icon.png in the assets folder; a window without one keeps the system's.
void SetWindowIcon(SDL_Window* window, const std::string& assetsFolder) {
    constexpr std::size_t kMostIconBytes = 1 << 20;
    const std::string path = assetsFolder + "/icon.png";
    const std::optional<std::string> bytes = AtomicFile::Read(path, kMostIconBytes);
    const std::optional<RgbaImage> icon = bytes ? PngCodec::Decode(*bytes) : std::nullopt;
    if (!icon) {
        Log::Info("no window icon: " + path + " is missing or unreadable");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon->pixels.data()), static_cast<int>(icon->width),
        static_cast<int>(icon->height), 32, static_cast<int>(icon->width) * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Info(std::string("no window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

// The game's key of a key on the keyboard; nothing for the keys the game does not answer.
std::optional<Key> GameKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_p:
            return Key::P;
        case SDLK_h:
            return Key::H;
        case SDLK_r:
            return Key::R;
        case SDLK_m:
            return Key::M;
        case SDLK_s:
            return Key::S;
        case SDLK_x:
            return Key::X;
        default:
            return std::nullopt;
    }
}

// The cursor keys repeat while held; every other key acts once a press.
bool Repeats(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

// F11 and Alt+Enter switch the window between desktop full screen and a window.
bool IsFullScreenToggle(const SDL_KeyboardEvent& press) {
    const SDL_Keycode sym = press.keysym.sym;
    return sym == SDLK_F11 ||
           ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (press.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const Settings& settings, const AtlasCatalog& catalog) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as fingers
    // Without a display the player gets one plain line that says what to do, not the lines SDL and the
    // display libraries write while they look for one, so SDL is not started where none is named.
    const std::string noDisplay =
        "no window can be opened (no display). Run " + settings.title + " on a desktop, or try --headless.";
    if (!DisplayNamed()) {
        Log::Error(noDisplay);
        return nullptr;
    }
    // Where no Wayland display is named, SDL's Wayland driver can reach none either and its library
    // would only print an error, so X11 is asked for alone. A driver the user named still wins.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") == nullptr ? "x11" : nullptr);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(noDisplay);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && IsWindowless(driver) && !UserPickedDriver(driver)) {
        Log::Error(noDisplay);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    int width = settings.width;
    int height = settings.height;
    if (width <= 0 || height <= 0) {
        DefaultWindowSize(width, height);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    backend->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (backend->window_ == nullptr) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SetWindowIcon(backend->window_, catalog.folder());
    backend->catalog_ = &catalog;
    backend->software_ = settings.software;
    backend->paced_ = settings.paced;
    backend->drawsOnlyCaptures_ = settings.drawsOnlyCaptures;
    backend->description_ =
        "window " + std::to_string(width) + "x" + std::to_string(height) + ", driver " + driver;
    // The renderer is made with the first frame, once that frame's atlases have started decoding.
    backend->textures_ = std::make_unique<AtlasTextures>(nullptr, catalog);
    return backend;
}

bool SdlBackend::MakeRenderer() {
    if (!software_) {
        const Uint32 vsync = paced_ ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    }
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const char* pace = !paced_ ? ", unpaced" : vsync_ ? ", vsync" : ", paced to 60 frames a second";
    Log::Info(description_ + ", renderer " + info.name + pace);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    textures_->UseRenderer(renderer_);
    drawer_ = std::make_unique<SdlFrameDrawer>(renderer_, *textures_);
    return true;
}

void SdlBackend::OpenAudio() {
    const AtlasCatalog& catalog = *catalog_;
    audio_ = std::make_unique<SdlAudio>([&catalog](const std::string& clip) {
        const auto file = catalog.SoundFile(clip);
        return file ? catalog.folder() + "/" + *file : std::string();
    });
}

bool SdlBackend::ShowMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

SdlBackend::~SdlBackend() {
    audio_.reset();
    drawer_.reset();
    textures_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::HandleKeyPress(Scene& scene, const SDL_KeyboardEvent& press) {
    if (IsFullScreenToggle(press)) {
        if (press.repeat == 0) {
            ToggleFullScreen();
        }
        return;
    }
    const std::optional<Key> key = GameKey(press.keysym.sym);
    if (key && (press.repeat == 0 || Repeats(*key))) {
        scene.keys().Push(*key);
    }
}

void SdlBackend::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    }
}

void SdlBackend::HandleWindowEvent(Scene& scene, std::uint8_t event) {
    AppLifecycle& lifecycle = scene.lifecycle();
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            lifecycle.SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            lifecycle.SetMinimised(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle.SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            lifecycle.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            lifecycle.Quit();
            break;
        default:
            break;
    }
}

bool SdlBackend::BeginFrame(Scene& scene) {
    int outputWidth = 0;
    int outputHeight = 0;
    if (renderer_ != nullptr) {
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    } else {
        SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);  // the renderer's size to be
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    scene.SetScreenSize(outputWidth, outputHeight);
    // Mouse positions come in window points; the renderer draws in pixels (more of them on high-density
    // screens).
    const float toPixelsX =
        windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
    const float toPixelsY =
        windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1;

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                scene.lifecycle().Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(scene, event.window.event);
                break;
            case SDL_KEYDOWN:
                HandleKeyPress(scene, event.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    scene.pointer().Push({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                                            : PointerEvent::Type::Up,
                                          static_cast<float>(event.button.x) * toPixelsX,
                                          static_cast<float>(event.button.y) * toPixelsY});
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    scene.pointer().Push({PointerEvent::Type::Move,
                                          static_cast<float>(event.motion.x) * toPixelsX,
                                          static_cast<float>(event.motion.y) * toPixelsY});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const PointerEvent::Type type = event.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                                : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                                             : PointerEvent::Type::Move;
                scene.pointer().Push({type, event.tfinger.x * static_cast<float>(outputWidth),
                                      event.tfinger.y * static_cast<float>(outputHeight)});
                break;
            }
            default:
                break;
        }
    }
    script_.Feed(scene);
    return !scene.lifecycle().quitRequested();
}

void SdlBackend::EndFrame(Scene& scene) {
    if (renderer_ == nullptr) {
        // Making the renderer takes a while; the first frame's atlases decode meanwhile.
        textures_->DecodeAhead(scene.frame());
        if (!MakeRenderer()) {
            rendererFailed_ = true;
            scene.lifecycle().Quit();
            return;
        }
    }
    constexpr int kShownEveryFrames = 60;
    if (!drawsOnlyCaptures_ || captureRequested_ || ++framesSinceDrawn_ >= kShownEveryFrames) {
        framesSinceDrawn_ = 0;
        textures_->LoadFor(scene.frame());
        drawer_->Draw(scene.frame());
        if (captureRequested_) {
            Capture();  // before presenting: the back buffer is undefined afterwards
        }
        SDL_RenderPresent(renderer_);
        firstPresent_.Presented();
    }
    if (!audio_) {
        OpenAudio();  // after the first frame is shown: opening a sound device can take a while
    }
    audio_->Execute(scene.audio().TakeCommands());
    PaceFrame();
}

bool SdlBackend::OpenUrl(const std::string& url) {
    // SDL hands the address to the desktop's opener as one argument; no shell reads it.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("SdlBackend: cannot open the page: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlBackend::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("SdlBackend: cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

double SdlBackend::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::PaceFrame() {
    if (!paced_) {
        return;
    }
    const double now = Seconds();
    if (vsync_) {
        ProbeVsync(now);
        return;
    }
    constexpr double kPeriod = 1.0 / kPacedRate;
    // Deadlines advance by whole periods, so short sleeps do not add up to a slower rate; after a
    // stall the pace starts again from now instead of rushing to catch up.
    nextFrameAt_ = nextFrameAt_ == 0 || now - nextFrameAt_ > kPeriod ? now + kPeriod : nextFrameAt_ + kPeriod;
    if (nextFrameAt_ > now) {
        SDL_Delay(static_cast<Uint32>((nextFrameAt_ - now) * 1000.0));
    }
}

void SdlBackend::ProbeVsync(double now) {
    if (probeFrames_ == 0) {
        probeStartedAt_ = now;
    }
    if (++probeFrames_ <= kVsyncProbeFrames) {
        return;
    }
    const double rate = kVsyncProbeFrames / std::max(now - probeStartedAt_, 1e-6);
    if (rate > kMostVsyncRate) {
        vsync_ = false;
        Log::Warning("vsync is not in effect (" + std::to_string(static_cast<int>(rate)) +
                     " frames a second): paced to 60 frames a second");
    }
    probeFrames_ = 0;
}

void SdlBackend::Capture() {
    captureRequested_ = false;
    SDL_GetRendererOutputSize(renderer_, &capturedWidth_, &capturedHeight_);
    captured_.assign(static_cast<std::size_t>(capturedWidth_) * static_cast<std::size_t>(capturedHeight_) * 4,
                     0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, captured_.data(),
                             capturedWidth_ * 4) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        captured_.clear();
    }
}

}  // namespace engine
