/*
 * Collects mesh instances for a frame and draws them with OpenGL in separate passes: shadow
 * casters, opaque surfaces, water and transparent surfaces. Begin stores the camera, light and
 * shadow map and empties the lists of visible things; the Add methods then queue items, and each
 * Flush method sets its GL state, draws its own list and clears it. Opaque, transparent and caster
 * items share one path that streams their instance data into a single buffer and merges neighbours
 * with the same submesh into one draw. Queued items hold plain pointers to their GPU meshes, so
 * those must stay alive and in place until the matching flush.
 */
#include "engine/gl/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace engine::gl {
namespace {

// Light is worked out per vertex and held flat over each triangle; the mesh buffers
// put each face's normal on its last corner (FlatShading.h), so this is exact flat
// shading, and the software rasteriser has one varying to set up instead of several.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;  // 2..5
layout(location = 6) in vec4 iColor;  // alpha above 1 marks an unlit surface (alpha - 2)
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunLight;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
flat out vec3 vAmbient;  // albedo times sky light (or the unlit colour)
flat out vec3 vSun;      // albedo times direct sun, before shadow
flat out float vAlpha;
out vec3 vFromCamera;    // for the haze; linear over a triangle, unlike its length
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  // For a rotation times a scale the normal matrix is M * S^-2, with S the column lengths.
  mat3 m = mat3(iModel);
  vec3 inverseScale2 = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal * inverseScale2));
  bool unlit = iColor.a > 1.5;
  vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
  vAmbient = unlit ? iColor.rgb : iColor.rgb * ambient;
  vSun = unlit ? vec3(0.0) : iColor.rgb * uSunLight * max(dot(n, uSunDirection), 0.0);
  vAlpha = unlit ? iColor.a - 2.0 : iColor.a;
  // Unlit surfaces (marks, glows) stay clear: pushed far out of the haze.
  vFromCamera = unlit ? vec3(1e6) : world.xyz - uCameraPosition;
#ifdef SHADOWS
  vec4 s = uShadowMatrix * world;
  vShadow = s.xyz / s.w * 0.5 + 0.5;
#endif
}
)";

// Ambient light is always added in full; shadow only takes away sun. At strength 0.62 a fully
// shadowed face keeps 38% of it. Haze eases in and out between start and end: with start 40 and
// end 90, a distance of 65 gives haze 0.5 and a blend of half of uFog.z. Unlit vertices carry 1e6
// as their offset, which the 1e5 test recognises and leaves without haze.
constexpr const char* kFragment = R"(
flat in vec3 vAmbient;
flat in vec3 vSun;
flat in float vAlpha;
#ifndef NO_HAZE
in vec3 vFromCamera;
uniform vec3 uFog;  // start, 1 / (end - start), most
uniform vec3 uFogColor;
#endif
out vec4 outColor;
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
void main() {
  vec3 color = vAmbient;
#ifdef SHADOWS
  // One comparison tap with linear filtering: the GL blends the 2 x 2 texels around
  // it, which softens the edge over a texel. More taps cost the software rasteriser
  // about 5 ms each at 1280 x 720.
  vec3 s = vShadow - vec3(0.0, 0.0, 0.0015);
  // Faces turned from the sun have no sun light to shade: no tap there.
  float lit = s.z >= 1.0 || vSun == vec3(0.0) ? 1.0 : texture(uShadowMap, s);
  color += vSun * (1.0 - uShadowStrength * (1.0 - lit));
#else
  color += vSun;
#endif
#ifndef NO_HAZE
  float haze = clamp((length(vFromCamera) - uFog.x) * uFog.y, 0.0, 1.0);
  if (vFromCamera.x < 1e5) color = mix(color, uFogColor, uFog.z * haze * haze * (3.0 - 2.0 * haze));
#endif
  outColor = vec4(color, vAlpha);
}
)";

