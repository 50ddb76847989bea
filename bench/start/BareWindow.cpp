// The yardstick of the game's start-up: a bare SDL2 program that opens the same kind of window and
// renderer the game's desktop backend does (same hints, flags and renderer choice, vsync asked for and
// 60 frames a second kept where it is not in effect), presents one cleared frame, runs the rest of its
// frames and exits. It loads nothing. With TWINPAWS_EXEC_NS set it reports its first present as the game
// does; otherwise it prints nothing.
//
//   bare_window [--frames N] [--size WxH]     (defaults: 60 frames, 480x800)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/sdl/FirstPresentStamp.h"

namespace {

struct Options {
    int frames = 60;
    int width = 480;
    int height = 800;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0 && std::sscanf(argv[i + 1], "%d", &options.frames) == 1) {
            continue;
        }
        if (std::strcmp(argv[i], "--size") == 0 &&
            std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) == 2) {
            continue;
        }
        return false;
    }
    return argc % 2 == 1 && options.frames > 0 && options.width > 0 && options.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bare_window [--frames N] [--size WxH]\n");
        return 2;
    }
    engine::FirstPresentStamp stamp;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") == nullptr ? "x11" : nullptr);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Twin Paws", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window != nullptr
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (window != nullptr && renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    constexpr Uint32 kFrameMilliseconds = 1000 / 60;
    for (int frame = 0; frame < options.frames; ++frame) {
        const Uint32 startedAt = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        stamp.Presented();
        const Uint32 spent = SDL_GetTicks() - startedAt;
        if (!vsync && spent < kFrameMilliseconds) {
            SDL_Delay(kFrameMilliseconds - spent);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
