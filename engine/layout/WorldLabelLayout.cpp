/*
 * Rebuilds the label arrangement from scratch on each Arrange call. It gathers the rectangles of
 * the drawn UI, projects the 3D labels through the main camera, puts labels of both kinds into one
 * candidate list, sorts it and then accepts or hides them in that order. The outcome is written
 * back to the labels as a layout scale and a hidden flag, so a pass first undoes the previous
 * one's marks before it measures. The UI labels it hid are remembered between passes for that
 * purpose, while the placed list is the record for readers.
 */
#include "engine/layout/WorldLabelLayout.h"

#include <algorithm>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr float kPhoneShortSideMm = 68.0f;

// Walks up the parents and puts each name in front, so the root comes first, as in
// "Canvas/Panel/Label".
std::string PathOf(const SceneObject& o) {
  std::string path = o.GetName();
  for (const Transform* t = o.GetTransform().GetParent(); t; t = t->GetParent())
    path = t->GetSceneObject().GetName() + "/" + path;
  return path;
}

// The comparisons are strict: with a gap of 5, a rect ending at x = 100 clashes with one starting
// at 104 but not at 105.
bool Overlaps(const Rect& a, const Rect& b, float gap) {
  return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.y < b.max.y + gap && b.min.y < a.max.y + gap;
}

Rect Union(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

bool IsCollapsed(const Rect& r) {
  return r.GetWidth() < WorldLabelLayout::kCollapsedPx || r.GetHeight() < WorldLabelLayout::kCollapsedPx;
}

// One label of either kind. Exactly one of the two pointers is set once it is in the list, and
// that tells the final loop which object to hide.
struct Candidate {
  TextLabel3D* label3D = nullptr;
  UiRect* labelRect = nullptr;
  WorldLabelLayout::Placed placed;
  int priority = 0;
  float depth = 0.0f;
  // The last tie-break: gathering order for UI labels, the object id for 3D ones.
  uint64_t sequence = 0;
};

}  // namespace

// A 1020 x 1920 screen gives 1020 / 68 = 15 pixels per mm. The floor of 1 keeps the result above
// zero when the screen has no size.
float PixelsPerMm() {
  const Vec2 s = Screen::GetSize();
  return std::max(1.0f, std::min(s.x, s.y)) / kPhoneShortSideMm;
}

WorldLabelLayout& WorldLabelLayout::Current() { return App::Current().System<WorldLabelLayout>(); }

void WorldLabelLayout::AfterLateFrame() {
  if (App::Current().IsRendering()) Arrange();
}

void WorldLabelLayout::BeforeSceneUnload() {
  placed_.clear();
  hiddenRects_.clear();
}

// The corners are built from the camera's right and up axes, not the label's own rotation. On
// false, `rect` and `pixelEm` are left as they were.
bool WorldLabelLayout::Project(const TextLabel3D& label, const Camera& camera, float scale, Rect& rect,
                               float& pixelEm) {
  const Transform& t = label.GetTransform();
  const Vec3 origin = t.GetPosition();
  const Vec3 o = camera.WorldToScreenPoint(origin);
  if (o.z <= camera.GetNearClip()) return false;
  const Transform& ct = camera.GetTransform();
  const Vec3 right = ct.GetRight(), up = ct.GetUp();
  const Vec3 s = t.GetLossyScale();
  const TextLabel3D::Block block = label.MeasureBlock(TextMetrics::Current());
  // The anchor offset scales together with the size; scaling the size alone would shift the block
  // off its anchor.
  const Vec2 tl = label.AnchorOffset(block.size) * scale;
  const Vec2 size = block.size * scale;
  // A billboard's block lies in a plane facing the screen: its corners bound it.
  const Vec3 corners[4] = {origin + right * (tl.x * s.x) + up * (tl.y * s.y),
                           origin + right * ((tl.x + size.x) * s.x) + up * (tl.y * s.y),
                           origin + right * (tl.x * s.x) + up * ((tl.y - size.y) * s.y),
                           origin + right * ((tl.x + size.x) * s.x) + up * ((tl.y - size.y) * s.y)};
  Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Vec3& c : corners) {
    const Vec3 p = camera.WorldToScreenPoint(c);
    lo = glm::min(lo, Vec2(p));
    hi = glm::max(hi, Vec2(p));
  }
  rect = Rect{lo, hi};
  // The em is measured by projecting a point one font size above the origin and taking its pixel
  // distance from the projected origin.
  const Vec3 em = camera.WorldToScreenPoint(origin + up * (label.GetFontSize() * scale * s.y));
  pixelEm = glm::length(Vec2(em) - Vec2(o));
  return true;
}

