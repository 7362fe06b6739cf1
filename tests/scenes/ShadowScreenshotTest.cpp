// The sun's shadows in pictures of the modes drawn by this program (under Xvfb): at
// high quality the ground next to a unit (the truck, a sheep, the queen bee, an ant)
// is darker there than in the same frame drawn with the unit hidden; at low quality
// it is not. The same holds for the unit's soft contact disc alone. A shadowed pixel is the hidden-unit picture's own
// colour, only darker, so a unit's own pixels (other colours) do not count as its shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScenePicture.h"
#include "engine/render/ContactShadow.h"
#include "game/modes/ant/AntWorker.h"
#include "game/modes/bee/colony/PlayerController.h"
#include "game/modes/sheep/AnimalUnit.h"
#include "game/truck/Truck.h"

namespace {

using engine::gl::PixelImage;
using engine::gl::RenderQuality;
using scene_picture::Rgb;

// The frame drawn again at the given quality, the game standing still.
PixelImage DrawNext(scene_picture::ScenePlay&, RenderQuality quality) {
  scene_picture::Gpu& gpu = scene_picture::SharedGpu();
  gpu.renderer.SetQuality(quality);
  gpu.target.Bind();
  gpu.renderer.DrawFrame({scene_picture::kWidth, scene_picture::kHeight});
  return gpu.target.Read();
}

// The pixels the unit itself covers: drawn once in one plain colour no scene uses.
std::vector<bool> Covered(scene_picture::ScenePlay& play, engine::SceneObject& unit) {
  std::vector<std::pair<engine::MeshRenderer*, std::vector<engine::Material>>> kept;
  for (engine::MeshRenderer* m : unit.GetComponentsInChildren<engine::MeshRenderer>()) {
    kept.emplace_back(m, m->GetMaterials());
    std::vector<engine::Material> plain(std::max<size_t>(1, m->GetMaterials().size()));
    for (engine::Material& p : plain) {
      p.color = engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
      p.unlit = true;
    }
    m->SetMaterials(plain);
  }
  const PixelImage image = DrawNext(play, RenderQuality::Low);
  for (auto& [m, materials] : kept) m->SetMaterials(materials);
  std::vector<bool> covered(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Rgb p = scene_picture::At(image, x, y);
      // A pixel and its neighbours (edges blend in the multisampled picture).
      if (p.r > 200 && p.g < 60 && p.b > 200)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < image.width && y + dy < image.height)
              covered[static_cast<size_t>(y + dy) * image.width + x + dx] = true;
    }
  return covered;
}

// The same ground, darker: every channel 35 to 90 % of the unit-less picture's, within
// 30 % of each other (the sky light under a shadow is bluer than the sun).
bool IsShadowOf(const Rgb& with, const Rgb& without) {
  const int w[3] = {with.r, with.g, with.b}, o[3] = {without.r, without.g, without.b};
  float lo = 10.0f, hi = 0.0f;
  for (int c = 0; c < 3; ++c) {
    if (o[c] < 40) continue;  // too dark a channel to say
    const float k = static_cast<float>(w[c]) / static_cast<float>(o[c]);
    lo = std::min(lo, k);
    hi = std::max(hi, k);
  }
  return hi > 0.0f && lo >= 0.35f && hi <= 0.9f && hi - lo < 0.3f;
}

struct Darkening {
  int region = 0;    // picture pixels around the unit, off the unit and the HUD
  int shadowed = 0;  // of those, ground made darker by the unit
  int unit = 0;      // pixels of the unit itself there
};

// What a comparison takes away: the unit's meshes (so the sun's shadow goes with
// them), or only its contact disc (the unit stays, casting its sun shadow in both).
enum class Caster { Sun, ContactDisc };

// While alive, the object's contact discs are off.
class NoDiscs {
 public:
  explicit NoDiscs(engine::SceneObject& o) {
    for (engine::ContactShadow* d : o.GetComponentsInChildren<engine::ContactShadow>())
      if (d->IsEnabled()) {
        d->SetEnabled(false);
        off_.emplace_back(d);
      }
  }
  ~NoDiscs() {
    for (const auto& d : off_)
      if (d) d->SetEnabled(true);
  }
  NoDiscs(const NoDiscs&) = delete;
  NoDiscs& operator=(const NoDiscs&) = delete;
  bool Any() const { return !off_.empty(); }

 private:
  std::vector<engine::Ref<engine::ContactShadow>> off_;
};