// Depth only, from the sun.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";
// Nothing to output: the depth test writes the depth by itself.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Water, per pixel: two crossing ripples tilt the normal (sun, sky and a glint off
// them), the band is the signed distance to the coast's rounded rectangle, and a
// faint foam line runs out from the coast. A few sines a pixel: cheap enough for the
// software rasteriser over a screen of sea.
constexpr const char* kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";
// The distance d is negative inside the coast and grows outward. With half size 10, corner radius
// 2 and a point at x = 15 from the centre, q.x is 15 - 8 = 7 and d is 7 - 2 = 5; a band 10 wide
// then gives t = 0.5 and band = 0.5. A half size x of zero turns band and foam off. Foam is scaled
// by band squared, so it fades out before the band does.
constexpr const char* kWaterFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunLight;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform vec3 uColor;
uniform vec3 uBandColor;
uniform vec4 uCoast;       // centre x, z, half size x, z
uniform vec4 uCoastShape;  // corner radius, 1 / band width, wave strength, time
out vec4 outColor;
void main() {
  vec2 p = vWorld.xz;
  float time = uCoastShape.w;
  const vec2 k1 = vec2(0.29, 0.17), k2 = vec2(-0.12, 0.35);
  float w1 = cos(dot(p, k1) + time * 0.9), w2 = cos(dot(p, k2) + time * 1.3);
  vec2 slope = (w1 * k1 + w2 * k2) * (0.55 * uCoastShape.z);
  vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
  float band = 0.0, foam = 0.0;
  if (uCoast.z > 0.0) {
    vec2 q = abs(p - uCoast.xy) - (uCoast.zw - uCoastShape.x);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uCoastShape.x;
    float t = clamp(d * uCoastShape.y, 0.0, 1.0);
    band = 1.0 - t * t * (3.0 - 2.0 * t);
    foam = smoothstep(0.6, 1.0, sin(d * 1.1 - time * 1.2)) * band * band * 0.22;
  }
  vec3 albedo = mix(uColor, uBandColor, band);
  vec3 color = albedo * mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
  color += albedo * uSunLight * max(dot(n, uSunDirection), 0.0);
  vec3 fromCamera = vWorld - uCameraPosition;
  vec3 toEye = -normalize(fromCamera);
  // A glint, to the 16th power by squaring (cheaper than pow in software).
  float glint = max(dot(reflect(-uSunDirection, n), toEye), 0.0);
  glint *= glint;
  glint *= glint;
  glint *= glint;
  glint *= glint;
  color += uSunLight * glint * 0.3 + vec3(foam);
  float haze = clamp((length(fromCamera) - uFog.x) * uFog.y, 0.0, 1.0);
  color = mix(color, uFogColor, uFog.z * haze * haze * (3.0 - 2.0 * haze));
  outColor = vec4(color, 1.0);
}
)";

// GLSL wants #version ahead of everything but comments and blank space, so it is put on here,
// before the defines. That is why kVertex and kFragment have no such line, while the depth and
// water sources bring their own.
std::string Variant(const char* source, bool shadows, bool haze = true) {
  return std::string("#version 330 core\n") + (shadows ? "#define SHADOWS 1\n" : "") +
         (haze ? "" : "#define NO_HAZE 1\n") + source;
}

}  // namespace

// Needs the GL context that made the buffer to be current still.
MeshPass::~MeshPass() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// Needs a current GL context. Stops at the first program that fails to build, with `error` passed
// to that build, and makes the instance buffer only after all six have succeeded.
bool MeshPass::Init(std::string& error) {
  if (!shader_.Build(Variant(kVertex, false), Variant(kFragment, false), error)) return false;
  if (!shadowedShader_.Build(Variant(kVertex, true), Variant(kFragment, true), error)) return false;
  // Only the fragment side drops the haze; the vertex source is the same as in the hazy pair.
  if (!hazelessShader_.Build(Variant(kVertex, false), Variant(kFragment, false, false), error)) return false;
  if (!hazelessShadowedShader_.Build(Variant(kVertex, true), Variant(kFragment, true, false), error)) return false;
  if (!depthShader_.Build(kDepthVertex, kDepthFragment, error)) return false;
  if (!waterShader_.Build(kWaterVertex, kWaterFragment, error)) return false;
  glGenBuffers(1, &instanceBuffer_);
  return true;
}

