#include "engine/web/GlFrameDrawer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/PictureStore.h"
#include "engine/web/GlTextures.h"

namespace engine {

// World units to canvas pixels for the frame's camera.
struct GlFrameDrawer::Mapping {
    Rect view;      // world rectangle shown
    Rect viewport;  // canvas pixels, y down

    Vec2 ToPixels(Vec2 world) const {
        return {viewport.x + (world.x - view.x) / view.width * viewport.width,
                viewport.y + (view.top() - world.y) / view.height * viewport.height};
    }
    Vec2 ViewportToPixels(Vec2 unit) const {
        return {viewport.x + unit.x * viewport.width, viewport.y + (1 - unit.y) * viewport.height};
    }
};

namespace {

// Quads per draw call: their vertices stay within the reach of 16-bit indices.
constexpr std::size_t kMostVertices = 65536 - 4;

constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 screen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(picture, vUv) * vColor;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("WebGL refused a shader: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glBindAttribLocation(program, 2, "color");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        Log::Error("WebGL refused to link the shaders");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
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

GlFrameDrawer::GlFrameDrawer(GlTextures& textures) : textures_(textures) {
    program_ = Link();
    if (program_ == 0) {
        return;
    }
    screenUniform_ = glGetUniformLocation(program_, "screen");
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

GlFrameDrawer::~GlFrameDrawer() {
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
}

void GlFrameDrawer::Draw(const FrameOutput& frame, int width, int height) {
    pictures_ = frame.pictures;
    height_ = height;
    scissor_ = {};
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!frame.camera || program_ == 0) {
        return;
    }
    const CameraView& camera = frame.camera.value();
    const Mapping map{camera.view, camera.viewport};
    glEnable(GL_SCISSOR_TEST);
    SetClip(std::nullopt, map);
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    texture_ = white_;
    additive_ = false;
    glBindTexture(GL_TEXTURE_2D, white_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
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
    Send();
    glDisable(GL_SCISSOR_TEST);
}

void GlFrameDrawer::SetClip(const std::optional<Rect>& clip, const Mapping& map) {
    Rect pixels = map.viewport;
    if (clip) {
        const Vec2 topLeft = map.ToPixels({clip->x, clip->top()});
        const Vec2 bottomRight = map.ToPixels({clip->right(), clip->y});
        pixels =
            pixels.Intersect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
    }
    const int x = static_cast<int>(std::floor(pixels.x));
    const int y = static_cast<int>(std::floor(pixels.y));
    const int width = static_cast<int>(std::ceil(pixels.width));
    const int height = static_cast<int>(std::ceil(pixels.height));
    // WebGL counts rows from the bottom of the canvas.
    const std::array<int, 4> scissor = {x, height_ - y - height, width, height};
    if (scissor != scissor_) {
        Send();
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        scissor_ = scissor;
    }
}

void GlFrameDrawer::Use(unsigned texture, bool additive) {
    if (texture == 0) {
        texture = white_;
    }
    if (texture == texture_ && additive == additive_) {
        return;
    }
    Send();
    if (texture != texture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        texture_ = texture;
    }
    if (additive != additive_) {
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        additive_ = additive;
    }
}

void GlFrameDrawer::AddVertex(Vec2 position, Color color, Vec2 uv) {
    vertices_.push_back(Vertex{position.x,
                               position.y,
                               uv.x,
                               uv.y,
                               {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}});
}

void GlFrameDrawer::AddQuad(const Vec2 (&corners)[4], const Color (&colors)[4], const Vec2 (&uv)[4]) {
    if (vertices_.size() + 4 > kMostVertices) {
        Send();
    }
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        AddVertex(corners[i], colors[i], uv[i]);
    }
    for (int index : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(static_cast<std::uint16_t>(base + index));
    }
}

void GlFrameDrawer::Send() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    vertices_.clear();
    indices_.clear();
}

void GlFrameDrawer::DrawSprite(const SpriteDraw& sprite, const Mapping& map) {
    const bool picture = sprite.atlas == PictureStore::kAtlas;
    const GlRegion* region = picture ? textures_.FindPicture(sprite.region.str(), pictures_)
                                     : textures_.Find(sprite.atlas.str(), sprite.region.str());
    if (picture && region == nullptr) {
        return;  // not made yet: nothing to draw
    }
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = map.ToPixels(sprite.corners[static_cast<std::size_t>(i)]);
    }
    const Color color =
        region != nullptr ? sprite.color : PlaceholderColor(sprite.region.str(), sprite.color);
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
    Use(region != nullptr ? region->texture : 0, sprite.additive);
    AddQuad(corners, colors, uv);
}

void GlFrameDrawer::DrawLine(const LineDraw& line, const Mapping& map) {
    float total = 0;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        total += std::hypot(line.points[i].x - line.points[i - 1].x, line.points[i].y - line.points[i - 1].y);
    }
    const GlRegion* region = line.texture.empty() ? nullptr : textures_.FindAnywhere(line.texture.str());
    Use(region != nullptr ? region->texture : 0, line.additive);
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
            corners[k] = map.ToPixels(world[k]);
        }
        const Color c0 = Mix(line.startColor, line.endColor, t0);
        const Color c1 = Mix(line.startColor, line.endColor, t1);
        const Color colors[4] = {c0, c1, c1, c0};
        Vec2 uv[4] = {};
        if (region != nullptr) {
            const auto textureWidth = static_cast<float>(region->textureWidth);
            const auto textureHeight = static_cast<float>(region->textureHeight);
            const float left = static_cast<float>(region->x) / textureWidth;
            const float right = static_cast<float>(region->x + region->width) / textureWidth;
            const float top = static_cast<float>(region->y) / textureHeight;
            const float bottom = static_cast<float>(region->y + region->height) / textureHeight;
            uv[0] = {left + (right - left) * t0, top};
            uv[1] = {left + (right - left) * t1, top};
            uv[2] = {left + (right - left) * t1, bottom};
            uv[3] = {left + (right - left) * t0, bottom};
        }
        AddQuad(corners, colors, uv);
    }
}

void GlFrameDrawer::DrawImmediate(const ImmediatePrimitive& primitive, const Mapping& map) {
    Use(0, false);
    const auto& vertices = primitive.vertices;
    auto pixel = [&](const ImmediatePrimitive::Vertex& v) {
        return primitive.space == ImmediatePrimitive::Space::World ? map.ToPixels(v.position.xy())
                                                                   : map.ViewportToPixels(v.position.xy());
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
                if (vertices_.size() + 3 > kMostVertices) {
                    Send();
                }
                const auto base = static_cast<std::uint16_t>(vertices_.size());
                for (std::size_t k = i - 2; k <= i; ++k) {
                    AddVertex(pixel(vertices[k]), vertices[k].color, {0, 0});
                }
                for (int index : {0, 1, 2}) {
                    indices_.push_back(static_cast<std::uint16_t>(base + index));
                }
            }
            break;
    }
}

}  // namespace engine