// The pixels within `reach` world units of the unit's foot on the ground, in the
// pictures with and without what `caster` names.
Darkening Measure(scene_picture::ScenePlay& play, engine::SceneObject& unit, RenderQuality quality, float reach,
                  Caster caster = Caster::Sun) {
  Darkening d;
  const engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return d;
  const engine::Vec3 foot = unit.GetTransform().GetPosition() * engine::Vec3(1, 0, 1);
  const auto at = scene_picture::Project(*camera, foot);
  if (!at) return d;
  const float radius = scene_picture::PixelsAcross(*camera, foot, reach);
  const std::vector<bool> covered = Covered(play, unit);
  const PixelImage with = DrawNext(play, quality);
  PixelImage without;
  if (caster == Caster::Sun) {
    scene_picture::Unseen hidden({&unit});
    without = DrawNext(play, quality);
  } else {
    NoDiscs off(unit);
    if (!off.Any()) return d;  // no disc: nothing to measure
    without = DrawNext(play, quality);
  }
  const int r = static_cast<int>(radius);
  for (int y = static_cast<int>(at->y) - r; y <= static_cast<int>(at->y) + r; ++y)
    for (int x = static_cast<int>(at->x) - r; x <= static_cast<int>(at->x) + r; ++x) {
      if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
      const float dx = static_cast<float>(x) - at->x, dy = static_cast<float>(y) - at->y;
      if (dx * dx + dy * dy > radius * radius) continue;
      if (covered[static_cast<size_t>(y) * with.width + x]) {
        ++d.unit;
        continue;
      }
      if (scene_picture::UnderHud({static_cast<float>(x), static_cast<float>(y)}, 0.0f)) continue;
      ++d.region;
      if (IsShadowOf(scene_picture::At(with, x, y), scene_picture::At(without, x, y))) ++d.shadowed;
    }
  return d;
}

struct Case {
  const char* scene;
  bool bot;
  double at;
  float reach;  // world units around the unit's foot that its shadow falls in
  std::function<std::vector<engine::SceneObject*>()> units;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.scene; }

template <class T>
std::vector<engine::SceneObject*> All() {
  std::vector<engine::SceneObject*> out;
  for (T* t : engine::FindComponents<T>()) out.push_back(&t->GetSceneObject());
  return out;
}

class ShadowShots : public ::testing::TestWithParam<Case> {
 protected:
  // The first few units on screen in the open, darker by `caster` at high and not at low.
  void ExpectDarkerAtHighOnly(Caster caster) {
    const Case& c = GetParam();
    scene_picture::ScenePlay play;
    ASSERT_TRUE(play.Start(c.scene, c.bot));
    play.RunTo(c.at);
    int measured = 0, darkAtHigh = 0;
    std::string counts;
    for (engine::SceneObject* unit : c.units()) {
      if (measured == 4) break;
      const Darkening low = Measure(play, *unit, RenderQuality::Low, c.reach, caster);
      // Units out of sight (behind others, not yet in play) tell nothing.
      if (low.region < 40 || low.unit < 10) continue;
      const Darkening high = Measure(play, *unit, RenderQuality::High, c.reach, caster);
      ++measured;
      SCOPED_TRACE(std::string(c.scene) + " unit " + unit->GetName());
      // At low nothing but the unit itself changes; at high its shadow darkens a
      // clear part of the ground around it.
      EXPECT_LE(low.shadowed, low.region / 50) << low.shadowed << " of " << low.region;
      // A unit's shadow lies partly under the unit itself as the camera sees it; what
      // shows beside it is a few pixels for a sheep, many for the queen.
      if (high.shadowed >= 6 && high.shadowed > 3 * low.shadowed) ++darkAtHigh;
      counts += " " + std::to_string(high.shadowed) + "/" + std::to_string(high.region);
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << scene_picture::Keep(DrawNext(play, RenderQuality::High), std::string(c.scene) + "-high.png");
      }
    }
    scene_picture::SharedGpu().renderer.SetQuality(RenderQuality::Low);
    ASSERT_GT(measured, 0) << "no unit of " << c.scene << " in the open";
    EXPECT_GE(darkAtHigh * 2, measured) << darkAtHigh << " of " << measured
                                        << " units darken the ground at high (shadowed / around:" << counts << ")";
  }
};

TEST_P(ShadowShots, TheGroundByAUnitIsDarkerAtHighQualityAndNotAtLow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ExpectDarkerAtHighOnly(Caster::Sun);
}

// The soft disc under the unit alone: the same frame with only the disc switched off.
TEST_P(ShadowShots, AUnitsContactDiscDarkensTheGroundUnderItAtHighQualityAndNotAtLow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ExpectDarkerAtHighOnly(Caster::ContactDisc);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ShadowShots,
                         ::testing::Values(Case{"WoodCollect", true, 6.0, 3.0f, [] { return All<Truck>(); }},
                                           Case{"SheepHerding", false, 3.0, 0.8f, [] { return All<AnimalUnit>(); }},
                                           Case{"BeeColony", true, 4.0, 1.5f, [] { return All<PlayerController>(); }},
                                           Case{"AntColony", true, 8.0, 0.5f, [] { return All<AntWorker>(); }}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.scene); });

}  // namespace