// Call before the Add methods: Add measures depth from the camera position stored here. Casters
// are not cleared, so those queued before Begin are kept.
void MeshPass::Begin(const Mat4& view, const Mat4& projection, const Vec3& cameraPosition, const Lighting& lighting,
                     const ShadowInput* shadow) {
  viewProjection_ = projection * view;
  // A null shadow or a texture of 0 means no shadows for this frame; shadow_ then keeps old
  // values, so it may be read only while shadowed_ is true.
  shadowed_ = shadow && shadow->texture != 0;
  if (shadowed_) shadow_ = *shadow;
  cameraPosition_ = cameraPosition;
  lighting_ = lighting;
  opaque_.clear();
  transparent_.clear();
  water_.clear();
}

// An invalid submesh index, an empty range or a fully transparent colour is dropped without a
// word, so callers need not check first.
void MeshPass::Add(const GpuMesh& mesh, int submesh, const Mat4& model, const Vec4& color, bool unlit) {
  if (submesh < 0 || submesh >= static_cast<int>(mesh.submeshes.size()) || mesh.submeshes[submesh].count == 0) return;
  if (color.a <= 0.0f) return;
  Item item{&mesh, submesh, 0.0f, {}};
  std::memcpy(item.instance.model, glm::value_ptr(model), sizeof item.instance.model);
  std::memcpy(item.instance.color, glm::value_ptr(color), sizeof item.instance.color);
  // Packs the unlit flag into alpha, which spares another attribute: an unlit 0.5 is sent as 2.5,
  // and the vertex shader sees more than 1.5 and takes 2 off again. The clamp keeps the sent value
  // between 2 and 3.
  if (unlit) item.instance.color[3] = math::Clamp01(color.a) + 2.0f;
  if (color.a < 0.999f) {
    // The centre of the bounds stands for the whole submesh when sorting. The squared distance
    // orders items just as the distance would, without a root.
    Vec3 c = Vec3(model * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
    item.depth = glm::dot(c - cameraPosition_, c - cameraPosition_);
    transparent_.push_back(item);
  } else {
    opaque_.push_back(item);
  }
}

// Expects items already in drawing order and keeps it, because it merges only neighbours. Shared
// by the opaque, transparent and caster passes, each of which sets shader and state beforehand.
void MeshPass::DrawRuns(std::vector<Item>& items) {
  if (items.empty()) return;
  upload_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) upload_[i] = items[i].instance;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = upload_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    // Grows to at least double, so a slowly rising count doesn't resize each time: 8,000 bytes
    // with 9,000 needed becomes 16,000.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Passing null asks for fresh storage of the same size, so the driver needn't wait for earlier
    // draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

  // Consecutive items of the same submesh become one instanced draw.
  for (size_t start = 0; start < items.size();) {
    size_t end = start + 1;
    while (end < items.size() && items[end].mesh == items[start].mesh && items[end].submesh == items[start].submesh)
      ++end;
    const GpuMesh& m = *items[start].mesh;
    glBindVertexArray(m.vao);
    // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at the time, so
    // the instance buffer has to be bound here.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(Instance);
    // Each run starts at its own byte offset in the buffer. Moving the attribute pointers does the
    // work of a base instance, which core GL has only from 4.2.
    const size_t base = start * sizeof(Instance);
    // A mat4 attribute takes four locations, one per column of four floats, so column c starts 16
    // * c bytes into the model. They are enabled for each run because FlushWater switches
    // locations 2 to 6 off in the mesh's vertex array.
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(2 + c);
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
      // A divisor of 1 steps the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(2 + c, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    const GpuMesh::Range& r = m.submeshes[items[start].submesh];
    // The start is given in bytes, not indices: first = 36 means offset 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(end - start));
    ++drawCalls_;
    instances_ += end - start;
    start = end;
  }
  glBindVertexArray(0);
}

