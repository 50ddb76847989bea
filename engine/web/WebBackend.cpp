/*
 * Connects the page to the scene: browser events go in, pictures and sounds come out. Create makes
 * the WebGL context first, then the textures, the drawer and the audio that the frames use, and
 * registers the callbacks last. Those callbacks only queue pointer events and keys or store the
 * visibility and focus flags. BeginFrame applies all of this to the scene at one point, after
 * bringing the canvas to the page's size, and EndFrame draws the result and plays its sounds.
 */
#include "engine/web/WebBackend.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/input/KeyQueue.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/web/BrowserPage.h"
#include "engine/web/GlFrameDrawer.h"
#include "engine/web/GlTextures.h"
#include "engine/web/OpenAlAudio.h"

namespace engine {
namespace {

// The game's key of a key the page reports (the event's key value); nothing for the keys the game does
// not answer.
std::optional<Key> GameKey(std::string_view key) {
    struct Named {
        std::string_view name;
        Key key;
    };
    static constexpr Named kKeys[] = {{"Escape", Key::Escape},
                                      {"Enter", Key::Enter},
                                      {"ArrowLeft", Key::Left},
                                      {"ArrowRight", Key::Right},
                                      {"ArrowUp", Key::Up},
                                      {"ArrowDown", Key::Down},
                                      {"p", Key::P},
                                      {"h", Key::H},
                                      {"r", Key::R},
                                      {"m", Key::M},
                                      {"s", Key::S},
                                      {"x", Key::X}};
    for (const Named& named : kKeys) {
        // Letters match in either case, so Shift or Caps Lock does not disable them: both "p" and
        // "P" give Key::P. Longer names must match exactly.
        if (named.name.size() == 1 ? EqualsIgnoringCase(key, named.name) : key == named.name) {
            return named.key;
        }
    }
    return std::nullopt;
}

// The cursor keys repeat while held; every other key acts once a press.
bool Repeats(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

// The user data is the address of the flag itself, not of the backend.
int OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* hidden) {
    *static_cast<bool*>(hidden) = event->hidden != 0;
    return 0;
}

// Serves both focus and blur; the event type alone decides the flag.
int OnFocus(int type, const EmscriptenFocusEvent*, void* focused) {
    *static_cast<bool*>(focused) = type == EMSCRIPTEN_EVENT_FOCUS;
    return 0;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(const AtlasCatalog& catalog) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Without an alpha channel the canvas is opaque, so the page behind it never shows through,
    // whatever alpha the drawing leaves.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("this browser gives the page no WebGL: the game cannot draw");
        return nullptr;
    }
    std::unique_ptr<WebBackend> backend(new WebBackend());
    backend->context_ = context;
    backend->textures_ = std::make_unique<GlTextures>(catalog);
    backend->drawer_ = std::make_unique<GlFrameDrawer>(*backend->textures_);
    // Returning here destroys the half-built backend; its destructor copes, as resetting the still
    // empty audio_ does nothing. Audio is opened only after this check, so a page that cannot draw
    // opens no device.
    if (!backend->drawer_->ready()) {
        return nullptr;
    }
    backend->audio_ = std::make_unique<OpenAlAudio>([&catalog](const std::string& clip) {
        const auto file = catalog.SoundFile(clip);
        return file ? catalog.folder() + "/" + *file : std::string();
    });
    // The callbacks keep this raw pointer. It stays valid when the unique_ptr is moved, because
    // the object itself stays where it is, and the destructor removes the listeners.
    WebBackend* self = backend.get();
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, OnMouse);
    // Up and move on the whole page, so a press that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(&self->hidden_, EM_TRUE, OnVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &self->focused_, EM_TRUE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &self->focused_, EM_TRUE, OnFocus);
    // The callback reports only changes, so a page that starts out hidden has to be asked for its
    // state once.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        self->hidden_ = visibility.hidden != 0;
    }
    // Sets the pixel ratio before the first frame, so that events arriving earlier are already
    // scaled correctly.
    self->FollowPageSize();
    Log::Info("browser: WebGL canvas " + std::to_string(self->width_) + "x" + std::to_string(self->height_));
    return backend;
}

// Listeners go first, so no callback can reach a dying object; the call removes every listener
// registered through this Emscripten API, not just this backend's. The drawer goes before the
// textures it refers to, and the context last, because deleting textures needs it.
WebBackend::~WebBackend() {
    emscripten_html5_remove_all_event_listeners();
    audio_.reset();
    drawer_.reset();
    textures_.reset();
    emscripten_webgl_destroy_context(context_);
}

