#include "engine/sdl/SdlFrameDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/PictureStore.h"
#include "engine/sdl/AtlasTextures.h"

namespace engine {

// World units to window pixels for the frame's camera.
struct SdlFrameDrawer::Mapping {
    Rect view;      // world rectangle shown
    Rect viewport;  // window pixels, y down

    SDL_FPoint ToPixels(Vec2 world) const {
        return {viewport.x + (world.x - view.x) / view.width * viewport.width,
                viewport.y + (view.top() - world.y) / view.height * viewport.height};
    }
    SDL_FPoint ViewportToPixels(Vec2 unit) const {
        return {viewport.x + unit.x * viewport.width, viewport.y + (1 - unit.y) * viewport.height};
    }
};

namespace {

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A stand-in colour for art that failed to load: stable per region name, so the layout stays readable.
Color PlaceholderColor(const std::string& name, Color tint) {
    const std::size_t hash = std::hash<std::string>{}(name);
    const Color base{0.35f + static_cast<float>(hash & 0xFF) / 510.0f,
                     0.35f + static_cast<float>((hash >> 8) & 0xFF) / 510.0f,
                     0.35f + static_cast<float>((hash >> 16) & 0xFF) / 510.0f, 1};
    return base * tint;
}

}  // namespace

SdlFrameDrawer::SdlFrameDrawer(SDL_Renderer* renderer, AtlasTextures& textures)
    : renderer_(renderer), textures_(textures) {
    SDL_RendererInfo info{};
    copyUpright_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                   std::string_view(info.name) == "software";
}

void SdlFrameDrawer::Draw(const FrameOutput& frame) {
    pictures_ = frame.pictures;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!frame.camera) {
        return;
    }
    const CameraView& camera = frame.camera.value();
    const Mapping map{camera.view, camera.viewport};
    const SDL_Rect viewport{static_cast<int>(map.viewport.x), static_cast<int>(map.viewport.y),
                            static_cast<int>(map.viewport.width), static_cast<int>(map.viewport.height)};
    const SDL_Color background = ToSdl(camera.background);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &viewport);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (const DrawItem& item : frame.items) {
        SetClip(item.clip, map);
        if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
            DrawSprite(*sprite, map);
        } else {
            DrawLine(std::get<LineDraw>(item.shape), map);
        }
    }
    SetClip(std::nullopt, map);
    for (const ImmediatePrimitive& primitive : frame.immediate) {
        DrawImmediate(primitive, map);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlFrameDrawer::SetClip(const std::optional<Rect>& clip, const Mapping& map) {
    Rect pixels = map.viewport;
    if (clip) {
        const SDL_FPoint topLeft = map.ToPixels({clip->x, clip->top()});
        const SDL_FPoint bottomRight = map.ToPixels({clip->right(), clip->y});
        pixels =
            pixels.Intersect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
    }
    const SDL_Rect rect{static_cast<int>(std::floor(pixels.x)), static_cast<int>(std::floor(pixels.y)),
                        static_cast<int>(std::ceil(pixels.width)),
                        static_cast<int>(std::ceil(pixels.height))};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlFrameDrawer::AddQuad(const Vec2 (&corners)[4], const Color (&colors)[4], const Vec2 (&uv)[4]) {
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{{corners[i].x, corners[i].y}, ToSdl(colors[i]), {uv[i].x, uv[i].y}});
    }
    for (int index : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(base + index);
    }
}

