/*
 * Turns a frame into SDL_Renderer calls. Draw paints the background, has the batcher turn the
 * frame into triangle batches, then sends each batch either to Copy, when it carries a sprite
 * copy, or to Submit, which draws from the batcher's shared vertex and index arrays. Those arrays
 * are read while the batches are drawn, so Build must come first and must not run again until the
 * loop ends.
 */
#include "engine/sdl/SdlFrameDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/sdl/AtlasTextures.h"

namespace engine {
namespace {

// Asks the renderer itself, so a software renderer that was only a fallback is noticed too; a
// failed query counts as not software.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
           std::string_view(info.name) == "software";
}

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlFrameDrawer::SdlFrameDrawer(SDL_Renderer* renderer, AtlasTextures& textures)
    : renderer_(renderer), textures_(textures), batcher_(IsSoftware(renderer)) {}

void SdlFrameDrawer::Draw(const FrameOutput& frame) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Without a camera the frame stays plain black.
    if (!frame.camera) {
        return;
    }
    const CameraView& camera = frame.camera.value();
    const SDL_Rect viewport{static_cast<int>(camera.viewport.x), static_cast<int>(camera.viewport.y),
                            static_cast<int>(camera.viewport.width),
                            static_cast<int>(camera.viewport.height)};
    SDL_SetRenderDrawColor(renderer_, Channel(camera.background.r), Channel(camera.background.g),
                           Channel(camera.background.b), 255);
    SDL_RenderFillRect(renderer_, &viewport);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    batcher_.Build(frame, textures_);
    for (const TriangleBatch& batch : batcher_.batches()) {
        const SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.width, batch.clip.height};
        SDL_RenderSetClipRect(renderer_, &clip);
        if (batch.copy) {
            Copy(batch, *batch.copy);
        } else {
            Submit(batch);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlFrameDrawer::Submit(const TriangleBatch& batch) {
    if (batch.indexCount == 0) {
        return;
    }
    SDL_Texture* texture = AtlasTextures::SdlTextureOf(batch.texture);
    // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
    // state for untextured geometry.
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(batch.blend));
    }
    // The vertex pointer starts at the batch's first vertex, so the 16-bit indices count from
    // there and not from the start of the shared array.
    const BatchVertex* vertices = batcher_.vertices().data() + batch.firstVertex;
    constexpr int kStride = static_cast<int>(sizeof(BatchVertex));
    static_assert(sizeof(SDL_Color) == 4, "vertex colours are four bytes, red first");
    SDL_RenderGeometryRaw(renderer_, texture, &vertices->x, kStride,
                          reinterpret_cast<const SDL_Color*>(vertices->rgba), kStride, &vertices->u, kStride,
                          static_cast<int>(batch.vertexCount), batcher_.indices().data() + batch.firstIndex,
                          static_cast<int>(batch.indexCount), static_cast<int>(sizeof(std::uint16_t)));
}

void SdlFrameDrawer::Copy(const TriangleBatch& batch, const SpriteCopy& copy) {
    SDL_Texture* texture = AtlasTextures::SdlTextureOf(batch.texture);
    const SDL_FRect target{copy.left, copy.top, copy.width, copy.height};
    const SDL_Rect source{copy.sourceX, copy.sourceY, copy.sourceWidth, copy.sourceHeight};
    int flip = SDL_FLIP_NONE;
    if (copy.flipHorizontal) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (copy.flipVertical) {
        flip |= SDL_FLIP_VERTICAL;
    }
    // Tint is state of the texture, not of the call, so it is set for this copy and put back to
    // neutral afterwards; otherwise a later plain copy of the same texture would inherit it.
    SDL_SetTextureColorMod(texture, copy.tint[0], copy.tint[1], copy.tint[2]);
    SDL_SetTextureAlphaMod(texture, copy.tint[3]);
    SDL_SetTextureBlendMode(texture, ToSdl(batch.blend));
    SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

}  // namespace engine
