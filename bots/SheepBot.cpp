#include "bots/SheepBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/modes/sheep/AnimalUnitManager.h"
#include "game/modes/sheep/DrawFenceTutorial.h"
#include "game/modes/sheep/Gate.h"
#include "game/modes/sheep/Multiplier.h"
#include "game/modes/sheep/PredatorUnit.h"
#include "game/modes/sheep/Substractor.h"
#include "scenes/SheepHerdingParts.h"
#include "scenes/sheep/SheepSceneState.h"

namespace islehaul::sheep {
namespace {
using engine::Vec2;
using engine::Vec3;

constexpr float kEdge = kHalfWidth - 0.5f;       // walkable edge
constexpr float kOvershoot = kHalfWidth + 3.5f;  // strokes run on past the hedge, so the last piece reaches it
constexpr float kStep = 0.45f;                   // pointer travel per frame, world units
constexpr float kRing = 3.5f;                    // half size of a wolf's pen

struct Span {
  float lo, hi;
};

// The band's world width of a relay's trigger box.
float AreaWidth(const HitDetector* relay, float fallback) {
  if (!relay) return fallback;
  const auto* box = relay->GetComponent<engine::BoxCollider>();
  return box ? box->GetSize().x * relay->GetTransform().GetLossyScale().x : fallback;
}

struct Thing {
  float x, z, width;
  enum { Goal, Hazard, Wolf } kind;
};

std::vector<Thing> Gather() {
  std::vector<Thing> out;
  for (Multiplier* m : engine::FindComponents<Multiplier>()) {
    const engine::Transform& t = m->areaCollider ? m->areaCollider->GetTransform() : m->GetTransform();
    out.push_back({t.GetPosition().x, t.GetPosition().z, AreaWidth(m->areaCollider.Get(), 8.0f), Thing::Goal});
  }
  for (Substractor* s : engine::FindComponents<Substractor>()) {
    const engine::Transform& t = s->areaCollider ? s->areaCollider->GetTransform() : s->GetTransform();
    out.push_back({t.GetPosition().x, t.GetPosition().z, AreaWidth(s->areaCollider.Get(), 8.0f), Thing::Hazard});
  }
  for (PredatorUnit* p : engine::FindComponents<PredatorUnit>())
    out.push_back({p->GetTransform().GetPosition().x, p->GetTransform().GetPosition().z, 0.0f, Thing::Wolf});
  std::sort(out.begin(), out.end(), [](const Thing& a, const Thing& b) { return a.z > b.z; });
  return out;
}

// Free parts of the meadow's width once the hazards are taken out.
std::vector<Span> FreeSpans(Span within, const std::vector<Span>& hazards) {
  std::vector<Span> free{within};
  for (const Span& h : hazards) {
    std::vector<Span> next;
    for (const Span& f : free) {
      if (h.hi <= f.lo || h.lo >= f.hi) {
        next.push_back(f);
        continue;
      }
      if (h.lo > f.lo) next.push_back({f.lo, h.lo});
      if (h.hi < f.hi) next.push_back({h.hi, f.hi});
    }
    free = next;
  }
  std::erase_if(free, [](const Span& s) { return s.hi - s.lo < 2.0f; });
  return free;
}

SheepBot::Stroke Line(const Vec3& from, const Vec3& to) { return {{from, to}}; }

// A shut gate wants more sheep than there are, and every sheep is past every
// multiplier: the flock can no longer grow to open it.
bool GateOutOfReach(const AnimalUnitManager& units) {
  float rear = -1e9f;
  for (const auto& ref : units.animalUnits)
    if (ref) rear = std::max(rear, ref->GetTransform().GetPosition().z);
  for (Multiplier* m : engine::FindComponents<Multiplier>()) {
    const engine::Transform& t = m->areaCollider ? m->areaCollider->GetTransform() : m->GetTransform();
    if (t.GetPosition().z < rear - 1.5f) return false;
  }
  for (const Gate* g : engine::FindComponents<Gate>())
    if (!g->IsOpen() && units.GetCurrentUnitsAmount() < g->_requirementAmount) return true;
  return false;
}

}  // namespace

namespace {
// Things within a few units of each other along the meadow share a band.
struct Band {
  float z = 0.0f;
  std::vector<Span> goals, hazards;
  std::vector<Vec3> wolves;
};

// The band that starts at things[i] (sorted front to back); `i` moves past it.
Band NextBand(const std::vector<Thing>& things, size_t& i) {
  Band band;
  band.z = things[i].z;
  size_t j = i;
  for (; j < things.size() && things[i].z - things[j].z < 5.0f; ++j) {
    const Thing& t = things[j];
    band.z = std::max(band.z, t.z);
    if (t.kind == Thing::Goal) band.goals.push_back({t.x - t.width * 0.5f + 1.3f, t.x + t.width * 0.5f - 1.3f});
    if (t.kind == Thing::Hazard) band.hazards.push_back({t.x - t.width * 0.5f - 1.2f, t.x + t.width * 0.5f + 1.2f});
    if (t.kind == Thing::Wolf) {
      band.hazards.push_back({t.x - 9.0f, t.x + 9.0f});
      band.wolves.push_back(Vec3(t.x, 0.0f, t.z));
    }
  }
  i = j;
  return band;
}

// A fence across the meadow in front of the band with one opening: through a goal
// clear of the hazards when there is one, else anywhere clear of them, the one
// nearest the flock's way so far (`path`, moved to the opening).
void WallWithOpening(const Band& band, float& path, SheepBot::Row& row) {
  std::vector<Span> candidates;
  for (const Span& g : band.goals)
    for (const Span& f : FreeSpans(g, band.hazards)) candidates.push_back(f);
  if (candidates.empty()) candidates = FreeSpans({-kEdge, kEdge}, band.hazards);
  if (candidates.empty()) return;
  const auto dist = [path](const Span& s) { return std::abs(std::clamp(path, s.lo, s.hi) - path); };
  const Span gap = *std::min_element(candidates.begin(), candidates.end(),
                                     [&](const Span& a, const Span& b) { return dist(a) < dist(b); });
  const float wallZ = band.z + 2.8f;
  if (gap.lo > -kEdge) row.strokes.push_back(Line(Vec3(gap.lo, 0.0f, wallZ), Vec3(-kOvershoot, 0.0f, wallZ)));
  if (gap.hi < kEdge) row.strokes.push_back(Line(Vec3(gap.hi, 0.0f, wallZ), Vec3(kOvershoot, 0.0f, wallZ)));
  path = std::clamp(path, gap.lo, gap.hi);
}

// Each wolf gets a pen of four sides, each run on past its corner.
void PenWolves(const std::vector<Vec3>& wolves, SheepBot::Row& row) {
  for (const Vec3& w : wolves) {
    const Vec3 c[4] = {w + Vec3(-kRing, 0, kRing), w + Vec3(kRing, 0, kRing), w + Vec3(kRing, 0, -kRing),
                       w + Vec3(-kRing, 0, -kRing)};
    for (int k = 0; k < 4; ++k) {
      const Vec3 a = c[k], b = c[(k + 1) % 4];
      row.strokes.push_back(Line(a, b + engine::math::Normalize(b - a) * 3.4f));
    }
  }
}
}  // namespace

std::vector<SheepBot::Row> SheepBot::PlanLevel() {
  const std::vector<Thing> things = Gather();
  std::vector<Row> rows;
  float path = 0.0f;  // where the flock is led through the last band
  for (size_t i = 0; i < things.size();) {
    const Band band = NextBand(things, i);
    Row row;
    row.z = band.z;
    WallWithOpening(band, path, row);
    PenWolves(band.wolves, row);
    rows.push_back(std::move(row));
  }
  return rows;
}

void SheepBot::Reset() {
  rows_.clear();
  planned_ = false;
  stroke_.clear();
  pending_.clear();
  strokeIndex_ = 0;
  pressed_ = false;
  tapPhase_ = 0;
  runStarted_ = -1.0;
  screenSeen_.clear();
  waitUntil_ = engine::Time::GetUnscaledTimeAsDouble() + 0.6;
}

bool SheepBot::TapButtonAt(const std::string& path, engine::InputFrame& frame) {
  // A screen a player does not see yet has nothing to tap.
  engine::SceneObject* o = engine::World::Current().GetActiveScene().FindByPath(path);
  if (!o || !o->IsActiveInHierarchy()) return false;
  return Press(engine::UiSystem::Current().AimTap(path), frame);
}

bool SheepBot::Press(std::optional<Vec2> at, engine::InputFrame& frame) {
  if (!at) return false;
  tapAt_ = *at;
  frame.pointerPressed = true;
  frame.pointerPosition = tapAt_;
  tapPhase_ = 1;
  return true;
}

// Dense points of every queued stroke; a stroke starts with a press and ends with a release.
void SheepBot::Queue(const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    std::vector<Vec3> dense;
    for (size_t i = 0; i + 1 < s.points.size(); ++i) {
      const Vec3 a = s.points[i], b = s.points[i + 1];
      const int n = std::max(1, static_cast<int>(std::ceil(engine::math::Distance(a, b) / kStep)));
      for (int k = 0; k <= n; ++k) dense.push_back(engine::math::LerpUnclamped(a, b, static_cast<float>(k) / n));
    }
    pending_.push_back(std::move(dense));
  }
}