void SdlFrameDrawer::Submit(SDL_Texture* texture, bool additive) {
    if (!vertices_.empty()) {
        const SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        }
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void SdlFrameDrawer::DrawSprite(const SpriteDraw& sprite, const Mapping& map) {
    const bool picture = sprite.atlas == PictureStore::kAtlas;
    const TextureRegion* region = picture ? textures_.FindPicture(sprite.region.str(), pictures_)
                                          : textures_.Find(sprite.atlas, sprite.region);
    if (picture && region == nullptr) {
        return;  // not made yet: nothing to draw
    }
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = map.ToPixels(sprite.corners[static_cast<std::size_t>(i)]);
        corners[i] = {p.x, p.y};
    }
    const Color color =
        region != nullptr ? sprite.color : PlaceholderColor(sprite.region.str(), sprite.color);
    if (copyUpright_ && region != nullptr && CopyUpright(sprite, *region, corners, color)) {
        return;
    }
    const Color colors[4] = {color, color, color, color};
    Vec2 uv[4] = {};
    if (region != nullptr) {
        // v runs upward from the region's bottom edge; texture rows run downward.
        auto at = [&](float u, float v) {
            return Vec2{(static_cast<float>(region->x) + u * static_cast<float>(region->width)) /
                            static_cast<float>(region->textureWidth),
                        (static_cast<float>(region->y) + (1 - v) * static_cast<float>(region->height)) /
                            static_cast<float>(region->textureHeight)};
        };
        uv[0] = at(sprite.u0, sprite.v0);
        uv[1] = at(sprite.u1, sprite.v0);
        uv[2] = at(sprite.u1, sprite.v1);
        uv[3] = at(sprite.u0, sprite.v1);
    }
    AddQuad(corners, colors, uv);
    Submit(region != nullptr ? region->texture : nullptr, sprite.additive);
}

bool SdlFrameDrawer::CopyUpright(const SpriteDraw& sprite, const TextureRegion& region,
                                 const Vec2 (&corners)[4], Color color) {
    // Bottom-left, bottom-right, top-right, top-left: upright when the sides run along the axes.
    constexpr float kSlack = 0.01f;
    const bool upright =
        std::abs(corners[0].y - corners[1].y) < kSlack && std::abs(corners[2].y - corners[3].y) < kSlack &&
        std::abs(corners[0].x - corners[3].x) < kSlack && std::abs(corners[1].x - corners[2].x) < kSlack;
    if (!upright) {
        return false;
    }
    const float left = std::min(corners[0].x, corners[1].x);
    const float top = std::min(corners[0].y, corners[3].y);
    const SDL_FRect target{left, top, std::abs(corners[1].x - corners[0].x),
                           std::abs(corners[0].y - corners[3].y)};
    const auto width = static_cast<float>(region.width);
    const auto height = static_cast<float>(region.height);
    const SDL_Rect source{
        region.x + static_cast<int>(std::lround(std::min(sprite.u0, sprite.u1) * width)),
        region.y + static_cast<int>(std::lround((1 - std::max(sprite.v0, sprite.v1)) * height)),
        static_cast<int>(std::lround(std::abs(sprite.u1 - sprite.u0) * width)),
        static_cast<int>(std::lround(std::abs(sprite.v1 - sprite.v0) * height))};
    int flip = SDL_FLIP_NONE;
    if ((corners[1].x < corners[0].x) != (sprite.u1 < sprite.u0)) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((corners[3].y > corners[0].y) != (sprite.v1 < sprite.v0)) {
        flip |= SDL_FLIP_VERTICAL;
    }
    const SDL_Color tint = ToSdl(color);
    SDL_SetTextureColorMod(region.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(region.texture, tint.a);
    SDL_SetTextureBlendMode(region.texture, sprite.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, region.texture, &source, &target, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(region.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(region.texture, 255);
    return true;
}

void SdlFrameDrawer::DrawLine(const LineDraw& line, const Mapping& map) {
    float total = 0;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        total += std::hypot(line.points[i].x - line.points[i - 1].x, line.points[i].y - line.points[i - 1].y);
    }
    const TextureRegion* region = line.texture.empty() ? nullptr : textures_.FindAnywhere(line.texture);
    float walked = 0;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        const Vec2 a = line.points[i - 1];
        const Vec2 b = line.points[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0) {
            continue;
        }
        const float t0 = total > 0 ? walked / total : 0;
        walked += length;
        const float t1 = total > 0 ? walked / total : 1;
        const Vec2 normal{-(b.y - a.y) / length, (b.x - a.x) / length};
        const float w0 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t0);
        const float w1 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t1);
        const Vec2 world[4] = {a + normal * w0, b + normal * w1, b - normal * w1, a - normal * w0};
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            const SDL_FPoint p = map.ToPixels(world[k]);
            corners[k] = {p.x, p.y};
        }
        const Color c0 = Mix(line.startColor, line.endColor, t0);
        const Color c1 = Mix(line.startColor, line.endColor, t1);
        const Color colors[4] = {c0, c1, c1, c0};
        Vec2 uv[4] = {};
        if (region != nullptr) {
            const float left = static_cast<float>(region->x) / static_cast<float>(region->textureWidth);
            const float right =
                static_cast<float>(region->x + region->width) / static_cast<float>(region->textureWidth);
            const float top = static_cast<float>(region->y) / static_cast<float>(region->textureHeight);
            const float bottom =
                static_cast<float>(region->y + region->height) / static_cast<float>(region->textureHeight);
            uv[0] = {left + (right - left) * t0, top};
            uv[1] = {left + (right - left) * t1, top};
            uv[2] = {left + (right - left) * t1, bottom};
            uv[3] = {left + (right - left) * t0, bottom};
        }
        AddQuad(corners, colors, uv);
    }
    Submit(region != nullptr ? region->texture : nullptr, line.additive);
}

