#pragma once
// What a player sees answer their play, for one scene: a number pop at each sale
// ("+40") and purchase ("-120"), a short celebration (confetti and a scale punch) on
// a tile bought, an upgrade and a level won, price buttons greyed while they cannot be
// paid and shaken when a tap is refused, the shop mark breathing while something can
// be bought, and the coin counter bumping as coins land. One per scene, added by the
// scene list after the scene is built, like its sound cues: it joins the game's play
// events and the buttons' class-wide lists, so no game class knows about it.
//
// Everything here only draws. It runs on game time (the time scale stops it), draws
// from a random sequence of its own, and its graphics take no touches, so the game
// plays exactly as it does without it.
#include <random>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/runtime/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "game/core/PlayEvents.h"

namespace engine {
class Button;
class Canvas;
class Scene;
class SceneObject;
class Tweens;
class UiRect;
}  // namespace engine
class GoldPanelUI;
class StoreUIButton;
class UpgradeShopUI;

namespace islehaul::feedback {

class FeedbackCues : public engine::ComponentOf<FeedbackCues> {
 public:
  // A number pop on screen now.
  struct PopView {
    std::string text;
    engine::Vec2 screen{0.0f};  // its centre, pixels
    float alpha = 1.0f;
  };
  std::vector<PopView> GetPops() const;
  // Confetti pieces in flight on the HUD.
  int GetConfettiCount() const;

  // How long a pop and a shake last, in seconds of game time.
  static constexpr float kPopTime = 1.1f;
  static constexpr float kShakeTime = 0.4f;

  // Shows `text` with the sprite `icon` rising from a world point (kept over it as the
  // camera moves), or from a screen point.
  void PopAtWorld(const engine::Vec3& world, std::string text, const engine::Color& color,
                  const std::string& icon = "coin");
  void PopAtScreen(engine::Vec2 screen, std::string text, const engine::Color& color, const std::string& icon = "coin");
  // A scale punch and a sideways shake of a HUD rect (drawing only).
  void Punch(engine::UiRect& rect, float amount = 0.18f, float duration = 0.35f);
  void Shake(engine::UiRect& rect);
  // Confetti out of a screen point on the HUD, and out of a world point.
  void ConfettiAtScreen(engine::Vec2 screen, int count);
  void ConfettiAtWorld(const engine::Vec3& world, float size);

 protected:
  void OnCreate() override;
  void OnFirstActive() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  struct PriceRow {
    engine::Ref<UpgradeShopUI> row;
    bool atMax = false;  // as of the last frame: a tap then finds it sold out
  };
  struct PriceButton {
    engine::Ref<StoreUIButton> store;
    int cost = 0;  // the price as of the last frame: a purchase raises it before it is told
  };
  struct Mark {
    engine::Ref<engine::SceneObject> mark;
    float phase = 0.0f;  // seconds into the pulse
  };

  void OnPlayEvent(PlayEvent event, const engine::Component* who);
  void OnRefusedPress(engine::Button& button);
  void OnAnyClick(engine::Button& button);
  void OnCoinsLanded(float, bool, engine::Transform*, bool);
  void OnSale(const engine::Component* who);
  void OnTileBought(const engine::Component* who);
  void OnUpgrade(const engine::Component* who);
  void OnRowBought(UpgradeShopUI& row);
  void OnLevelWon();
  // The price buttons look as affordable as they are; snapshots for the next frame.
  void RefreshPrices();
  void PulseMarks(float dt);
  void PopAt(engine::Vec2 screen, const engine::Vec3* world, std::string text, const engine::Color& color,
             const std::string& icon);
  // Screen pixels, z the depth in front of the main camera (not above 0: behind it).
  engine::Vec3 ScreenOf(const engine::Vec3& world) const;
  engine::Vec2 CentreOf(const engine::UiRect& rect) const;
  static engine::Rect ScreenRectOf(engine::UiRect& rect);
  float CanvasScale() const;

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Tweens> tweens_;
  std::vector<PriceRow> rows_;
  std::vector<PriceButton> stores_;
  std::vector<Mark> marks_;
  engine::Ref<engine::UiRect> coinTarget_;  // where the flying coins land
  std::vector<engine::Ref<engine::SceneObject>> pops_;
  std::vector<engine::Ref<engine::SceneObject>> confetti_;  // one holder per burst
  int walletCoins_ = 0;                                     // the bee wallet's coins as of the last frame
  std::minstd_rand draws_{20240715u};                       // its own draws: the game's sequence stays as it was
};

// Adds the cues as a root object of the scene.
void AddFeedbackCues(engine::Scene& scene);

}  // namespace islehaul::feedback