bool SheepBot::RunStroke(engine::InputFrame& frame) {
  if (stroke_.empty()) {
    if (pending_.empty()) return false;
    stroke_ = std::move(pending_.front());
    pending_.erase(pending_.begin());
    strokeIndex_ = 0;
  }
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return false;
  // A finger stays on the glass: past the edge the pointer stays at the edge.
  const auto onScreen = [camera](const Vec3& world) {
    const Vec2 p(camera->WorldToScreenPoint(world));
    return glm::clamp(p, Vec2(0.0f), engine::Input::GetScreenSize());
  };
  frame.pointerPosition = onScreen(stroke_[strokeIndex_]);
  if (!pressed_) {
    // A stroke starts on the grass, never on a button.
    if (!engine::UiSystem::Current().IsFreeForDrag(*frame.pointerPosition)) {
      engine::UiSystem::Current().FailTap(fmt::format("a fence stroke would start at {:.0f},{:.0f}, over a button",
                                                      frame.pointerPosition->x, frame.pointerPosition->y));
      stroke_.clear();
      frame.pointerPosition.reset();
      return true;
    }
    frame.pointerPressed = true;
    pressed_ = true;
  } else if (++strokeIndex_ >= stroke_.size()) {
    frame.pointerReleased = true;
    pressed_ = false;
    stroke_.clear();
  } else {
    frame.pointerPosition = onScreen(stroke_[strokeIndex_]);
  }
  return true;
}

