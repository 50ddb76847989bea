// The yardstick of the game's start-up: a bare SDL2 program that opens the same kind of window and
// renderer the game's desktop backend does (same hints, flags and renderer choice, vsync asked for and
// 60 frames a second kept where it is not in effect), presents one cleared frame, runs the rest of its
// frames and exits. It loads nothing. With TWINPAWS_EXEC_NS set it reports its first present as the game
// does; otherwise it prints nothing. With --textured it also draws, every frame, one small texture as the
// game draws its pictures (blended, filtered, as triangles): what the least textured drawing costs a
// renderer that builds its shaders on first use.
//
//   bare_window [--frames N] [--size WxH] [--textured]     (defaults: 60 frames, 480x800, cleared only)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/sdl/FirstPresentStamp.h"

namespace {

struct Options {
    int frames = 60;
    int width = 480;
    int height = 800;
    bool textured = false;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (std::strcmp(option, "--textured") == 0) {
            options.textured = true;
        } else if (std::strcmp(option, "--frames") == 0 && std::sscanf(value, "%d", &options.frames) == 1) {
            ++i;
        } else if (std::strcmp(option, "--size") == 0 &&
                   std::sscanf(value, "%dx%d", &options.width, &options.height) == 2) {
            ++i;
        } else {
            return false;
        }
    }
    return options.frames > 0 && options.width > 0 && options.height > 0;
}

constexpr int kTextureSide = 64;

// A small blended texture of a gradient, in the pixel format the game's atlases use.
SDL_Texture* MakeTexture(SDL_Renderer* renderer) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             kTextureSide, kTextureSide);
    if (texture == nullptr) {
        return nullptr;
    }
    std::vector<Uint8> pixels;
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            pixels.insert(pixels.end(), {static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4), 128, 200});
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kTextureSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The texture on two triangles, scaled up, so that it is filtered.
void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture) {
    constexpr float kSide = 200;
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex corners[4] = {{{20, 20}, white, {0, 0}},
                                   {{20 + kSide, 20}, white, {1, 0}},
                                   {{20 + kSide, 20 + kSide}, white, {1, 1}},
                                   {{20, 20 + kSide}, white, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, corners, 4, indices, 6);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bare_window [--frames N] [--size WxH] [--textured]\n");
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
    SDL_Texture* texture = options.textured ? MakeTexture(renderer) : nullptr;
    constexpr Uint32 kFrameMilliseconds = 1000 / 60;
    for (int frame = 0; frame < options.frames; ++frame) {
        const Uint32 startedAt = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (texture != nullptr) {
            DrawTexture(renderer, texture);
        }
        SDL_RenderPresent(renderer);
        stamp.Presented();
        const Uint32 spent = SDL_GetTicks() - startedAt;
        if (!vsync && spent < kFrameMilliseconds) {
            SDL_Delay(kFrameMilliseconds - spent);
        }
    }
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