// Picks by haze and shadow from the state Begin stored. The fogMax test has to match the one in
// UseLit, which sets the fog uniforms only when fogMax is above 0.
Shader& MeshPass::LitShader() {
  // Without haze (no sky behind the camera) the pixels need no distance: a software
  // rasteriser then shades a screen of ground in half the time, to the same colours.
  if (lighting_.fogMax <= 0.0f) return shadowed_ ? hazelessShadowedShader_ : hazelessShader_;
  return shadowed_ ? shadowedShader_ : shader_;
}

// Makes the shader current and gives it the frame's camera and light, so it must come before a
// pass sets uniforms of its own or draws. Also used for the water shader.
void MeshPass::UseLit(Shader& shader) {
  shader.Use();
  shader.Set("uViewProjection", viewProjection_);
  shader.Set("uCameraPosition", cameraPosition_);
  // The shaders use the dot product with this as a cosine, so it must have length 1.
  shader.Set("uSunDirection", math::Normalize(lighting_.sunDirection));
  shader.Set("uSunLight", lighting_.sunColor * lighting_.sunIntensity);
  shader.Set("uSkyLight", lighting_.skyColor * lighting_.ambientIntensity);
  shader.Set("uGroundLight", lighting_.groundColor * lighting_.ambientIntensity);
  // The floor keeps 1 / span finite when the fog's end is at or before its start; the haze then
  // rises almost as a step.
  const float span = std::max(lighting_.fogEnd - lighting_.fogStart, 1e-3f);
  if (lighting_.fogMax > 0.0f) {
    shader.Set("uFog", Vec3(lighting_.fogStart, 1.0f / span, math::Clamp01(lighting_.fogMax)));
    shader.Set("uFogColor", lighting_.fogColor);
  }
  if (shadowed_) {
    // World to the map's texture space happens in the shader (clip * 0.5 + 0.5).
    shader.Set("uShadowMatrix", shadow_.viewProjection);
    // The sampler reads texture unit 0, the one bound just below; the two must agree. It is a
    // sampler2DShadow, so the texture needs depth comparison switched on.
    shader.Set("uShadowMap", 0);
    shader.Set("uShadowStrength", 0.62f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture);
  }
}

void MeshPass::FlushOpaque() {
  UseLit(LitShader());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces turn clockwise on screen: the camera's view mirrors its +Z.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Each triangle's colour comes from its last corner (see FlatShading.h).
  glProvokingVertex(GL_LAST_VERTEX_CONVENTION);
  // Brings equal mesh and submesh pairs together, so DrawRuns can make one instanced draw of them.
  // Overlap doesn't matter to the order, as the depth test settles it. Being stable, the sort
  // keeps equal items in the order they were added.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.submesh < b.submesh;
  });
  DrawRuns(opaque_);
  // Leaves culling off and the winding at GL's default for whatever draws next.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  opaque_.clear();
}

void MeshPass::FlushTransparent() {
  // Returns before touching any GL state when there is nothing to draw.
  if (transparent_.empty()) return;
  UseLit(LitShader());
  // Transparent parts: far to near, no depth writes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glProvokingVertex(GL_LAST_VERTEX_CONVENTION);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of 1, so drawing over an opaque target keeps it opaque: 0.5 +
  // 1 * 0.5 = 1. With GL_SRC_ALPHA there too it would fall to 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Blending depends on the order, so distance comes before batching here: instances of a mesh
  // share a draw only when they end up next to each other.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  DrawRuns(transparent_);
  // Must be turned on again, since the mask also governs depth clears and later depth writes.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  transparent_.clear();
}