void WorldLabelLayout::Arrange() {
  placed_.clear();
  // Tested after the clear, so without an app GetPlaced reports nothing.
  if (!App::HasCurrent()) return;
  // UI labels hidden last time come back before the HUD is looked at again.
  for (const Ref<UiRect>& r : hiddenRects_)
    if (r) r->SetHiddenByLayout(false);
  hiddenRects_.clear();

  const Vec2 screenSize = Screen::GetSize();
  const Rect screen{Vec2(0.0f), screenSize};
  const float mm = PixelsPerMm();
  const float gap = kGapMm * mm;

  // What the labels keep off: the shown HUD pieces and open panels, each as the
  // bounds of what it draws.
  std::vector<std::pair<Rect, std::string>> hud;
  std::vector<Candidate> candidates;
  UiSystem* ui = App::Current().FindSystem<UiSystem>();
  if (ui) {
    std::vector<std::pair<const SceneObject*, Rect>> pieces, labels;
    // Merges the graphics of one object into a single rect. New keys go at the end, so the list
    // keeps the order in which the UI reported them.
    auto add = [](std::vector<std::pair<const SceneObject*, Rect>>& list, const SceneObject* key, const Rect& r) {
      for (auto& [k, rect] : list)
        if (k == key) {
          rect = Union(rect, r);
          return;
        }
      list.emplace_back(key, r);
    };
    for (const UiSystem::Shown& s : ui->GatherShown()) {
      // A graphic faded out this far must not push labels away.
      if (s.graphic->GetDrawColor().a <= 0.02f) continue;
      const Rect r = s.graphic->GetRect().GetScreenRect();
      // Shrunk away (a label's hide animation at its end): nothing of it is drawn.
      if (IsCollapsed(r)) continue;
      if (s.role == UiRole::Hud) add(pieces, s.piece, r);
      if (s.role == UiRole::Panel) add(pieces, s.panel, r);
      if (s.role == UiRole::WorldLabel && s.owner) add(labels, s.owner, r);
    }
    for (const auto& [o, r] : pieces) hud.emplace_back(r, PathOf(*o));
    uint64_t order = 0;
    for (const auto& [o, r] : labels) {
      Candidate c;
      c.labelRect = ui_detail::Find<UiRect>(*o);
      c.placed.path = PathOf(*o);
      c.placed.rect = r;
      c.placed.is3D = false;
      // UI labels keep priority 0, so this depth puts them behind 3D labels of equal priority, not
      // behind ones of negative priority.
      c.depth = std::numeric_limits<float>::max();
      c.sequence = order++;
      if (c.labelRect && Overlaps(r, screen, 0.0f)) candidates.push_back(std::move(c));
    }
  }

  const Camera* camera = Camera::GetMain();
  const RenderRegistry* registry = RenderRegistry::Find();
  if (camera && registry) {
    for (TextLabel3D* label : registry->GetTexts()) {
      if (!label->IsLaidOutOnScreen()) continue;  // left as its owner set it
      // Reset before the tests below, so that a label hidden or scaled last time is judged anew at
      // its natural size.
      label->SetLayoutScale(1.0f);
      label->SetHiddenByLayout(false);
      if (!label->ShouldDraw()) continue;
      if (label->GetText().empty() && label->GetIcon().empty()) continue;
      Candidate c;
      c.label3D = label;
      Rect r;
      float em = 0.0f;
      if (!Project(*label, *camera, 1.0f, r, em)) {
        label->SetHiddenByLayout(true);  // behind the camera
        continue;
      }
      // At 15 pixels per mm the em should lie between 33 and 60. An em of 20 gets scale 1.65 and
      // one of 120 gets 0.5; one of 6 would need 5.5, is capped at 4 and reaches only 24.
      float scale = 1.0f;
      if (em > 0.0f && em < kMinLabelMm * mm) scale = std::min(kMaxScale, kMinLabelMm * mm / em);
      if (em > kMaxLabelMm * mm) scale = kMaxLabelMm * mm / em;
      // The origin does not move with the scale, so this call passes the near clip test as the
      // first did.
      if (scale != 1.0f) Project(*label, *camera, scale, r, em);
      if (!Overlaps(r, screen, 0.0f)) continue;
      // The half pixel absorbs rounding in labels just scaled up to the minimum. One that fails
      // stays a candidate, so it is recorded with its reason.
      if (em < kMinLabelMm * mm - 0.5f) {
        c.placed.shown = false;
        c.placed.hiddenBy = "too far off to read";
      }
      label->SetLayoutScale(scale);
      c.placed.path = PathOf(label->GetSceneObject());
      c.placed.rect = r;
      c.placed.pixelFontSize = em;
      c.placed.scale = scale;
      c.priority = label->GetLayoutPriority();
      c.depth = camera->WorldToScreenPoint(label->GetTransform().GetPosition()).z;
      c.sequence = label->GetSceneObject().GetId();
      candidates.push_back(std::move(c));
    }
  }

  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.sequence < b.sequence;
  });
  for (Candidate& c : candidates) {
    for (const auto& [r, path] : hud) {
      // Stops at the first reason found, which also keeps the one set for labels too small to
      // read.
      if (!c.placed.shown) break;
      if (Overlaps(c.placed.rect, r, gap)) {
        c.placed.shown = false;
        c.placed.hiddenBy = path;
      }
    }
    // Only shown labels block others: if B is hidden by A, a label C that overlaps B alone still
    // appears.
    if (c.placed.shown)
      for (const Placed& p : placed_)
        if (p.shown && Overlaps(c.placed.rect, p.rect, gap)) {
          c.placed.shown = false;
          c.placed.hiddenBy = p.path;
          break;
        }
    if (!c.placed.shown) {
      if (c.label3D) c.label3D->SetHiddenByLayout(true);
      if (c.labelRect) {
        c.labelRect->SetHiddenByLayout(true);
        // 3D labels need no such list, since the next pass reaches them through the registry.
        hiddenRects_.emplace_back(c.labelRect);
      }
    }
    placed_.push_back(std::move(c.placed));
  }
}

}  // namespace engine
