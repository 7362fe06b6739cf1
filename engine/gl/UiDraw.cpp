// The HUD side of GlRenderer: every graphic of the UiSystem's draw list, back to
// front, in screen pixels.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gl/GlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::gl {
namespace {

Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

Vec2 UvAt(const AtlasRegion& r, const Rect& rect, Vec2 p) {
  Vec2 f = (p - rect.min) / glm::max(rect.GetSize(), Vec2(1e-6f));
  // Screen y runs up, atlas rows down.
  return {r.uv0.x + (r.uv1.x - r.uv0.x) * f.x, r.uv0.y + (r.uv1.y - r.uv0.y) * (1.0f - f.y)};
}

void AlignmentOf(TextLabel::Alignment a, HAlign& h, VAlign& v) {
  int i = static_cast<int>(a);
  h = static_cast<HAlign>(i % 3);
  v = static_cast<VAlign>(i / 3);
}

// Where a ray from the rect's centre at `degrees` leaves the rect.
Vec2 EdgePoint(const Rect& rect, float degrees) {
  Vec2 c = rect.GetCenter(), half = rect.GetSize() * 0.5f;
  Vec2 d(std::cos(math::Radians(degrees)), std::sin(math::Radians(degrees)));
  float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
  float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
  return c + d * std::min(tx, ty);
}

}  // namespace

void GlRenderer::DrawUi(glm::ivec2 size) {
  if (!App::HasCurrent()) return;
  UiSystem* ui = App::Current().FindSystem<UiSystem>();
  if (!ui || ui->DrawList().empty()) return;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Mat4 screen = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y));
  batch_.Begin(screen, atlas_->GetTexture());
  hudParts_.clear();
  for (const Graphic* g : ui->DrawList()) {
    if (!g || !g->IsActiveAndEnabled()) continue;
    ++stats_.uiGraphics;
    size_t first = batch_.GetVertexCount();
    hudParts_.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(batch_.GetIndexCount())});
    // The look (greyed, tinted) as the last layout pass left it on the graphic.
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      DrawImage(*image, ToVec4(g->ApplyLook(g->GetColor())));
      // The sprite's own colours grey too, not only the tint.
      if (g->GetGrey() > 0.0f) {
        BatchVertex* v = batch_.GetVertexData();
        for (size_t i = first; i < batch_.GetVertexCount(); ++i) v[i].mode += kGreyMode;
      }
    } else if (const auto* label = dynamic_cast<const TextLabel*>(g)) {
      DrawLabel(*label);
    }
    ToScreenSince(first, *g);
  }
  hud_.Draw(batch_, hudParts_, atlas_->GetTexture(), size);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawImage(const Image& image, const Vec4& color) {
  if (color.a <= 0.0f) return;
  // A rounded panel is a shape of plain colour; other rounded images keep their sprite.
  const float radius = image.GetCornerRadius();
  const bool panel = radius > 0.0f && image.GetSprite() == Image::kRoundedSprite;
  const AtlasRegion& region = panel ? atlas_->GetWhite() : SpriteRegion(image.GetSprite());
  // Local units about the pivot; the graphic's transform takes them to the screen.
  Rect rect = image.GetRect().GetRect();
  if (rect.GetWidth() <= 0.0f || rect.GetHeight() <= 0.0f) return;
  if (image.PreservesAspect() && region.size.y > 0)
    rect = rect.FittedTo(static_cast<float>(region.size.x) / static_cast<float>(region.size.y));
  switch (image.GetFillMethod()) {
    case FillMethod::None:
      batch_.RoundedRect(rect, rect, radius, region.uv0, region.uv1, color);
      break;
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      Rect part = image.FilledPart(rect);
      if (part.GetWidth() <= 0.0f || part.GetHeight() <= 0.0f) break;
      Vec2 tl = UvAt(region, rect, {part.min.x, part.max.y});
      Vec2 br = UvAt(region, rect, {part.max.x, part.min.y});
      // The part is cut out of the whole outline: a straight edge where the fill ends.
      batch_.RoundedRect(rect, part, radius, tl, br, color);
      break;
    }
    case FillMethod::Radial360: {
      float sweep = image.RadialSweepDegrees();
      if (std::fabs(sweep) < 1e-3f) break;
      float start = image.RadialStartDegrees();
      // Sample the sweep finely and add the corners it passes, so the rect's edges stay straight.
      std::vector<float> angles;
      int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 6.0f)));
      for (int i = 0; i <= steps; ++i) angles.push_back(static_cast<float>(i) / static_cast<float>(steps));
      Vec2 half = rect.GetSize() * 0.5f;
      for (Vec2 corner : {Vec2(half.x, half.y), Vec2(-half.x, half.y), Vec2(-half.x, -half.y), Vec2(half.x, -half.y)}) {
        float a = math::Degrees(std::atan2(corner.y, corner.x));
        // Fraction of the sweep at which the corner is reached.
        float rel = std::fmod((a - start) * (sweep < 0 ? -1.0f : 1.0f) + 720.0f, 360.0f) / std::fabs(sweep);
        if (rel > 0.0f && rel < 1.0f) angles.push_back(rel);
      }
      std::sort(angles.begin(), angles.end());
      std::vector<BatchVertex> verts;
      std::vector<uint32_t> idx;
      Vec2 c = rect.GetCenter();
      verts.push_back(SpriteBatch::Vertex(Vec3(c, 0.0f), UvAt(region, rect, c), color));
      for (float f : angles) {
        Vec2 p = EdgePoint(rect, start + sweep * f);
        verts.push_back(SpriteBatch::Vertex(Vec3(p, 0.0f), UvAt(region, rect, p), color));
      }
      for (uint32_t i = 1; i + 1 < verts.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
      if (radius > 0.0f) {
        const float r = std::min(radius, 0.5f * std::min(rect.GetWidth(), rect.GetHeight()));
        const Vec2 inner = (rect.GetSize() * 0.5f - Vec2(r)) / r;
        for (BatchVertex& v : verts) {
          v.mode = static_cast<float>(BatchMode::Shape);
          v.shape = Vec4((Vec2(v.position) - c) / r, inner);
        }
      }
      batch_.Triangles(verts.data(), verts.size(), idx.data(), idx.size());
      break;
    }
  }
}

