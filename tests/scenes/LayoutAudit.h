#pragma once
// The layout audit of a whole scene: the scene is played headless by its bot (or left
// alone) in a window of each shape; at each moment of play every view of it (the HUD
// as played, or with panels and hints shown) is recorded and checked with
// engine::CheckLayout. The findings of one shape come back as one text, a finding a
// line with the moments and views it was seen at, so a test reads
//
//   EXPECT_EQ(layout_audit::Run(MyScene(), GetParam()), "");
//
// A mode adds its audit in a file of its own: a SceneAudit (moments, views, rules)
// and a parameterised test over layout_audit::Shapes() (see TruckLayoutAuditTest.cpp).
// Views change the scene between frames and undo every change before play goes on,
// so the bot plays on as if nothing had been looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/gl/Atlas.h"
#include "engine/gl/Font.h"
#include "engine/gl/FontMetrics.h"
#include "engine/layout/LayoutCheck.h"
#include "engine/layout/ScreenLayout.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace layout_audit {

// Window shapes a player meets: a desktop window both ways, an older tablet, and a
// long phone both ways.
struct Shape {
  const char* name;
  engine::Vec2 size;
};
inline void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
inline std::vector<Shape> Shapes() {
  return {{"Wide16x9", {1280.0f, 720.0f}},
          {"Tall9x16", {720.0f, 1280.0f}},
          {"Tablet4x3", {1024.0f, 768.0f}},
          {"Phone19x9", {2340.0f, 1080.0f}},
          {"Phone9x19", {1080.0f, 2340.0f}}};
}

// Changes a view makes, undone in reverse order.
class Undo {
 public:
  ~Undo() { Restore(); }
  void Add(std::function<void()> undo) { undos_.push_back(std::move(undo)); }
  // Switches `o` on or off, to be switched back.
  void Show(engine::SceneObject* o, bool on = true) {
    if (!o) return;
    const bool was = o->IsActiveSelf();
    o->SetActive(on);
    Add([o, was] { o->SetActive(was); });
  }
  void Restore() {
    for (auto it = undos_.rbegin(); it != undos_.rend(); ++it) (*it)();
    undos_.clear();
  }

 private:
  std::vector<std::function<void()>> undos_;
};

struct View {
  std::string name;
  std::function<void(Undo&)> make;  // nothing: the screen as played
  std::vector<std::string> panels;  // the panels it opens, by path
};

struct Moment {
  std::string name;
  double seconds;  // of play since the scene started
};

struct SceneAudit {
  std::string scene;
  bool bot = true;
  std::vector<Moment> moments;
  std::vector<View> views;
  // The scene's own rules for one recorded frame (what the HUD keeps clear, ...).
  std::function<void(engine::LayoutRules&)> rules;
};

// What a program may add to every audit it runs (the contrast program draws each view
// and judges its texts): called once the App stands, and for each recorded view with
// its findings a line each.
struct ExtraChecks {
  bool only = false;  // the layout's own findings left to the audit program
  std::function<void(engine::App&, const Shape&)> started;
  std::function<std::vector<std::string>(const engine::ScreenLayout&)> view;
};
inline ExtraChecks& Extra() {
  static ExtraChecks checks;
  return checks;
}

inline engine::SceneObject* At(const std::string& path) {
  return engine::World::Current().GetActiveScene().FindByPath(path);
}

// The font the game draws with, measuring every text the audit looks at.
inline bool InstallFontMetrics() {
  static engine::gl::Atlas atlas(1024, 1024);
  static engine::gl::Font font;
  static engine::gl::FontMetrics metrics(font);
  static bool loaded = [] {
    std::string error;
    return font.Load(engine::gl::kDefaultFontPath, atlas, error);
  }();
  if (loaded) engine::TextMetrics::Install(&metrics);
  return loaded;
}

inline std::string Run(const SceneAudit& audit, const Shape& shape) {
  if (!InstallFontMetrics()) return std::string("no font at ") + engine::gl::kDefaultFontPath;
  engine::Log::SetPrinting(false);
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("islehaul-audit-" + audit.scene + "-" + shape.name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  engine::DataFolder::SetOverride(dataDir);
  engine::AssetStore::SetRoot(GAME_ASSETS_DIR);
  engine::AssetStore::ResetForTests();
  engine::SceneLoader::Instance().Clear();
  islehaul::RegisterScenes();
  engine::Screen::SetSize(shape.size);
  islehaul::Launch().bot = audit.bot;

  // Each finding once, with where it was seen.
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::string>> seenAt;
  int views = 0;
  {
    auto app = std::make_unique<engine::App>();
    if (Extra().started) Extra().started(*app, shape);
    if (!app->LoadScene(audit.scene)) return "no scene " + audit.scene;
    for (const Moment& m : audit.moments) {
      while (engine::Time::GetUnscaledTimeAsDouble() + 1e-9 < m.seconds) app->Frame(1.0f / 60.0f);
      for (const View& v : audit.views) {
        Undo undo;
        if (v.make) v.make(undo);
        engine::LayoutRules rules;
        rules.openedPanels = v.panels;
        if (audit.rules) audit.rules(rules);
        const engine::ScreenLayout layout = engine::ScreenLayout::Capture();
        ++views;
        std::vector<std::string> lines;
        if (!Extra().only)
          for (const engine::LayoutFinding& f : engine::CheckLayout(layout, rules)) lines.push_back(f.ToString());
        if (Extra().view)
          for (std::string& line : Extra().view(layout)) lines.push_back(std::move(line));
        for (const std::string& line : lines) {
          if (!seenAt.count(line)) order.push_back(line);
          auto& where = seenAt[line];
          const std::string here = m.name + " / " + v.name;
          if (where.size() < 4) where.push_back(here);
        }
        undo.Restore();
        engine::UiSystem::Current().Layout();
      }
    }
    if (engine::UiSystem* ui = app->FindSystem<engine::UiSystem>())
      for (const std::string& r : ui->GetFailedTapReasons()) {
        const std::string line = "failed tap: " + r;
        if (!seenAt.count(line)) order.push_back(line);
        seenAt[line];
      }
  }
  islehaul::Launch().bot = false;
  engine::TextMetrics::Install(nullptr);
  engine::AssetStore::ResetForTests();
  engine::AssetStore::SetRoot({});
  engine::Screen::SetSize({1280.0f, 720.0f});
  std::filesystem::remove_all(dataDir);
  if (views == 0) return "nothing was looked at";

  std::string out;
  for (const std::string& line : order) {
    out += line;
    const auto& where = seenAt[line];
    for (size_t i = 0; i < where.size(); ++i) out += (i ? "; " : "  [at ") + where[i];
    if (!where.empty()) out += "]";
    out += "\n";
  }
  return out;
}

}  // namespace layout_audit
