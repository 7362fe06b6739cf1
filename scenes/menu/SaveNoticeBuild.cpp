/*
 * Builds the save notice as one scene root: a canvas, a rounded band near its top and a text
 * inside the band. The SaveNoticeBanner component goes on the root and gets pointers to all three.
 */
#include "scenes/menu/SaveNoticeBuild.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/menu/SaveNoticeBanner.h"
#include "scenes/SceneParts.h"
#include "scenes/menu/PauseMenuBuild.h"

namespace islehaul::menu {

using engine::Color;
using engine::Vec2;

void AddSaveNotice(engine::Scene& scene) {
  engine::SceneObject& root = parts::Root(scene, kSaveNoticeRoot);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.ScaleWithScreen(Vec2(1280.0f, 720.0f), 0.5f);
  // 1010, so the notice is drawn over the pause menu's 1000.
  canvas.SetSortOrder(kMenuSortOrder + 10);
  // Below the top rows of every HUD (the menu button, Restart), clear of its corners.
  engine::UiRect& band = parts::Rect(root.GetTransform(), "Banner", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f),
                                     Vec2(0.0f, -180.0f), Vec2(780.0f, 70.0f));
  auto& image = band.GetSceneObject().AddComponent<engine::Image>("rounded");
  image.SetColor(Color(0.12f, 0.1f, 0.09f, 0.9f));
  image.SetRaycastTarget(false);  // the game under it still takes every touch
  // 750 by 60 centred in the 780 by 70 band leaves 15 units free at each side and 5 above and
  // below.
  engine::UiRect& text =
      parts::Rect(band.GetTransform(), "Text", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(750.0f, 60.0f));
  auto& label = text.GetSceneObject().AddComponent<engine::TextLabel>("", 23.0f);
  label.SetColor(Color::FromHex(0xFFF3C4));
  label.SetRaycastTarget(false);
  // Added last, because it needs the band, label and canvas made above.
  auto& banner = root.AddComponent<SaveNoticeBanner>();
  banner.panel = &band.GetSceneObject();
  banner.label = &label;
  banner.canvas = &canvas;
}

}  // namespace islehaul::menu