void SdlFrameDrawer::DrawImmediate(const ImmediatePrimitive& primitive, const Mapping& map) {
    const auto& vertices = primitive.vertices;
    auto pixel = [&](const ImmediatePrimitive::Vertex& v) {
        const SDL_FPoint p = primitive.space == ImmediatePrimitive::Space::World
                                 ? map.ToPixels(v.position.xy())
                                 : map.ViewportToPixels(v.position.xy());
        return Vec2{p.x, p.y};
    };
    const Vec2 noUv[4] = {};
    // Lines are drawn two pixels wide, so that they read on high-density screens too.
    auto segment = [&](const ImmediatePrimitive::Vertex& from, const ImmediatePrimitive::Vertex& to) {
        const Vec2 a = pixel(from);
        const Vec2 b = pixel(to);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0) {
            return;
        }
        const Vec2 normal{-(b.y - a.y) / length, (b.x - a.x) / length};
        const Vec2 corners[4] = {a + normal, b + normal, b - normal, a - normal};
        const Color colors[4] = {from.color, to.color, to.color, from.color};
        AddQuad(corners, colors, noUv);
    };
    switch (primitive.mode) {
        case ImmediatePrimitive::Mode::Lines:
            for (std::size_t i = 1; i < vertices.size(); i += 2) {
                segment(vertices[i - 1], vertices[i]);
            }
            break;
        case ImmediatePrimitive::Mode::LineStrip:
            for (std::size_t i = 1; i < vertices.size(); ++i) {
                segment(vertices[i - 1], vertices[i]);
            }
            break;
        case ImmediatePrimitive::Mode::Quads:
            for (std::size_t i = 3; i < vertices.size(); i += 4) {
                const Vec2 corners[4] = {pixel(vertices[i - 3]), pixel(vertices[i - 2]),
                                         pixel(vertices[i - 1]), pixel(vertices[i])};
                const Color colors[4] = {vertices[i - 3].color, vertices[i - 2].color, vertices[i - 1].color,
                                         vertices[i].color};
                AddQuad(corners, colors, noUv);
            }
            break;
        case ImmediatePrimitive::Mode::Triangles:
            for (std::size_t i = 2; i < vertices.size(); i += 3) {
                const int base = static_cast<int>(vertices_.size());
                for (std::size_t k = i - 2; k <= i; ++k) {
                    const Vec2 p = pixel(vertices[k]);
                    vertices_.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(vertices[k].color), {0, 0}});
                }
                for (int index : {0, 1, 2}) {
                    indices_.push_back(base + index);
                }
            }
            break;
    }
    Submit(nullptr, false);
}

}  // namespace engine
