// World things besides meshes (sprites, lines, 3D text, particles), and the mesh
// side's cache and culling.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace gltest {
namespace {

using namespace engine;

const Vec4 kBackdrop{0.1f, 0.1f, 0.12f, 1.0f};

class WorldTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    SceneObject& cam = SceneObject::Create("Camera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->SetBackgroundColor(Color(kBackdrop.r, kBackdrop.g, kBackdrop.b));
    cam.GetTransform().SetPosition({0, 0, -10});  // looking along +Z at the origin
  }
  Vec2 Screen(const Vec3& world) const { return Vec2(camera_->WorldToScreenPoint(world)); }
  static Vec4 At(const gl::PixelImage& img, Vec2 p) {
    return img.AtBottomUp(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Pixels inside a screen box that differ from the backdrop.
  static int Lit(const gl::PixelImage& img, Vec2 min, Vec2 max) {
    int n = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
      for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
        if (ColorDistance(img.AtBottomUp(x, y), kBackdrop) > 0.1f) ++n;
    return n;
  }

  Camera* camera_ = nullptr;
};

TEST_F(WorldTest, SpritesFixedAndBillboardShowTheirIcon) {
  SceneObject& a = SceneObject::Create("Coin");
  a.AddComponent<SpriteRenderer>(sprites::Coin(), Vec2(2.0f));
  a.GetTransform().SetPosition({-3, 0, 0});
  SceneObject& b = SceneObject::Create("Lock");
  auto& lock = b.AddComponent<SpriteRenderer>(sprites::Lock(), Vec2(2.0f));
  // Turned edge-on to the camera: a fixed quad all but vanishes, a billboard faces the camera.
  b.GetTransform().SetPosition({0, 2.5f, 0});
  b.GetTransform().SetEulerAngles({0, 90, 0});
  gl::PixelImage img = Draw();
  Vec4 coin = At(img, Screen({-3.4f, 0, 0}));
  EXPECT_GT(coin.r, 0.8f);
  EXPECT_GT(coin.r, coin.b + 0.4f) << "gold";
  Vec2 c = Screen({0, 2.5f, 0});
  EXPECT_LT(Lit(img, c - Vec2(40), c + Vec2(40)), 100);
  lock.SetFacing(Facing::Billboard);
  // The 2-unit icon covers about 60 x 60 pixels; the lock fills a good part of it.
  EXPECT_GT(Lit(Draw(), c - Vec2(40), c + Vec2(40)), 1000);
  // A tint multiplies the icon.
  a.GetComponent<SpriteRenderer>()->SetColor(Color(0, 0, 1));
  EXPECT_LT(At(Draw(), Screen({-3.4f, 0, 0})).r, 0.05f);
}

TEST_F(WorldTest, LineRunsThroughItsColourGradient) {
  SceneObject& o = SceneObject::Create("Fence");
  LineRenderer& line = o.AddComponent<LineRenderer>();
  line.SetPositions({{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}});
  line.SetWidth(0.5f, 0.5f);
  line.SetColors(Color(1, 0, 0), Color(0, 0, 1));
  gl::PixelImage img = Draw();
  Vec4 start = At(img, Screen({-3.8f, 0, 0}));
  Vec4 middle = At(img, Screen({0, 0, 0}));
  Vec4 end = At(img, Screen({3.8f, 0, 0}));
  EXPECT_GT(start.r, 0.9f);
  EXPECT_LT(start.b, 0.1f);
  EXPECT_GT(end.b, 0.9f);
  EXPECT_LT(end.r, 0.1f);
  EXPECT_NEAR(middle.r, 0.5f, 0.06f);
  EXPECT_NEAR(middle.b, 0.5f, 0.06f);
  // Width: half a unit wide, so a point a unit above the line is clear.
  EXPECT_LT(ColorDistance(At(img, Screen({0, 1, 0})), kBackdrop), 0.02f);
}

TEST_F(WorldTest, TextLabel3DIsDrawnAroundItsAnchor) {
  SceneObject& o = SceneObject::Create("Price");
  TextLabel3D& label = o.AddComponent<TextLabel3D>("<color=#FFE000>25</color> coins", 1.0f);
  label.SetAnchor(TextAnchor::MiddleLeft);
  gl::PixelImage img = Draw();
  // Anchored middle-left at the origin: glyphs to the right, none to the left.
  Vec2 o2 = Screen({0, 0, 0});
  EXPECT_GT(Lit(img, o2 + Vec2(0, -25), o2 + Vec2(150, 25)), 300);
  EXPECT_EQ(Lit(img, o2 + Vec2(-150, -25), o2 + Vec2(-5, 25)), 0);
  // The yellow run is yellow.
  int yellow = 0;
  for (int y = static_cast<int>(o2.y) - 25; y < static_cast<int>(o2.y) + 25; ++y)
    for (int x = static_cast<int>(o2.x); x < static_cast<int>(o2.x) + 60; ++x) {
      Vec4 c = img.AtBottomUp(x, y);
      if (c.r > 0.8f && c.g > 0.7f && c.b < 0.3f) ++yellow;
    }
  EXPECT_GT(yellow, 40);
}

TEST_F(WorldTest, ALabelsPlateAndIconDrawWithItAndTheLayoutScalesOrLeavesItOut) {
  SceneObject& o = SceneObject::Create("Price");
  TextLabel3D& label = o.AddComponent<TextLabel3D>("30", 1.0f);
  label.SetFacing(Facing::Billboard);
  label.SetIcon("coin");
  label.SetPlateColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
  label.SetOnScreenLayout(false);  // its scale and hiding set here by hand
  const Vec2 c = Screen({0, 0, 0});
  // The block, centred on the origin: a coin on the left, the text on the right, all on a blue plate.
  const TextLabel3D::Block block = label.MeasureBlock(TextMetrics::Current());
  const float px = Screen({1, 0, 0}).x - c.x;  // pixels a world unit here
  gl::PixelImage img = Draw();
  const Vec4 coin = At(img, c + Vec2((block.iconOffset.x + 0.5f - block.size.x * 0.5f) * px, 0.0f));
  EXPECT_GT(coin.r, coin.b + 0.4f) << "the coin before the price";
  const Vec4 plate = At(img, c + Vec2((block.size.x * 0.5f - 0.12f) * px, 0.0f));
  EXPECT_GT(plate.b, 0.8f) << "the plate past the text";
  const int normal = Lit(img, c - Vec2(200.0f), c + Vec2(200.0f));

  label.SetLayoutScale(2.0f);
  const int doubled = Lit(Draw(), c - Vec2(200.0f), c + Vec2(200.0f));
  EXPECT_NEAR(static_cast<float>(doubled) / static_cast<float>(normal), 4.0f, 0.5f) << "twice as wide and as tall";

  label.SetHiddenByLayout(true);
  EXPECT_EQ(Lit(Draw(), c - Vec2(200.0f), c + Vec2(200.0f)), 0);
}

TEST_F(WorldTest, ParticleBurstDrawsItsLiveParticles) {
  SceneObject& o = SceneObject::Create("Poof");
  ParticleBurst& burst = o.AddComponent<ParticleBurst>();
  burst.count = 30;
  burst.speedMin = burst.speedMax = 3.0f;
  burst.gravity = Vec3(0.0f);
  burst.startSize = burst.endSize = 0.6f;
  burst.startColor = burst.endColor = Color(1, 1, 1, 1);
  burst.lifetime = 10.0f;
  Vec2 c = Screen({0, 0, 0});
  EXPECT_EQ(Lit(Draw(), c - Vec2(60), c + Vec2(60)), 0) << "nothing before Play";
  burst.Play();
  // A third of a second later they have spread about a unit (30 pixels) from the centre.
  EXPECT_GT(Lit(Draw(20), c - Vec2(60), c + Vec2(60)), 1000);
  burst.Clear();
  EXPECT_EQ(Lit(Draw(), c - Vec2(60), c + Vec2(60)), 0);
}

TEST_F(WorldTest, SharedMeshUploadsOnceAndOffscreenMeshesAreCulled) {
  // A mesh of our own: the built-in primitives may be cached by earlier tests already.
  auto box = std::make_shared<const Mesh>(PrimitiveMeshes::BuildBox(Vec3(1.0f)));
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = SceneObject::Create("Box" + std::to_string(i));
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.SetMesh(box);
    o.GetTransform().SetPosition({-4.0f + 0.2f * static_cast<float>(i), 0, 0});
    renderers.push_back(&r);
  }
  // Ten of them behind the camera, ten far off to the side.
  for (int i = 0; i < 10; ++i) renderers[i]->GetTransform().SetPosition({0, 0, -20});
  for (int i = 10; i < 20; ++i) renderers[i]->GetTransform().SetPosition({500, 0, 10});
  size_t before = GetRenderer().GetMeshCache().GetUploads();
  Draw(2);
  EXPECT_EQ(GetRenderer().GetMeshCache().GetUploads() - before, 1u) << "one shared mesh, one upload";
  EXPECT_EQ(GetRenderer().GetStats().meshesCulled, 20u);
  EXPECT_EQ(GetRenderer().GetStats().meshesSubmitted, 20u);
  EXPECT_EQ(GetRenderer().GetStats().meshDrawCalls, 1u) << "copies of one mesh draw instanced";

  // A new mesh (a cut piece, say) is a new upload; its old one is dropped once freed.
  renderers[30]->SetMesh(PrimitiveMeshes::BuildBox(Vec3(0.5f)));
  Draw();
  EXPECT_EQ(GetRenderer().GetMeshCache().GetUploads() - before, 2u);
  // Meshes freed by earlier tests may still wait for eviction: clear them out first.
  GetRenderer().GetMeshCache().EvictUnused(0, 1 << 30);
  size_t cached = GetRenderer().GetMeshCache().GetSize();
  renderers[30]->SetMesh(box);
  GetRenderer().GetMeshCache().EvictUnused(0, 1 << 30);
  EXPECT_EQ(GetRenderer().GetMeshCache().GetSize(), cached - 1);
}

TEST_F(WorldTest, SubmeshesTakeTheirOwnMaterials) {
  // Two quads side by side in one mesh, one per submesh.
  Mesh mesh;
  for (float x0 : {-2.0f, 0.0f}) {
    uint32_t b = static_cast<uint32_t>(mesh.positions.size());
    for (Vec3 p : {Vec3(x0, -1, 0), Vec3(x0, 1, 0), Vec3(x0 + 2, 1, 0), Vec3(x0 + 2, -1, 0)}) {
      mesh.positions.push_back(p);
      mesh.normals.push_back({0, 0, -1});
    }
    // Clockwise as seen from the camera at -Z: the front face.
    std::vector<uint32_t> tri = {b, b + 1, b + 2, b, b + 2, b + 3};
    if (x0 < 0)
      mesh.submeshes[0] = tri;
    else
      mesh.submeshes.push_back(tri);
  }
  SceneObject& o = SceneObject::Create("Cut");
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  r.SetMesh(std::move(mesh));
  Material red, green;
  red.color = Color(1, 0, 0);
  green.color = Color(0, 1, 0);
  red.unlit = green.unlit = true;
  r.SetMaterials({red, green});
  gl::PixelImage img = Draw();
  Vec4 left = At(img, Screen({-1, 0, 0})), right = At(img, Screen({1, 0, 0}));
  EXPECT_LT(ColorDistance(left, Vec4(1, 0, 0, 1)), 0.02f);
  EXPECT_LT(ColorDistance(right, Vec4(0, 1, 0, 1)), 0.02f);
  // Half-transparent: blended with the backdrop.
  r.GetMaterials()[1].color = Color(0, 1, 0, 0.5f);
  right = At(Draw(), Screen({1, 0, 0}));
  EXPECT_NEAR(right.g, 0.5f + 0.5f * kBackdrop.g, 0.03f);
}

// A flat white shape on the dark backdrop, turned so its edges cross the pixel grid.
MeshRenderer& TiltedCard(SceneObject& o) {
  auto& card = o.AddComponent<MeshRenderer>(PrimitiveType::Box, colors::kWhite);
  card.GetMaterial().unlit = true;
  o.GetTransform().SetLocalScale({4.0f, 3.0f, 0.1f});
  o.GetTransform().SetEulerAngles({0, 0, 17});
  return card;
}

// Pixels neither backdrop nor card: the blend along the edges that anti-aliasing makes.
int Between(const gl::PixelImage& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Vec4 c = img.AtBottomUp(x, y);
      if (ColorDistance(c, kBackdrop) > 0.15f && ColorDistance(c, Vec4(1.0f)) > 0.15f) ++n;
    }
  return n;
}