// Of the colour only red, green and blue are used, as the water shader writes an alpha of 1.
void MeshPass::AddWater(const GpuMesh& mesh, int submesh, const Mat4& model, const Vec4& color, const WaterLook& look,
                        float time) {
  if (submesh < 0 || submesh >= static_cast<int>(mesh.submeshes.size()) || mesh.submeshes[submesh].count == 0) return;
  water_.push_back({&mesh, submesh, model, color, look, time});
}

// Draws items one by one, not instanced, because each has its own model, colours and coast in
// uniforms. Depth is written, so surfaces drawn later are hidden behind the water.
void MeshPass::FlushWater() {
  if (water_.empty()) return;
  UseLit(waterShader_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // a plane is seen from above either way round
  for (const WaterItem& w : water_) {
    const WaterLook& l = w.look;
    waterShader_.Set("uModel", w.model);
    waterShader_.Set("uColor", Vec3(w.color));
    waterShader_.Set("uBandColor", Vec3(l.bandColor.r, l.bandColor.g, l.bandColor.b));
    // Negative half sizes become zero, and with a zero x the shader leaves the coast band out.
    const Vec2 half = glm::max(l.coastHalfSize, Vec2(0.0f));
    // A corner radius can't exceed the shorter half side: half sizes 30 and 20 with a radius of 25
    // give 20.
    const float round = std::clamp(l.coastRound, 0.0f, std::min(half.x, half.y));
    waterShader_.Set("uCoast", Vec4(l.coastCentre.x, l.coastCentre.y, half.x, half.y));
    // Band width is sent as its inverse, saving a division per pixel; the floor keeps it finite
    // for a width of 0.
    waterShader_.Set("uCoastShape", Vec4(round, 1.0f / std::max(l.bandWidth, 1e-3f), l.waveStrength, w.time));
    const GpuMesh& m = *w.mesh;
    glBindVertexArray(m.vao);
    // The instance attributes are not read here; keep them off so no stale pointer is used.
    for (int c = 2; c <= 6; ++c) glDisableVertexAttribArray(c);
    const GpuMesh::Range& r = m.submeshes[w.submesh];
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(uint32_t)));
    ++drawCalls_;
    ++instances_;
  }
  glBindVertexArray(0);
  water_.clear();
}

// Keeps only the matrix; the colour stays zero, as the depth shader doesn't read it.
void MeshPass::AddCaster(const GpuMesh& mesh, int submesh, const Mat4& model) {
  if (submesh < 0 || submesh >= static_cast<int>(mesh.submeshes.size()) || mesh.submeshes[submesh].count == 0) return;
  Item item{&mesh, submesh, 0.0f, {}};
  std::memcpy(item.instance.model, glm::value_ptr(model), sizeof item.instance.model);
  casters_.push_back(item);
}

// Draws into the framebuffer that is bound, so the caller binds the shadow map's first. It has to
// run before the lit passes that sample the map, and with the same sun matrix that Begin gets in
// the shadow input.
void MeshPass::FlushCasters(const Mat4& sunViewProjection) {
  depthShader_.Use();
  depthShader_.Set("uViewProjection", sunViewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The sun's view does not mirror, so front faces turn anticlockwise there. Only
  // back faces go into the map: lit faces then never shadow themselves (no acne).
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the sun, by more on faces steep to its rays (factor 1.5) plus a
  // small constant (2 units).
  glPolygonOffset(1.5f, 2.0f);
  // Sorted only for batching. Equal items may change places, since the nearest depth wins in any
  // order.
  std::sort(casters_.begin(), casters_.end(),
            [](const Item& a, const Item& b) { return a.mesh != b.mesh ? a.mesh < b.mesh : a.submesh < b.submesh; });
  DrawRuns(casters_);
  // The offset must not stay on, or it would shift the depths of filled triangles in later passes.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  casters_.clear();
}

}  // namespace engine::gl
