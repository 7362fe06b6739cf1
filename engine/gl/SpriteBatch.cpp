/*
 * Collects textured triangles on the CPU and hands them to OpenGL as indexed draws that share one
 * shader, matrix and texture. Init has to succeed first; Begin then sets the matrix and texture,
 * the shape methods append to one vertex list and one index list, and Flush uploads both, draws
 * them and empties them. DrawPart instead draws indices the caller picks and leaves the lists
 * alone, with uploaded_ telling it whether the vertex buffer still matches the list. Blending and
 * depth state are not touched here, so the caller sets them before anything is flushed.
 */
#include "engine/gl/SpriteBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::gl {
namespace {

// vMode is flat, so a triangle takes the mode of a single vertex and its three vertices should
// agree on it. vShape is interpolated, which gives the fragment stage its own position inside the
// rounded rectangle.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec4 aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
flat out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vMode = aMode;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Modes arrive as floats, so the tests sit halfway between the enum values. A grey Shape vertex
// carries 2 + 4 = 6: it passes the 3.5 test, drops back to 2 and then takes the rounded branch.
// Glyphs use just the texel's alpha, so greying the texel changes nothing for them.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
flat in float vMode;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
  vec4 t = texture(uAtlas, vUv);
  float mode = vMode;
  if (mode > 3.5) {
    mode -= 4.0;
    t.rgb = vec3(dot(t.rgb, vec3(0.2126, 0.7152, 0.0722)));
  }
  if (mode < 0.5) {
    outColor = vColor * t;
  } else if (mode > 1.5) {
    // Rounded rectangle: signed distance to the outline in corner radii, turned into
    // cover over one screen pixel (fwidth knows how many radii a pixel spans).
    vec2 q = abs(vShape.xy) - vShape.zw;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 1.0;
    float cover = clamp(0.5 - d / max(fwidth(d), 1e-5), 0.0, 1.0);
    outColor = vColor * t;
    outColor.a *= cover;
  } else {
    // Distance field: 0.5 is the glyph's edge; smooth over about one screen pixel.
    float w = clamp(fwidth(t.a) * 0.7, 0.004, 0.25);
    float a = smoothstep(0.5 - w, 0.5 + w, t.a);
    outColor = vec4(vColor.rgb, vColor.a * a);
  }
  if (outColor.a <= 0.002) discard;
}
)";

// Clamped before scaling, so 1.5 gives 255 instead of wrapping round; 0.5 gives 127.5, which
// rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }

}  // namespace

// A name of 0 means Init did not get as far as creating that object. The GL context must still be
// current here.
SpriteBatch::~SpriteBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
}

// The shader is built first, so on failure no buffer or vertex array has been created.
bool SpriteBatch::Init(std::string& error) {
  if (!shader_.Build(kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  // The vertex array has to be bound first: it records the element buffer binding, and each
  // attribute pointer below records the vertex buffer bound at that moment.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  const GLsizei stride = sizeof(BatchVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, mode)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, shape)));
  glBindVertexArray(0);
  shader_.Use();
  // The sampler stays on unit 0, the unit that Flush and DrawPart bind the texture to.
  shader_.Set("uAtlas", 0);
  return true;
}

// The shape stays zero here; RoundedRect fills it in afterwards for its own vertices.
BatchVertex SpriteBatch::Vertex(const Vec3& p, const Vec2& uv, const Vec4& color, BatchMode mode) {
  return {p,
          uv,
          {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
          static_cast<float>(mode),
          Vec4(0.0f)};
}

// What is pending belongs to the old matrix and texture, so it must be drawn before they are
// replaced.
void SpriteBatch::Begin(const Mat4& viewProjection, unsigned texture) {
  Flush();
  viewProjection_ = viewProjection;
  texture_ = texture;
}

void SpriteBatch::Quad(const Vec3 c[4], const Vec2& uv0, const Vec2& uv1, const Vec4& color, BatchMode mode) {
  uploaded_ = false;
  // Indices count from the start of the whole batch: with 8 vertices already collected, this quad
  // adds 8, 9, 10 and 8, 10, 11.
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back(Vertex(c[0], uv0, color, mode));
  vertices_.push_back(Vertex(c[1], {uv1.x, uv0.y}, color, mode));
  vertices_.push_back(Vertex(c[2], uv1, color, mode));
  vertices_.push_back(Vertex(c[3], {uv0.x, uv1.y}, color, mode));
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void SpriteBatch::Rect(const Vec2& min, const Vec2& max, const Vec2& uv0, const Vec2& uv1, const Vec4& color,
                       BatchMode mode) {
  const Vec3 c[4] = {{min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}, {min.x, min.y, 0}};
  Quad(c, uv0, uv1, color, mode);
}

void SpriteBatch::RoundedRect(const engine::Rect& full, const engine::Rect& part, float radius, const Vec2& uv0,
                              const Vec2& uv1, const Vec4& color) {
  const Vec2 half = full.GetSize() * 0.5f;
  // Corners cannot be larger than half the shorter side: a 100 by 40 rectangle asked for 30 gets
  // 20. The test below also keeps a zero radius out of the divisions.
  radius = std::min(radius, std::min(half.x, half.y));
  if (radius <= 0.0f) {
    Rect(part.min, part.max, uv0, uv1, color);
    return;
  }
  const size_t first = vertices_.size();
  Rect(part.min, part.max, uv0, uv1, color, BatchMode::Shape);
  const Vec2 centre = full.GetCenter();
  // For that 100 by 40 rectangle with radius 20, inner is (1.5, 0). The middle of its right edge
  // lies at (2.5, 0), and the shader's distance there is 1 - 1 = 0, exactly on the outline.
  const Vec2 inner = (half - Vec2(radius)) / radius;
  // Points are measured from the centre of full, not of part, so a partial fill keeps the whole
  // rectangle's outline. They are stored apart from the position, so moving the vertices later
  // does not disturb the shape.
  for (size_t i = first; i < vertices_.size(); ++i) {
    const Vec2 p = (Vec2(vertices_[i].position) - centre) / radius;
    vertices_[i].shape = Vec4(p, inner);
  }
}

void SpriteBatch::Triangles(const BatchVertex* vertices, size_t count, const uint32_t* indices, size_t indexCount) {
  uploaded_ = false;
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  // The caller's indices start at 0 for its own vertices and are shifted to where those landed in
  // the batch.
  for (size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

// Takes indices into the whole batch, unshifted. Writes through GetVertexData do not reset
// uploaded_, so vertices must be moved before the first DrawPart that follows their collection.
void SpriteBatch::DrawPart(const uint32_t* indices, size_t count) {
  if (count == 0 || vertices_.empty()) return;
  shader_.Use();
  shader_.Set("uViewProjection", viewProjection_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  if (!uploaded_) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    uploaded_ = true;
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)), indices, GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
}

void SpriteBatch::Flush() {
  // Vertices without indices cannot be drawn, but they must still go, or they would linger in the
  // next batch.
  if (indices_.empty()) {
    vertices_.clear();
    uploaded_ = false;
    return;
  }
  shader_.Use();
  shader_.Set("uViewProjection", viewProjection_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphan the old storage so the driver need not wait for the previous draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
                  vertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
  // The buffer still holds the batch just drawn, so the next one has to be uploaded afresh.
  uploaded_ = false;
}

}  // namespace engine::gl
