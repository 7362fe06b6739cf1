#pragma once
// A scene played in this process and drawn as the window draws it (1280 x 720,
// the game's renderer, 1/60 s of game time a frame), so that a test can read the
// picture and the scene of the same frame: where the units stand, through the main
// camera, and which pixels they cover. Needs a display (run under Xvfb).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bots/BotPlayer.h"
#include "engine/assets/AssetStore.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlWindow.h"
#include "engine/gl/Pixels.h"
#include "engine/gl/RenderSystem.h"
#include "engine/gl/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "scenes/Scenes.h"

namespace scene_picture {

inline constexpr int kWidth = 1280, kHeight = 720;

// One pixel's colour, 0..255 a channel.
struct Rgb {
  int r, g, b;
};

// The window, the renderer and an offscreen target, opened once for the program.
struct Gpu {
  engine::gl::GlWindow window;
  engine::gl::GlRenderer renderer;
  engine::gl::RenderTarget target;
  std::string error;
  bool ok = false;
};

inline Gpu& SharedGpu() {
  static std::unique_ptr<Gpu> gpu = [] {
    auto g = std::make_unique<Gpu>();
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::gl::RendererOptions ro;
    ro.spriteFolder = (engine::AssetStore::Root() / "sprites").string();
    engine::gl::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    if (!g->window.Open(wo, g->error)) return g;
    if (!g->renderer.Init(ro, g->error)) return g;
    if (!g->target.Create(kWidth, kHeight)) {
      g->error = "cannot create an offscreen framebuffer";
      return g;
    }
    g->ok = true;
    return g;
  }();
  return *gpu;
}

// A scene from its loading on, every frame drawn; the data folder is a fresh one
// of its own, removed at the end.
class ScenePlay {
 public:
  // False (with a test failure) when there is no GL 3.3 display or no such scene.
  bool Start(const std::string& scene, bool bot) {
    Gpu& gpu = SharedGpu();
    if (!gpu.ok) {
      ADD_FAILURE() << "no OpenGL 3.3 display: " << gpu.error;
      return false;
    }
    engine::Log::SetPrinting(false);
    engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
    engine::AssetStore::ResetForTests();
    engine::SceneLoader::Instance().Clear();
    islehaul::RegisterScenes();
    data_ = std::filesystem::temp_directory_path() /
            ("islehaul-picture-" + std::to_string(::getpid()) + "-" + scene + (bot ? "-bot" : ""));
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    islehaul::ApplyLaunchSettings(islehaul::LaunchSettings{data_.string()});
    app_ = std::make_unique<engine::App>();
    if (bot) islehaul::AttachBots(*app_);
    engine::Screen::SetSize({kWidth, kHeight});
    app_->SetRendering(true);
    app_->System<engine::gl::RenderSystem>().Attach(&gpu.renderer);
    gpu.target.Bind();
    if (!app_->LoadScene(scene)) {
      ADD_FAILURE() << "no scene " << scene;
      return false;
    }
    return true;
  }
  ~ScenePlay() {
    app_.reset();
    engine::AssetStore::ResetForTests();
    std::error_code ec;
    if (!data_.empty()) std::filesystem::remove_all(data_, ec);
  }

  // Frames until game time reaches `seconds`, as --screenshot FILE --at SECONDS does.
  void RunTo(double seconds) {
    while (engine::Time::GetTimeAsDouble() + 1e-6 < seconds) Step();
  }
  void Step() {
    SharedGpu().target.Bind();
    app_->Frame(1.0f / 60.0f);
  }
  // What the last frame drew.
  engine::gl::PixelImage Picture() const { return SharedGpu().target.Read(); }