bool SheepBot::Visible(const std::vector<Stroke>& strokes, bool startScreenUp) const {
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return false;
  const Vec2 size = engine::Input::GetScreenSize();
  const float bottom = startScreenUp ? 0.38f * size.y : 0.06f * size.y;
  for (const Stroke& s : strokes) {
    // Its start must be clear of the buttons, or the press would go to one.
    if (!s.points.empty() && !engine::UiSystem::Current().IsFreeForDrag(Vec2(camera->WorldToScreenPoint(s.points[0]))))
      return false;
    for (const Vec3& p : s.points) {
      // The overshoot past the hedge may leave the view; the meadow part may not.
      const Vec3 q(std::clamp(p.x, -kHalfWidth, kHalfWidth), p.y, p.z);
      const Vec3 sp = camera->WorldToScreenPoint(q);
      if (sp.z <= 0.0f || sp.x < 0.03f * size.x || sp.x > 0.97f * size.x || sp.y < bottom || sp.y > 0.76f * size.y)
        return false;
    }
  }
  return true;
}

void SheepBot::Sample(engine::InputFrame& frame) {
  frame.Clear();
  if (tapPhase_ == 1) {  // second half of a tap
    frame.pointerReleased = true;
    frame.pointerPosition = tapAt_;
    tapPhase_ = 0;
    return;
  }
  AnimalUnitManager* units = AnimalUnitManager::Instance();
  if (!units) {  // not in the herding scene (loading between levels)
    if (pressed_) frame.pointerReleased = true;
    pressed_ = false;
    stroke_.clear();
    sceneStamp_ = 0;
    return;
  }
  if (units->GetId() != sceneStamp_) {
    sceneStamp_ = units->GetId();
    Reset();
  }
  if (RunStroke(frame)) return;
  const double now = engine::Time::GetUnscaledTimeAsDouble();
  if (now < waitUntil_) return;
  if (!planned_) {  // the level is in place once the scene's first frame has run
    rows_ = PlanLevel();
    planned_ = true;
  }
  if (TapTutorial(frame, now)) return;
  const std::string state = SheepSceneState::State();
  if (AnswerEndScreen(state, frame, now)) return;
  const bool started = state == "running";
  if (FenceNextRow(*units, started)) return;
  if (!started) {
    StartRun(frame, now);
    return;
  }
  RestartWhenStuck(*units, frame, now);
}