void GlRenderer::DrawLabel(const TextLabel& label) {
  const Vec4 tint = ToVec4(label.GetTint());
  const float grey = label.GetGrey();
  // Laid out in local units; the transform scales them to pixels.
  const Rect rect = label.GetRect().GetRect();
  TextLayoutOptions opt;
  opt.size = label.GetFontSize();
  if (opt.size <= 0.0f) return;
  AlignmentOf(label.GetAlignment(), opt.hAlign, opt.vAlign);
  // Lines break at spaces to stay inside the rect, as the HUD's labels expect.
  opt.wrap = rect.GetWidth() > 0.0f;
  // Keyed by the label, checked against everything the layout reads: a label freed and
  // another made at its address only reuses glyphs that match it exactly.
  LabelGlyphs& cached = labelGlyphs_[&label];
  const bool same = cached.valid && cached.text == label.GetText() && cached.color == label.GetColor() &&
                    cached.richText == label.HasRichText() && cached.box == rect.GetSize() && cached.tint == tint &&
                    cached.grey == grey && cached.options.size == opt.size && cached.options.hAlign == opt.hAlign &&
                    cached.options.vAlign == opt.vAlign && cached.options.wrap == opt.wrap &&
                    cached.options.lineSpacing == opt.lineSpacing;
  if (!same) {
    if (grey > 0.0f) {
      std::vector<ColorRun> runs = label.GetRuns();
      for (ColorRun& run : runs) run.color = label.ApplyLook(run.color);
      cached.glyphs = LayoutText(font_, FromRuns(runs), rect.GetSize(), opt);
    } else {
      cached.glyphs = LayoutText(font_, FromRuns(label.GetRuns(), tint), rect.GetSize(), opt);
    }
    cached.text = label.GetText();
    cached.color = label.GetColor();
    cached.richText = label.HasRichText();
    cached.box = rect.GetSize();
    cached.tint = tint;
    cached.grey = grey;
    cached.options = opt;
    cached.valid = true;
  }
  cached.lastUsedFrame = frame_;
  for (const PlacedGlyph& g : cached.glyphs)
    batch_.Rect(g.min + rect.min, g.max + rect.min, g.uv0, g.uv1, g.color, BatchMode::Glyph);
}

void GlRenderer::ToScreenSince(size_t first, const Graphic& graphic) {
  size_t count = batch_.GetVertexCount();
  if (count == first) return;
  // World space under a canvas is screen pixels; depth plays no part in the HUD.
  const Mat4& m = graphic.GetTransform().GetLocalToWorld();
  // Then where a punch, a shake or a held button moves it; touches still land on the layout.
  const VisualMotion motion = graphic.GetRect().GetVisualMotion();
  BatchVertex* v = batch_.GetVertexData();
  for (size_t i = first; i < count; ++i) v[i].position = Vec3(motion.Apply(Vec2(m * Vec4(v[i].position, 1.0f))), 0.0f);
}

}  // namespace engine::gl
