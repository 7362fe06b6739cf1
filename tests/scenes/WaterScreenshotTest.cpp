// The truck game's sea in pictures drawn by this program (under Xvfb), the camera
// set over the south coast looking out to sea: the water next to the beach is
// lighter than the same water drawn without its coast band, open water is not
// touched by the band, and a second later the open water has moved while the land
// has not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ScenePicture.h"

namespace {

using engine::Vec3;
using engine::gl::PixelImage;
using scene_picture::Rgb;

// The island's south beach runs along z = -31.5 (tiles end at -30); sand spits reach
// about 4 m further. Sample lines parallel to it, clear of the pier (x 5..7).
constexpr float kBeachZ = -31.5f;
constexpr float kWaterY = -0.35f;

engine::MeshRenderer* Water() {
  for (engine::MeshRenderer* m : engine::FindComponents<engine::MeshRenderer>())
    if (m->GetMaterial().water.enabled) return m;
  return nullptr;
}

PixelImage DrawOverTheCoast() {
  engine::Camera* camera = engine::Camera::GetMain();
  camera->GetTransform().SetPosition(Vec3(-10.0f, 18.0f, -8.0f));
  camera->GetTransform().SetForward(engine::math::Normalize(Vec3(0.0f, -18.0f, -28.0f)));
  scene_picture::Gpu& gpu = scene_picture::SharedGpu();
  gpu.target.Bind();
  gpu.renderer.DrawFrame({scene_picture::kWidth, scene_picture::kHeight});
  return gpu.target.Read();
}

// Pixels where the world points of a line along the coast, `out` metres off the
// beach, land (those under the HUD left out).
std::vector<scene_picture::ImagePoint> Line(float out, float y = kWaterY) {
  std::vector<scene_picture::ImagePoint> points;
  const engine::Camera& camera = *engine::Camera::GetMain();
  for (float x = -26.0f; x <= 2.0f; x += 1.0f) {
    const auto p = scene_picture::Project(camera, Vec3(x, y, kBeachZ - out));
    if (p && !scene_picture::UnderHud(*p)) points.push_back(*p);
  }
  return points;
}

int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

float MeanBrightness(const PixelImage& image, const std::vector<scene_picture::ImagePoint>& points) {
  float sum = 0.0f;
  for (const auto& p : points)
    sum += static_cast<float>(Brightness(scene_picture::At(image, static_cast<int>(p.x), static_cast<int>(p.y))));
  return points.empty() ? 0.0f : sum / static_cast<float>(points.size());
}

// Mean change per pixel between two pictures over the points' 5 x 5 patches.
float MeanChange(const PixelImage& a, const PixelImage& b, const std::vector<scene_picture::ImagePoint>& points) {
  float sum = 0.0f;
  int n = 0;
  for (const auto& p : points)
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
        const Rgb s = scene_picture::At(a, x, y), t = scene_picture::At(b, x, y);
        sum += static_cast<float>(std::abs(s.r - t.r) + std::abs(s.g - t.g) + std::abs(s.b - t.b));
        ++n;
      }
  return n ? sum / static_cast<float>(n) : 0.0f;
}

bool IsWater(const Rgb& c) { return c.b > c.r + 40 && c.b >= c.g; }

TEST(WaterShots, TheCoastHasALighterBandAndTheOpenWaterMovesWhileTheLandStands) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  scene_picture::ScenePlay play;
  ASSERT_TRUE(play.Start("WoodCollect", false));
  play.RunTo(3.0);
  engine::MeshRenderer* water = Water();
  ASSERT_NE(water, nullptr) << "the truck game's sea has no water look";

  const PixelImage first = DrawOverTheCoast();
  if (const char* keep = std::getenv("ISLEHAUL_WATER_SHOT")) {
    std::string error;
    engine::gl::WritePng(keep, first, error);
  }
  const auto nearCoast = Line(7.0f), openSea = Line(40.0f);
  // The wild land of the tiles along the south coast.
  const auto land = Line(-6.0f, 0.0f);
  ASSERT_GE(nearCoast.size(), 10u);
  ASSERT_GE(openSea.size(), 10u);
  ASSERT_GE(land.size(), 10u);
  for (const auto& p : nearCoast)
    ASSERT_TRUE(IsWater(scene_picture::At(first, static_cast<int>(p.x), static_cast<int>(p.y))))
        << "no water drawn 7 m off the beach at " << p.x << ", " << p.y;

  // The same frame without the band: only the water by the coast gets darker.
  engine::WaterLook look = water->GetMaterial().water;
  water->GetMaterial().water.coastHalfSize = engine::Vec2(0.0f);
  const PixelImage plain = DrawOverTheCoast();
  water->GetMaterial().water = look;
  EXPECT_GT(MeanBrightness(first, nearCoast), MeanBrightness(plain, nearCoast) + 40.0f);
  EXPECT_NEAR(MeanBrightness(first, openSea), MeanBrightness(plain, openSea), 2.0f);
  // Lighter than open water too, though the haze lightens the far sea.
  EXPECT_GT(MeanBrightness(first, nearCoast), MeanBrightness(first, openSea) + 20.0f);

  // A second later, from the same place.
  play.RunTo(4.0);
  const PixelImage later = DrawOverTheCoast();
  EXPECT_GT(MeanChange(first, later, openSea), 3.0f) << "the open water stands still";
  EXPECT_LT(MeanChange(first, later, land), 0.5f) << "the land moved";
}

}  // namespace