TEST_F(WorldTest, HighQualitySmoothsEdgesAndLowLeavesThemHard) {
  SceneObject& o = SceneObject::Create("Card");
  TiltedCard(o);
  gl::GlRenderer& renderer = GetRenderer();
  renderer.SetQuality(gl::RenderQuality::Low);
  const int hard = Between(Draw());
  renderer.SetQuality(gl::RenderQuality::High);
  const gl::PixelImage high = Draw();
  const int smooth = Between(high);
  renderer.SetQuality(gl::RenderQuality::Low);
  // Multisampled on a GPU, the smoothing pass in a software rasteriser: either way the edges blend.
  EXPECT_TRUE(renderer.GetSamples() > 1 || renderer.SmoothedEdges());
  // The card's outline is some 700 pixels long; at low not one pixel is in between.
  EXPECT_LE(hard, 5);
  EXPECT_GT(smooth, 200) << hard;
  // The smoothing keeps to the edges: the card's middle and the open backdrop are untouched.
  const Vec2 middle = Screen({0, 0, 0});
  EXPECT_LT(ColorDistance(At(high, middle), Vec4(1.0f)), 0.02f);
  EXPECT_LT(ColorDistance(At(high, {5.0f, 5.0f}), kBackdrop), 0.02f);
}

// A soft disc under a unit: dark in the middle, nothing at its rim, only at high
// quality, and gone once the unit rises past its fade height.
TEST_F(WorldTest, AContactShadowDarkensTheGroundUnderItsObjectAtHighQualityOnly) {
  camera_->GetTransform().SetPosition({0, 10, 0});
  camera_->GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  SceneObject& ground = SceneObject::Create("Ground");
  auto& plane = ground.AddComponent<MeshRenderer>(PrimitiveType::Plane, Color(0.6f, 0.8f, 0.5f));
  plane.GetMaterial().unlit = true;
  ground.GetTransform().SetLocalScale({40.0f, 1.0f, 40.0f});
  SceneObject& unit = SceneObject::Create("Unit");
  auto& disc = unit.AddComponent<ContactShadow>(1.0f, 0.5f);
  disc.SetFadeHeight(2.0f);
  gl::GlRenderer& renderer = GetRenderer();
  const Vec2 centre = Screen({0, 0, 0}), rim = Screen({1.2f, 0, 0}), half = Screen({0.5f, 0, 0});
  auto grey = [&](const gl::PixelImage& img, Vec2 p) { return Luminance(At(img, p)); };

  renderer.SetQuality(gl::RenderQuality::Low);
  const gl::PixelImage low = Draw();
  renderer.SetQuality(gl::RenderQuality::High);
  const gl::PixelImage high = Draw();
  unit.GetTransform().SetPosition({0, 1.0f, 0});
  const gl::PixelImage risen = Draw();
  unit.GetTransform().SetPosition({0, 2.5f, 0});
  const gl::PixelImage gone = Draw();
  renderer.SetQuality(gl::RenderQuality::Low);

  const float ground0 = grey(low, centre);
  EXPECT_NEAR(grey(low, half), ground0, 0.01f) << "no disc at low";
  EXPECT_LT(grey(high, centre), 0.6f * ground0) << "dark in the middle";
  EXPECT_LT(grey(high, centre), grey(high, half)) << "softer out from the middle";
  EXPECT_LT(grey(high, half), ground0 - 0.02f);
  EXPECT_NEAR(grey(high, rim), ground0, 0.01f) << "nothing past its radius";
  EXPECT_GT(grey(risen, centre), grey(high, centre) + 0.05f) << "fainter as the unit rises";
  EXPECT_LT(grey(risen, centre), ground0 - 0.02f);
  EXPECT_NEAR(grey(gone, centre), ground0, 0.01f) << "gone past the fade height";
}

}  // namespace
}  // namespace gltest
