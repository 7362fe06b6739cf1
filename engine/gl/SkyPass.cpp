/*
 * Paints a gradient sky behind the scene with one screen-covering triangle at the far plane. Init
 * must succeed before Draw, which turns each pixel into a view ray and blends the three sky
 * colours by its slope. The depth test limits it to pixels nothing nearer has covered.
 */
#include "engine/gl/SkyPass.h"

#include <epoxy/gl.h>

namespace engine::gl {
namespace {

// One triangle over the whole screen; each corner's world point on the far plane
// goes down as a homogeneous vector, which interpolates straight across the screen.
constexpr const char* kVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
noperspective out vec4 vFar;
out float vScreenY;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 1.0, 1.0);
  vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vScreenY = p.y;
}
)";

// The square root brings in the zenith colour quickly: up = 0.25 is already halfway. Below the
// horizon the blend is complete at up = -0.25.
constexpr const char* kFragment = R"(#version 330 core
noperspective in vec4 vFar;
in float vScreenY;
uniform vec3 uCameraPosition;
uniform int uOrthographic;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
out vec4 outColor;
void main() {
  // How high the view ray points; an orthographic view has one direction, so its
  // gradient runs up the screen instead.
  float up = uOrthographic != 0 ? vScreenY * 0.5 : normalize(vFar.xyz / vFar.w - uCameraPosition).y;
  vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(up, 0.0, 1.0)));
  vec3 color = up >= 0.0 ? sky : mix(uHorizon, uBelow, clamp(-up * 4.0, 0.0, 1.0));
  outColor = vec4(color, 1.0);
}
)";

}  // namespace

SkyColors SkyFor(const Vec3& background) {
  SkyColors c;
  c.zenith = background * Vec3(0.86f, 0.92f, 1.0f);
  // 55% of the way to a warm white: a background red of 0.5 gives 0.775.
  c.horizon = glm::mix(background, Vec3(1.0f, 0.98f, 0.94f), 0.55f);
  c.below = glm::mix(background, c.horizon, 0.5f);
  return c;
}

SkyPass::~SkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init(std::string& error) {
  if (!shader_.Build(kVertex, kFragment, error)) return false;
  // Holds no attributes, as the corners come from gl_VertexID, but a core profile needs a vertex
  // array bound to draw.
  glGenVertexArrays(1, &vao_);
  return true;
}

void SkyPass::Draw(const Mat4& viewProjection, const Vec3& cameraPosition, bool orthographic, const SkyColors& colors) {
  shader_.Use();
  shader_.Set("uInverseViewProjection", glm::inverse(viewProjection));
  shader_.Set("uCameraPosition", cameraPosition);
  shader_.Set("uOrthographic", orthographic ? 1 : 0);
  shader_.Set("uZenith", colors.zenith);
  shader_.Set("uHorizon", colors.horizon);
  shader_.Set("uBelow", colors.below);
  glEnable(GL_DEPTH_TEST);
  // The triangle lies at depth 1.0, the usual cleared value, so GL_LESS would reject it there.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth clears obey this mask too, so leaving it off would disable the next one.
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