 private:
  std::unique_ptr<engine::App> app_;
  std::filesystem::path data_;
};

inline Rgb At(const engine::gl::PixelImage& image, int x, int y) {
  const size_t i = 4 * (static_cast<size_t>(y) * image.width + x);
  return Rgb{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// Where a world point lands in the picture (x from the left, y from the top), or
// nothing when it lies behind the camera or outside the picture.
struct ImagePoint {
  float x, y;
};
inline std::optional<ImagePoint> Project(const engine::Camera& camera, const engine::Vec3& world) {
  const engine::Vec3 s = camera.WorldToScreenPoint(world);
  if (s.z <= camera.GetNearClip()) return std::nullopt;
  const float x = s.x, y = static_cast<float>(kHeight) - s.y;
  if (x < 0.0f || y < 0.0f || x >= static_cast<float>(kWidth) || y >= static_cast<float>(kHeight)) return std::nullopt;
  return ImagePoint{x, y};
}
// Pixels across that `size` world units at `world` take on the picture (seen face on).
inline float PixelsAcross(const engine::Camera& camera, const engine::Vec3& world, float size) {
  const engine::Vec3 a = camera.WorldToScreenPoint(world);
  const engine::Vec3 b = camera.WorldToScreenPoint(world + camera.GetTransform().GetRight() * size);
  return std::hypot(b.x - a.x, b.y - a.y);
}

// True when a HUD graphic (an image or a text) is drawn over this point: the world
// does not show there, so nothing of it can be checked there.
inline bool UnderHud(const ImagePoint& p, float margin = 4.0f) {
  const engine::Vec2 screen(p.x, static_cast<float>(kHeight) - p.y);
  auto covers = [&](const engine::Graphic& g) {
    if (!g.IsActiveAndEnabled() || g.GetColor().a < 0.05f) return false;
    const engine::Rect r = g.GetRect().GetScreenRect();
    return screen.x > r.min.x - margin && screen.x < r.max.x + margin && screen.y > r.min.y - margin &&
           screen.y < r.max.y + margin;
  };
  for (const engine::Image* g : engine::FindComponents<engine::Image>())
    if (covers(*g)) return true;
  for (const engine::TextLabel* g : engine::FindComponents<engine::TextLabel>())
    if (covers(*g)) return true;
  return false;
}

// Share of the pixels within `radius` of `at` that `is` accepts.
template <class Is>
float Share(const engine::gl::PixelImage& image, const ImagePoint& at, float radius, Is&& is) {
  int inside = 0, accepted = 0;
  const int r = static_cast<int>(std::ceil(radius));
  const int cx = static_cast<int>(at.x), cy = static_cast<int>(at.y);
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
      ++inside;
      if (is(At(image, x, y))) ++accepted;
    }
  return inside ? static_cast<float>(accepted) / static_cast<float>(inside) : 0.0f;
}

// A lit shade of `colour`: the same hue (within about 5 degrees between the
// colours as vectors) at 0.3 to 1.4 times its brightness. Shading scales a flat
// colour (the light's tint turns it a little), so a unit's lit faces pass while
// the ground's colours do not.
inline bool IsShadeOf(const Rgb& p, const engine::Color& colour) {
  const float cr = 255.0f * colour.r, cg = 255.0f * colour.g, cb = 255.0f * colour.b;
  const float dot = static_cast<float>(p.r) * cr + static_cast<float>(p.g) * cg + static_cast<float>(p.b) * cb;
  const float pp = static_cast<float>(p.r * p.r + p.g * p.g + p.b * p.b), cc = cr * cr + cg * cg + cb * cb;
  if (pp <= 0.0f || cc <= 0.0f || dot <= 0.0f) return false;
  const float k = dot / cc;  // brightness against the colour's own
  return k >= 0.3f && k <= 1.4f && dot * dot >= 0.9962f * 0.9962f * pp * cc;
}

// How many units a picture shows where the scene puts them.
struct Sightings {
  int checked = 0;                 // units on screen, in the open (not under the HUD)
  int seen = 0;                    // of those, the ones whose colour is there
  std::vector<ImagePoint> missed;  // picture points of the others

  void Add(bool shown, const ImagePoint& at) {
    ++checked;
    if (shown)
      ++seen;
    else
      missed.push_back(at);
  }
  void Add(const Sightings& more) {
    checked += more.checked;
    seen += more.seen;
    missed.insert(missed.end(), more.missed.begin(), more.missed.end());
  }
  // At least `least` units checked and at least `share` of them seen.
  bool Shows(int least, float share) const {
    return checked >= least && static_cast<float>(seen) >= share * static_cast<float>(checked);
  }
  std::string Describe() const {
    std::string text = std::to_string(seen) + " of " + std::to_string(checked) + " seen";
    for (size_t i = 0; i < missed.size() && i < 5; ++i)
      text += (i ? ", (" : "; not at (") + std::to_string(static_cast<int>(missed[i].x)) + ", " +
              std::to_string(static_cast<int>(missed[i].y)) + ")";
    return text;
  }
};

// While alive, the meshes of the given objects are off: the units stay in the
// scene, where a check looks for them, but are not drawn. A check that still
// passes then is looking at something else.
class Unseen {
 public:
  explicit Unseen(const std::vector<engine::SceneObject*>& objects) {
    for (engine::SceneObject* o : objects)
      for (engine::MeshRenderer* m : o->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (m->IsEnabled()) {
          m->SetEnabled(false);
          hidden_.emplace_back(m);
        }
  }
  ~Unseen() {
    for (const auto& m : hidden_)
      if (m) m->SetEnabled(true);
  }
  Unseen(const Unseen&) = delete;
  Unseen& operator=(const Unseen&) = delete;

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> hidden_;
};

// Writes the picture for a person to look at when a check fails; returns its path.
inline std::string Keep(const engine::gl::PixelImage& image, const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / ("islehaul-" + std::to_string(::getpid()) + "-" + name);
  std::string error;
  return engine::gl::WritePng(path.string(), image, error) ? path.string() : error;
}

}  // namespace scene_picture