// The fence tutorial freezes the game until its button is tapped.
bool SheepBot::TapTutorial(engine::InputFrame& frame, double now) {
  for (auto* t : engine::FindComponents<Fenceway::GameTutorial::DrawFenceTutorial>())
    if (t->_tutorialObj && t->_tutorialObj->IsActiveInHierarchy() && t->_drawButton) {
      Press(engine::UiSystem::Current().AimTap(*t->_drawButton), frame);
      waitUntil_ = now + 0.3;
      return true;
    }
  return false;
}

// The end screen goes on to the next level, the fail screen tries again; a screen
// that has just come up is read before its button is tapped.
bool SheepBot::AnswerEndScreen(const std::string& state, engine::InputFrame& frame, double now) {
  if ((state == "end" || state == "fail") && screenSeen_ != state) {
    screenSeen_ = state;
    waitUntil_ = now + 1.5;
    return true;
  }
  if (state == "end") {
    if (TapButtonAt("Canvas/EndScreen/NextButton", frame)) waitUntil_ = now + 1.0;
    return true;
  }
  if (state == "fail") {
    if (TapButtonAt("Canvas/FailScreen/RestartButton", frame)) waitUntil_ = now + 1.0;
    return true;
  }
  return false;
}

// Queues the strokes of the next row in view the flock has not reached yet.
bool SheepBot::FenceNextRow(const AnimalUnitManager& units, bool started) {
  float front = 1e9f;
  for (const auto& ref : units.animalUnits)
    if (ref && ref->GetSceneObject().IsActiveInHierarchy())
      front = std::min(front, ref->GetTransform().GetPosition().z);
  for (Row& row : rows_) {
    if (row.done) continue;
    if (started && front < row.z + 6.0f) {  // the flock is there already
      row.done = true;
      continue;
    }
    if (!Visible(row.strokes, !started)) break;  // further rows come into view later
    row.done = true;
    Queue(row.strokes);
    return true;
  }
  return false;
}

// Everything in view is fenced: start the run.
void SheepBot::StartRun(engine::InputFrame& frame, double now) {
  if (TapButtonAt("Canvas/StartScreen/StartButton", frame)) {
    waitUntil_ = now + 0.5;
    runStarted_ = now;
  }
}

// A level that cannot end any more (too few sheep for the gate, or a flock stuck
// for long) is played again from the HUD's restart button.
void SheepBot::RestartWhenStuck(const AnimalUnitManager& units, engine::InputFrame& frame, double now) {
  if ((runStarted_ > 0.0 && now - runStarted_ > 150.0) || GateOutOfReach(units)) {
    if (TapButtonAt("Canvas/RestartButton", frame)) {
      engine::Log::Info("Bot: the gate cannot open any more; restarting the level");
      waitUntil_ = now + 1.0;
    }
  }
}

}  // namespace islehaul::sheep
