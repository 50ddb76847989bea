/*
 * Draws a frame through WebGL with one shader program, one vertex buffer and one index buffer.
 * Draw clears the canvas, uploads all of the batcher's geometry at once, then lets Submit issue
 * one draw call for each batch that has indices. The scissor, texture and blend mode last set are
 * remembered in fields, so Submit changes GL state only where a batch differs from the one before.
 * The GL context must be current from construction to destruction.
 */
#include "engine/web/GlFrameDrawer.h"

#include <GLES2/gl2.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/web/GlTextures.h"

namespace engine {

namespace {

// Maps pixels, counted from the top left, to clip space, where y points up. On an 800x600 screen
// (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5).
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

// The texture is multiplied by the vertex colour, so a white texture leaves the plain colour: that
// is how untextured batches share this program.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(picture, vUv) * vColor;
}
)";

// Returns 0 after logging the compiler's message; 0 is never a valid shader name, so callers can
// test for it.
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
    // Locations are fixed before linking, because a binding takes effect only at the next link.
    // Submit and Draw use the same numbers 0, 1 and 2.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "uv");
    glBindAttribLocation(program, 2, "color");
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away together with the program.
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

}  // namespace

// If linking fails, program_ stays 0 and no buffers or textures are made; Draw then only clears
// the canvas to black.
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
    height_ = height;
    // Forgets last frame's rectangle, so that the viewport's is sent to GL again.
    scissor_ = {};
    glViewport(0, 0, width, height);
    // glClear obeys the scissor test. It is off here to blacken the whole canvas, and on for the
    // second clear, which keeps the background colour inside the viewport.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!frame.camera || program_ == 0) {
        return;
    }
    const CameraView& camera = frame.camera.value();
    glEnable(GL_SCISSOR_TEST);
    const Rect& viewport = camera.viewport;
    SetScissor({static_cast<int>(std::floor(viewport.x)), static_cast<int>(std::floor(viewport.y)),
                static_cast<int>(std::ceil(viewport.width)), static_cast<int>(std::ceil(viewport.height))});
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    batcher_.Build(frame, textures_);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glEnable(GL_BLEND);
    // The sampler uniform is never set and so keeps its initial value 0, which is this texture
    // unit.
    glActiveTexture(GL_TEXTURE0);
    // The remembered texture and blend mode are set together with the real GL state. Change one
    // without the other and Submit would skip a call it needs.
    texture_ = white_;
    blend_ = BlendMode::Alpha;
    glBindTexture(GL_TEXTURE_2D, white_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const auto& vertices = batcher_.vertices();
    const auto& indices = batcher_.indices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    for (const TriangleBatch& batch : batcher_.batches()) {
        Submit(batch);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Flips the clip's top-based y: on a canvas 600 high, a clip at y 100 with height 200 starts at
// 600 - 100 - 200 = 300. Needs height_, which Draw sets first.
void GlFrameDrawer::SetScissor(const PixelClip& clip) {
    // WebGL counts rows from the bottom of the canvas.
    const std::array<int, 4> scissor = {clip.x, height_ - clip.y - clip.height, clip.width, clip.height};
    if (scissor != scissor_) {
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        scissor_ = scissor;
    }
}

void GlFrameDrawer::Submit(const TriangleBatch& batch) {
    // Sprite copies are asked for only by renderers that need them; WebGL draws every sprite as triangles.
    if (batch.indexCount == 0) {
        return;
    }
    SetScissor(batch.clip);
    const unsigned texture = batch.texture != 0 ? GlTextures::GlTextureOf(batch.texture) : white_;
    if (texture != texture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        texture_ = texture;
    }
    // Both modes scale the source by its alpha; additive keeps the destination whole. A colour of
    // 0.8 at alpha 0.5 over 0.4 gives 0.6 in alpha mode and 0.8 in additive.
    if (batch.blend != blend_) {
        glBlendFunc(GL_SRC_ALPHA, batch.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        blend_ = batch.blend;
    }
    constexpr auto kStride = static_cast<GLsizei>(sizeof(BatchVertex));
    // Indices count from the batch's first vertex, so the attribute pointers are moved there for
    // each batch. With a buffer bound, these pointers are byte offsets into it.
    const std::size_t first = batch.firstVertex * sizeof(BatchVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(first + offsetof(BatchVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(first + offsetof(BatchVertex, u)));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(first + offsetof(BatchVertex, rgba)));
    // The start is in bytes as well: firstIndex 6 becomes offset 12.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint16_t)));
}

}  // namespace engine
