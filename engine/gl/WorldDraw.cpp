// The world side of GlRenderer: every camera of the registry, back to front.
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/gl/Frustum.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ColorRuns.h"

namespace engine::gl {
namespace {

Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// lo is the offset of the bottom-left corner from origin, along the camera's right and up axes. A
// lo of (-0.5, -0.5) with size (1, 1) centres a unit square on origin. The corner order is the one
// SpriteBatch::Quad expects.
void BillboardCorners(const WorldView& v, const Vec3& origin, Vec2 lo, Vec2 size, Vec3 out[4]) {
  // Top-left, top-right, bottom-right, bottom-left.
  out[0] = origin + v.right * lo.x + v.up * (lo.y + size.y);
  out[1] = origin + v.right * (lo.x + size.x) + v.up * (lo.y + size.y);
  out[2] = origin + v.right * (lo.x + size.x) + v.up * lo.y;
  out[3] = origin + v.right * lo.x + v.up * lo.y;
}

HAlign ToHAlign(TextAlign a) {
  return a == TextAlign::Left ? HAlign::Left : a == TextAlign::Right ? HAlign::Right : HAlign::Center;
}

}  // namespace

void GlRenderer::DrawWorld(glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  // glClear leaves depth alone while depth writes are off, so they are switched on before any
  // camera clears.
  glDepthMask(GL_TRUE);
  RenderRegistry* registry = RenderRegistry::Find();
  if (!registry || registry->GetCameras().empty()) {
    // Nothing looks at the world: a plain backdrop under the HUD.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Cameras share one target: each clears as much as its own mode asks and then draws over what
  // the earlier ones left.
  for (Camera* camera : registry->CamerasByDepth()) DrawCamera(*camera, *registry);
}

// What is drawn blended, by the kind of renderer behind it.
enum class BlendedKind : uint8_t { Sprite, ParticleBurst, ParticleEmitter, Line, Text };

// DrawCamera casts renderer back to its concrete type by kind alone, so the two must always be set
// as a matching pair. The pointer is borrowed from the registry and used within the same camera's
// draw.
struct GlRenderer::BlendedItem {
  float key;  // far first
  BlendedKind kind;
  const Renderer* renderer;
};

// Draws one camera in a fixed order: clear, meshes and sky, then the blended items on top. The
// meshes come first because the blended items are depth-tested against them.
void GlRenderer::DrawCamera(Camera& camera, const RenderRegistry& registry) {
  const Transform& ct = camera.GetTransform();
  const WorldView v{camera.ViewMatrix(), camera.ProjectionMatrix(), ct.GetPosition(),       ct.GetRight(),
                    ct.GetUp(),          ct.GetForward(),           camera.IsOrthographic()};
  ClearFor(camera);
  const Color& bg = camera.GetBackgroundColor();
  DrawMeshes(v, registry, Vec3(bg.r, bg.g, bg.b), camera.HasSky());

  // Everything drawn from the atlas is blended: collect, sort far to near, draw in one batch.
  std::vector<BlendedItem> items = CollectBlended(v, registry);
  const bool contactShadows = quality_ == RenderQuality::High && !registry.GetContactShadows().empty();
  if (items.empty() && !contactShadows) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Blended items are hidden by nearer meshes but write no depth, so they do not cut holes in one
  // another; their order alone decides what covers what.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target gathers coverage: a source alpha of 0.5 over an
  // empty target leaves 0.5, where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.Begin(v.GetViewProjection(), atlas_->GetTexture());
  // Contact shadows lie on the ground, under everything else that is blended.
  if (contactShadows) DrawContactShadows(v, registry);
  for (const BlendedItem& item : items) {
    switch (item.kind) {
      case BlendedKind::Sprite:
        DrawSprite(static_cast<const SpriteRenderer&>(*item.renderer), v);
        break;
      case BlendedKind::ParticleBurst: {
        const auto& burst = static_cast<const ParticleBurst&>(*item.renderer);
        DrawParticles(burst.GetParticles(), burst.sprite, v);
        break;
      }
      case BlendedKind::ParticleEmitter: {
        const auto& emitter = static_cast<const ParticleEmitter&>(*item.renderer);
        DrawParticles(emitter.GetParticles(), emitter.sprite, v);
        break;
      }
      case BlendedKind::Line:
        DrawLine(static_cast<const LineRenderer&>(*item.renderer), v);
        break;
      case BlendedKind::Text:
        DrawText3D(static_cast<const TextLabel3D&>(*item.renderer), v);
        break;
    }
  }
  // The items above were merely collected; this draws them, so it must come before the GL state
  // changes again.
  batch_.End();
  // DrawWorld turns depth writes on just once, ahead of its camera loop, so without this the next
  // camera could not clear its depth.
  glDepthMask(GL_TRUE);
}

void GlRenderer::ClearFor(const Camera& camera) {
  const Color& bg = camera.GetBackgroundColor();
  switch (camera.GetClearMode()) {
    case ClearMode::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly:
      // Keeps the colours of earlier cameras but forgets their depth, so this camera's world lands
      // on top of theirs.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    // Depth stays too, so what this camera draws can be hidden by what earlier cameras drew.
    case ClearMode::Nothing:
      break;
  }
}

namespace {

// Where the camera's view meets the ground plane straight ahead (or a fixed reach
// when it looks above the horizon): the scale haze and the shadow's reach go by.
float FocusDistance(const WorldView& v) {
  constexpr float kReach = 40.0f;
  // Height over downward slope is the length of the view ray down to y = 0: from height 10 with
  // forward.y at -0.5 it is 20. Shallow rays would run towards infinity, so slopes under 0.05 take
  // the fixed reach and the rest stop at 160.
  if (v.forward.y < -0.05f && v.position.y > 0.0f) return std::min(v.position.y / -v.forward.y, 4.0f * kReach);
  return kReach;
}

}  // namespace

// Renders the depth of the shadow casters as seen from the sun. It fills out and returns true when
// the map is usable; otherwise out is untouched and the caller draws without shadows. It queues
// casters on the same meshPass_ that DrawMeshes uses, so it runs before that pass begins.
bool GlRenderer::DrawShadows(const WorldView& v, const RenderRegistry& registry, ShadowInput& out) {
  constexpr int kMapSize = 1024;
  // A failed creation is remembered, so it is not tried again on every frame.
  if (!shadowMap_.IsReady() && !shadowMapFailed_) shadowMapFailed_ = !shadowMap_.Create(kMapSize);
  if (!shadowMap_.IsReady()) return false;
  // Shadows are drawn as far as the haze leaves them worth seeing.
  const float focus = FocusDistance(v);
  // With a focus of 20 the reach passed is 60, which lies between the haze's start at 36 and its
  // end at 120 in DrawMeshes.
  const SunView sun =
      FitSunView(v.GetViewProjection(), v.position, lighting_.sunDirection, 0.0f, 3.0f * focus, 12.0f, kMapSize);
  const Frustum sunFrustum(sun.viewProjection);
  for (MeshRenderer* r : registry.GetMeshes()) {
    if (!r->ShouldDraw() || !r->GetMesh()) continue;
    const Mat4& model = r->GetTransform().GetLocalToWorld();
    // Tested against the sun's view rather than the camera's, since a mesh off screen can still
    // throw its shadow into the picture.
    if (!sunFrustum.Intersects(TransformBounds(r->LocalBounds(), model))) continue;
    GpuMesh* gpu = meshCache_.Get(r->GetMesh(), frame_);
    if (!gpu) continue;
    for (size_t s = 0; s < gpu->submeshes.size(); ++s) {
      const Material& m = r->MaterialFor(s);
      // Decided per submesh, so one mesh can have parts that cast and parts that do not.
      if (m.unlit || m.IsTransparent()) continue;
      meshPass_.AddCaster(*gpu, static_cast<int>(s), model);
    }
  }
  // The camera's target need not be framebuffer 0, so the binding and viewport are read here and
  // put back once the map is drawn; otherwise the meshes would not land in the camera's picture.
  GLint target = 0, viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glGetIntegerv(GL_VIEWPORT, viewport);
  shadowMap_.BeginDraw();
  meshPass_.FlushCasters(sun.viewProjection);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  out.texture = shadowMap_.GetTexture();
  out.viewProjection = sun.viewProjection;
  return true;
}

// Queues the visible submeshes and then flushes them by group: opaque, water, sky, transparent.
// Shadows are rendered before the pass begins, because they need a target of their own.
void GlRenderer::DrawMeshes(const WorldView& v, const RenderRegistry& registry, const Vec3& skyColor, bool hasSky) {
  const Frustum frustum(v.GetViewProjection());
  const SkyColors sky = SkyFor(skyColor);
  // A copy, so this camera's sky and haze do not leak into lighting_ and on to the next camera.
  Lighting light = lighting_;
  light.skyColor = skyColor;
  // The haze is the sky's horizon colour, from a little past what the camera looks
  // at to the far edge of the play.
  const float focus = FocusDistance(v);
  light.fogColor = sky.horizon;
  // For a focus of 20 the haze runs from 36 to 120, so what the camera looks at stays clear of it.
  light.fogStart = 1.8f * focus;
  light.fogEnd = 6.0f * focus;
  if (!hasSky) light.fogMax = 0.0f;
  ShadowInput shadow;
  // Below High quality the && stops before DrawShadows, so no shadow map is created or drawn. The
  // local shadow outlives every flush below, which matters because the pass is given a pointer to
  // it.
  const bool shadowed = quality_ == RenderQuality::High && DrawShadows(v, registry, shadow);
  meshPass_.Begin(v.view, v.projection, v.position, light, shadowed ? &shadow : nullptr);
  for (MeshRenderer* r : registry.GetMeshes()) {
    if (!r->ShouldDraw() || !r->GetMesh()) continue;
    const Mat4& model = r->GetTransform().GetLocalToWorld();
    // The counters go by mesh and camera, not by submesh: a mesh outside two cameras' views counts
    // as culled twice.
    if (!frustum.Intersects(TransformBounds(r->LocalBounds(), model))) {
      ++stats_.meshesCulled;
      continue;
    }
    GpuMesh* gpu = meshCache_.Get(r->GetMesh(), frame_);
    // A mesh with no GPU copy is skipped and counted neither as culled nor as submitted.
    if (!gpu) continue;
    ++stats_.meshesSubmitted;
    for (size_t s = 0; s < gpu->submeshes.size(); ++s) {
      const Material& m = r->MaterialFor(s);
      // Water with a transparent material takes the ordinary path instead and is added like any
      // other submesh, without its water settings.
      if (m.water.enabled && !m.IsTransparent())
        meshPass_.AddWater(*gpu, static_cast<int>(s), model, ToVec4(m.color), m.water, Time::GetTime());
      else
        meshPass_.Add(*gpu, static_cast<int>(s), model, ToVec4(m.color), m.unlit);
    }
  }
  meshPass_.FlushOpaque();
  meshPass_.FlushWater();
  // The sky only where the opaque world left the far plane showing.
  if (hasSky) sky_.Draw(v.GetViewProjection(), v.position, v.orthographic, sky);
  // Transparent surfaces blend with what is already behind them, so the sky has to be in place by
  // now.
  meshPass_.FlushTransparent();
}

// Gathers the visible blended renderers of all five kinds into one list, so that a sprite and a
// line, say, can be ordered against each other. Each renderer gets a single key from the centre of
// its bounds; the particles inside one burst or emitter are not sorted.
std::vector<GlRenderer::BlendedItem> GlRenderer::CollectBlended(const WorldView& v, const RenderRegistry& registry) {
  const Frustum frustum(v.GetViewProjection());
  std::vector<BlendedItem> items;
  auto collect = [&](const auto& list, BlendedKind kind) {
    for (const Renderer* r : list) {
      if (!r->ShouldDraw()) continue;
      Bounds b = r->WorldBounds();
      if (!frustum.Intersects(b)) continue;
      items.push_back({v.SortKey(b.GetCenter()), kind, r});
    }
  };
  collect(registry.GetSprites(), BlendedKind::Sprite);
  collect(registry.GetParticleBursts(), BlendedKind::ParticleBurst);
  collect(registry.GetParticleEmitters(), BlendedKind::ParticleEmitter);
  collect(registry.GetLines(), BlendedKind::Line);
  collect(registry.GetTexts(), BlendedKind::Text);
  // The stable sort keeps the collecting order for equal keys, so text at the same depth as a
  // sprite is drawn after it, and the order does not flicker between frames.
  std::stable_sort(items.begin(), items.end(),
                   [](const BlendedItem& a, const BlendedItem& b) { return a.key > b.key; });
  return items;
}

void GlRenderer::DrawContactShadows(const WorldView& v, const RenderRegistry& registry) {
  const Frustum frustum(v.GetViewProjection());
  const AtlasRegion& region = SpriteRegion("softdisc");
  for (const ContactShadow* shadow : registry.GetContactShadows()) {
    if (!shadow->ShouldDraw()) continue;
    const ContactShadow::Disc d = shadow->GetDisc();
    if (d.darkness <= 0.0f || !frustum.Intersects(shadow->WorldBounds())) continue;
    // The quad lies flat in the xz plane and reaches one radius from the centre each way, so a
    // radius of 0.5 covers 1 by 1. Culling is off by now, so its winding does not matter.
    const Vec3 c[4] = {d.center + Vec3(-d.radius, 0.0f, -d.radius), d.center + Vec3(d.radius, 0.0f, -d.radius),
                       d.center + Vec3(d.radius, 0.0f, d.radius), d.center + Vec3(-d.radius, 0.0f, d.radius)};
    batch_.Quad(c, region.uv0, region.uv1, Vec4(0.0f, 0.0f, 0.0f, d.darkness));
  }
}

void GlRenderer::DrawSprite(const SpriteRenderer& s, const WorldView& v) {
  const AtlasRegion& region = SpriteRegion(s.GetSprite());
  Vec3 c[4];
  if (s.GetFacing() == Facing::Billboard) {
    // Size comes from the scale's magnitude, so a negative scale does not mirror a billboard.
    Vec3 scale = glm::abs(s.GetTransform().GetLossyScale());
    Vec2 sz = s.GetSize() * Vec2(scale.x, scale.y);
    // The pivot is a fraction of the size: at (0.5, 0) a 2 by 3 sprite starts at (-1, 0), which
    // puts the middle of its bottom edge on the transform's position.
    BillboardCorners(v, s.GetTransform().GetPosition(), -s.GetSprite().pivot * sz, sz, c);
  } else {
    Vec3 w[4];  // bottom-left, bottom-right, top-right, top-left
    s.WorldCorners(w);
    // Reversing the corners turns the order of WorldCorners into the top-left-first order of Quad.
    c[0] = w[3], c[1] = w[2], c[2] = w[1], c[3] = w[0];
  }
  batch_.Quad(c, region.uv0, region.uv1, ToVec4(s.GetColor()));
}

void GlRenderer::DrawParticles(const std::vector<Particle>& particles, const Sprite& sprite, const WorldView& v) {
  // An invalid sprite falls back to the "circle" region, so its particles still show.
  const AtlasRegion& region = SpriteRegion(sprite.IsValid() ? sprite.name : std::string("circle"));
  for (const Particle& p : particles) {
    if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
    Vec3 c[4];
    // Starting at minus half the size centres the square on the particle. Position and size are
    // used as they are, with no transform applied.
    BillboardCorners(v, p.position, Vec2(-0.5f * p.size), Vec2(p.size), c);
    batch_.Quad(c, region.uv0, region.uv1, ToVec4(p.color));
  }
}

// Builds a ribbon that turns towards the camera: two vertices per point, pushed apart across the
// line, and two triangles between neighbouring points.
void GlRenderer::DrawLine(const LineRenderer& line, const WorldView& v) {
  std::vector<Vec3> pts = line.WorldPositions();
  // Fewer than two points make no segment, and a single one would make the n - 1 below zero.
  if (pts.size() < 2) return;
  // Repeating the first point closes the loop, and t then reaches 1 back at the start.
  if (line.Loops()) pts.push_back(pts.front());
  const AtlasRegion& region = SpriteRegion(line.GetTexture());
  const size_t n = pts.size();
  std::vector<BatchVertex> verts;
  std::vector<uint32_t> idx;
  verts.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // Inner points take the direction from their previous to their next neighbour, which smooths
    // the bends; the two ends use their one segment.
    Vec3 dir = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    Vec3 side = math::Normalize(glm::cross(dir, v.ToCamera(pts[i])));
    // The cross product vanishes where neighbours coincide or the line points straight at the
    // camera; the camera's right axis then keeps the ribbon from collapsing to no width.
    if (glm::dot(side, side) == 0.0f) side = v.right;
    side *= line.WidthAt(t) * 0.5f;
    Vec4 color = ToVec4(line.ColorAt(t));
    float u = region.uv0.x + (region.uv1.x - region.uv0.x) * t;
    verts.push_back(SpriteBatch::Vertex(pts[i] + side, {u, region.uv0.y}, color));
    verts.push_back(SpriteBatch::Vertex(pts[i] - side, {u, region.uv1.y}, color));
    if (i + 1 < n) {
      uint32_t b = static_cast<uint32_t>(2 * i);
      // Point i owns vertices 2i and 2i + 1, so the segment from point 1 uses 2, 3, 5 and 2, 5, 4.
      // The last point starts no segment.
      idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
  }
  batch_.Triangles(verts.data(), verts.size(), idx.data(), idx.size());
}

// Lays the label out as a block measured from its top-left corner, then maps plate, icon and
// glyphs into the world through the same two lambdas, so they stay aligned with each other
// whichever way the label faces.
void GlRenderer::DrawText3D(const TextLabel3D& label, const WorldView& v) {
  if (label.GetFontSize() <= 0.0f || label.IsHiddenByLayout()) return;
  StyledText text = FromRuns(SplitColorRuns(label.GetText(), label.GetColor()));
  // Measured as the world-label layout measures it, with this font.
  const TextLabel3D::Block block = label.MeasureBlock(fontMetrics_);
  TextLayoutOptions opt;
  opt.size = label.GetFontSize();
  opt.hAlign = ToHAlign(label.GetAlignment());
  std::vector<PlacedGlyph> glyphs = LayoutText(font_, text, block.textSize, opt);
  const Vec2 topLeft = label.AnchorOffset(block.size);
  const Transform& t = label.GetTransform();
  const Mat4& m = t.GetLocalToWorld();
  const bool billboard = label.GetFacing() == Facing::Billboard;
  const Vec3 scale = t.GetLossyScale();
  const float k = label.GetLayoutScale();
  // A point of the block: x right and y down from its top-left corner.
  auto place = [&](float x, float y) {
    // y is negated because the block counts down while the world counts up. With topLeft (-2, 1)
    // and k = 0.5, the block point (1, 0.5) becomes (-0.5, 0.25).
    Vec2 local = (topLeft + Vec2(x, -y)) * k;
    // A billboard takes just position and scale from the transform and its axes from the camera;
    // otherwise the full matrix applies, rotation included.
    if (billboard) return t.GetPosition() + v.right * (local.x * scale.x) + v.up * (local.y * scale.y);
    return Vec3(m * Vec4(local, 0.0f, 1.0f));
  };
  auto quad = [&](Vec2 lo, Vec2 hi, Vec3 c[4]) {  // lo/hi: top-left and bottom-right, y down
    c[0] = place(lo.x, lo.y), c[1] = place(hi.x, lo.y), c[2] = place(hi.x, hi.y), c[3] = place(lo.x, hi.y);
  };
  Vec3 c[4];
  const Color& plate = label.GetPlateColor();
  // The plate goes in first, then the icon, then the glyphs: with depth writes off, the order in
  // the batch decides what lies on top.
  if (plate.a > 0.0f) {
    const AtlasRegion& r = SpriteRegion("rounded");
    quad(Vec2(0.0f), block.size, c);
    batch_.Quad(c, r.uv0, r.uv1, ToVec4(plate));
  }
  if (!label.GetIcon().empty()) {
    const AtlasRegion& r = SpriteRegion(label.GetIcon());
    quad(block.iconOffset, block.iconOffset + Vec2(block.iconSize), c);
    batch_.Quad(c, r.uv0, r.uv1, ToVec4(label.GetColor()));  // white leaves the sprite's own colours
  }
  // Glyphs come in the text box's space: origin bottom-left, y up.
  for (const PlacedGlyph& g : glyphs) {
    // Flips the glyph into the block's downward y, so its max.y gives the top edge. With an offset
    // of 0.2, a text height of 1 and a glyph from 0.3 to 0.8, the top is 0.4 and the bottom 0.9.
    const Vec2 lo(block.textOffset.x + g.min.x, block.textOffset.y + block.textSize.y - g.max.y);
    const Vec2 hi(block.textOffset.x + g.max.x, block.textOffset.y + block.textSize.y - g.min.y);
    quad(lo, hi, c);
    batch_.Quad(c, g.uv0, g.uv1, g.color, BatchMode::Glyph);
  }
}

}  // namespace engine::gl