// The canvas's pixels follow its size on the page times the device's pixel ratio.
void WebBackend::FollowPageSize() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    pixelsPerCss_ = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // A width of 400.5 at a ratio of 1.5 is 600.75 and becomes 601 pixels. The lower bound of 1
    // keeps the size valid while the element has no extent on the page.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelsPerCss_)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelsPerCss_)));
    // Setting a canvas's size clears it and reallocates its drawing buffer even when the size is
    // unchanged, so it is done only for a real change.
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(kCanvas, width, height);
        width_ = width;
        height_ = height;
    }
}

// Converts to canvas pixels with the ratio of the last FollowPageSize: at a ratio of 2, a press at
// 100, 50 is queued as 200, 100.
void WebBackend::AddPointer(PointerEvent::Type type, long cssX, long cssY) {
    pointer_.push_back({type, static_cast<float>(static_cast<double>(cssX) * pixelsPerCss_),
                        static_cast<float>(static_cast<double>(cssY) * pixelsPerCss_)});
}

int WebBackend::OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* backend = static_cast<WebBackend*>(data);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        backend->AddPointer(PointerEvent::Type::Move, event->targetX, event->targetY);
        return 0;
    }
    // Only the main button presses and releases; moves are queued above whichever button is held.
    if (event->button != 0) {
        return 0;
    }
    backend->AddPointer(
        type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
        event->targetX, event->targetY);
    // A nonzero result cancels the browser's default action, here for presses of the main button
    // on the canvas.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? 1 : 0;
}

// One finger is the pointer: the first to touch the canvas, until it lifts. Every touch on the canvas
// is kept from the page, so it never scrolls or zooms under play.
int WebBackend::OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* backend = static_cast<WebBackend*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that did nothing in this event; only the changed ones
        // matter.
        if (touch.isChanged == 0) {
            continue;
        }
        // With finger 0 down, finger 1 is ignored. Once 0 lifts, the moves of 1 still count for
        // nothing, as an empty finger_ equals no identifier; the next finger to touch down becomes
        // the pointer.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !backend->finger_) {
            backend->finger_ = touch.identifier;
            backend->AddPointer(PointerEvent::Type::Down, touch.targetX, touch.targetY);
        } else if (backend->finger_ == touch.identifier && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            backend->AddPointer(PointerEvent::Type::Move, touch.targetX, touch.targetY);
        } else if (backend->finger_ == touch.identifier &&
                   (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)) {
            backend->AddPointer(PointerEvent::Type::Up, touch.targetX, touch.targetY);
            backend->finger_.reset();
        }
    }
    // Cancelling the default also stops the browser from following a tap with imitated mouse
    // events, which would press a second time through OnMouse.
    return 1;
}

int WebBackend::OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
    const std::optional<Key> key = GameKey(event->key);
    if (!key) {
        return 0;
    }
    // Holding Enter queues it once, while holding the left arrow queues one key per repeat.
    // Ignored repeats still return 1 below, so the browser does not act on them either.
    if (event->repeat == 0 || Repeats(*key)) {
        static_cast<WebBackend*>(data)->keys_.push_back(*key);
    }
    return 1;
}

bool WebBackend::BeginFrame(Scene& scene) {
    FollowPageSize();
    scene.SetScreenSize(width_, height_);
    AppLifecycle& lifecycle = scene.lifecycle();
    // Only a difference from the scene's state is passed on, so a page hidden and shown again
    // between two frames causes no call.
    if (lifecycle.minimised() != hidden_) {
        lifecycle.SetMinimised(hidden_);
    }
    if (lifecycle.focused() != focused_) {
        lifecycle.SetFocused(focused_);
    }
    // Pointer events and keys each keep their own order, but all pointer events go in before the
    // keys, whichever came first. Both queues are emptied so that nothing is delivered twice.
    for (const PointerEvent& event : pointer_) {
        scene.pointer().Push(event);
    }
    pointer_.clear();
    for (const Key key : keys_) {
        scene.keys().Push(key);
    }
    keys_.clear();
    return !lifecycle.quitRequested();
}

void WebBackend::EndFrame(Scene& scene) {
    if (!drawingHeld_) {
        drawer_->Draw(scene.frame(), width_, height_);
    }
    // Runs even while drawing is held, so the sounds of frames that are stepped but not drawn are
    // still played.
    audio_->Execute(scene.audio().TakeCommands());
}

bool WebBackend::OpenUrl(const std::string& url) {
    return BrowserPage::OpenInNewTab(url);
}

bool WebBackend::SetClipboardText(const std::string& text) {
    return BrowserPage::CopyText(text);
}

}  // namespace engine
