/*
 * Builds the colony's floating labels in code and registers one builder function per template
 * path. A builder receives an empty root object and passes it to LabelRoot, which switches it off,
 * places and sizes it and attaches the label component. The builder then adds bubble, icons and
 * texts, and most builders store pointers to the changing parts in the component's fields, through
 * which they can be updated later.
 */
#include "scenes/bee/BeeTemplates.h"

#include "engine/animation/AnimationController.h"
#include "engine/assets/AssetStore.h"
#include "game/modes/bee/hud/ResourceObjUI.h"
#include "game/modes/bee/hud/ShopUI.h"
#include "game/modes/bee/hud/WorkerUI.h"
#include "game/ui/StallUI.h"
#include "game/ui/StorageUI.h"
#include "scenes/bee/BeeParts.h"

namespace islehaul::bee {
namespace {
using engine::Color;
using engine::PrimitiveType;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// --- floating labels ---------------------------------------------------------------

engine::AnimationController& Pops(SceneObject& group) {
  auto& anim = group.AddComponent<engine::AnimationController>();
  return anim;
}

template <class T>
T& LabelRoot(SceneObject& root, Vec2 size, float showDuration) {
  // Switched off first, so the component and the parts are added to an inactive object. T must
  // have the fields _displayGroup and _showDuration.
  root.SetActive(false);
  engine::UiRect& rect = engine::UiRect::Of(root);
  rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
  // A negative pivot y puts the followed point below the rect: at a height of 40 the lower edge is
  // 0.7 * 40 = 28 units above it.
  rect.SetPivot(Vec2(0.5f, -0.7f));  // sits above the point it follows
  rect.SetSize(size);
  auto& label = root.AddComponent<T>();
  label._displayGroup = &Pops(root);
  label._showDuration = showDuration;
  return label;
}

engine::Image& Bubble(SceneObject& root, Vec2 size, const Color& color) {
  return Picture(root.GetTransform(), "Bubble", "rounded", Vec2(0.0f), size, color);
}

void BuildWorkerLabel(SceneObject& root) {
  auto& label = LabelRoot<Thistlebay::UI::WorkerUI>(root, Vec2(150, 44), 3.0f);
  // Has to come after LabelRoot, which sets the common pivot. At a height of 44 the gap grows from
  // 30.8 to 70.4 units.
  engine::UiRect::Of(root).SetPivot(Vec2(0.5f, -1.6f));  // clear of the queen's head and wings
  Bubble(root, Vec2(150, 44), Color(0.15f, 0.1f, 0.2f, 0.75f));
  Picture(root.GetTransform(), "BeeIcon", "worker", Vec2(-52, 0), Vec2(30, 30));
  label._unitAmountTMP =
      &Text(root.GetTransform(), "Units", "0", Vec2(-20, 0), Vec2(40, 36), 26, engine::colors::kWhite);
  Picture(root.GetTransform(), "LoadIcon", "pollen", Vec2(14, 0), Vec2(28, 28));
  label._resAmountTMP =
      &Text(root.GetTransform(), "Load", "0", Vec2(50, 0), Vec2(48, 36), 26, Color::FromHex(0xFFE08A));
  // White on a red tag above the bubble: it reads over the grass.
  engine::UiRect& fullTag = Rect(root.GetTransform(), "Full", Vec2(0.5f), Vec2(0.5f), Vec2(0, 38), Vec2(90, 32));
  // The tag is an object of its own so that it can be shown and hidden apart from the two numbers.
  SceneObject& full = fullTag.GetSceneObject();
  auto& tagBack = full.AddComponent<engine::Image>("rounded");
  tagBack.SetColor(Color::FromHex(0xE53935));
  tagBack.SetRaycastTarget(false);
  Text(fullTag.GetTransform(), "Text", "FULL", Vec2(0), Vec2(86, 30), 24, engine::colors::kWhite);
  // Starts hidden; _resFullObj is the handle for switching it on.
  full.SetActive(false);
  label._resFullObj = &full;
}

// The two most numerous labels are a bubble and a number on one object: every label
// is laid out and placed again each frame.
engine::TextLabel& BubbleWithNumber(SceneObject& root, const Color& bubble, const char* text, float fontSize) {
  auto& back = root.AddComponent<engine::Image>("rounded");
  back.SetColor(bubble);
  back.SetRaycastTarget(false);
  auto& label = root.AddComponent<engine::TextLabel>(text, fontSize);
  label.SetColor(engine::colors::kWhite);
  label.SetRaycastTarget(false);
  return label;
}

void BuildResourceLabel(SceneObject& root) {
  auto& label = LabelRoot<Thistlebay::UI::ResourceObjUI>(root, Vec2(70, 36), 2.5f);
  label._resAmountTMP = &BubbleWithNumber(root, Color(0.1f, 0.25f, 0.1f, 0.75f), "0", 24);
}

void BuildStorageLabel(SceneObject& root) {
  auto& label = LabelRoot<Thistlebay::UI::StorageUI>(root, Vec2(110, 40), 0.0f);
  // Goes with the show duration of 0: the labels built with 0 turn fading off, while the worker
  // and resource labels have a duration and leave the fade setting alone.
  label._fadeEnable = false;
  label._resAmountTMP = &BubbleWithNumber(root, Color(0.35f, 0.22f, 0.1f, 0.85f), "0/0", 26);
}

// "Trade Seed for coins" on two lines: narrow enough that the four stalls side by
// side keep their signs apart.
void BuildStallLabel(SceneObject& root) {
  auto& label = LabelRoot<Thistlebay::UI::StallUI>(root, Vec2(176, 70), 0.0f);
  label._fadeEnable = false;
  Bubble(root, Vec2(176, 70), Color(0.1f, 0.2f, 0.35f, 0.85f));
  // Icon and text share the width of 176, which runs from -88 to 88: the icon covers -83 to -49
  // and the text box -50 to 86. Widening one means moving the other.
  label._icon = &Picture(root.GetTransform(), "Icon", "seed", Vec2(-66, 0), Vec2(34, 34));
  label._labelTMP = &Text(root.GetTransform(), "Label", "", Vec2(18, 0), Vec2(136, 64), 24, engine::colors::kWhite);
}

void BuildShopLabel(SceneObject& root) {
  auto& label = LabelRoot<ShopUI>(root, Vec2(200, 74), 0.0f);
  label._fadeEnable = false;
  Bubble(root, Vec2(200, 74), Color(0.3f, 0.12f, 0.4f, 0.85f));
  // The label fills the upper half (y from -1 to 33) and the price tag the lower (-33 to -1),
  // inside a bubble that reaches from -37 to 37.
  label._labelTMP = &Text(root.GetTransform(), "Label", "", Vec2(0, 16), Vec2(192, 34), 24, engine::colors::kWhite);
  // Coin and price are children of the tag, so switching off _priceTagObject hides both at once.
  // Their positions are relative to the tag's centre.
  engine::UiRect& tag = Rect(root.GetTransform(), "PriceTag", Vec2(0.5f), Vec2(0.5f), Vec2(0, -17), Vec2(130, 32));
  Picture(tag.GetTransform(), "Coin", "coin", Vec2(-44, 0), Vec2(28, 28));
  label._priceTMP = &Text(tag.GetTransform(), "Price", "0", Vec2(14, 0), Vec2(90, 30), 26, Color::FromHex(0xFFE08A));
  label._priceTagObject = &tag.GetSceneObject();
}

// Three signs, in order: empty, growing, ready.
void BuildPlotLabel(SceneObject& root) {
  auto& label = LabelRoot<UI_follow_worldObject>(root, Vec2(48, 48), 0.0f);
  label._fadeEnable = false;
  // No pointer to the signs is stored and all three start active, so code that switches them has
  // to find them by place or name among the children. Keep both when adding a part.
  Picture(root.GetTransform(), "EmptySign", "seed", Vec2(0), Vec2(40, 40), Color(1, 1, 1, 0.9f));
  Picture(root.GetTransform(), "GrowingSign", "circle", Vec2(0), Vec2(36, 36), Color::FromHex(0x7CD65A));
  Picture(root.GetTransform(), "ReadySign", "tick", Vec2(0), Vec2(40, 40));
}

}  // namespace

// The flag lasts as long as the process, so a second visit to the scene returns at once and
// registers nothing twice. The builders are handed over as plain functions and keep no state
// between labels.
void RegisterBeeTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using engine::AssetStore;
  // The bees, the pickups, the drops, the puffs and the garden flower are template
  // files (assets/Templates/Bee, Workers and Currency).
  AssetStore::RegisterTemplate(kWorkerLabelTemplate, BuildWorkerLabel);
  AssetStore::RegisterTemplate(kResourceLabelTemplate, BuildResourceLabel);
  AssetStore::RegisterTemplate(kStorageLabelTemplate, BuildStorageLabel);
  AssetStore::RegisterTemplate(kStallLabelTemplate, BuildStallLabel);
  AssetStore::RegisterTemplate(kShopLabelTemplate, BuildShopLabel);
  AssetStore::RegisterTemplate(kPlotLabelTemplate, BuildPlotLabel);
}

}  // namespace islehaul::bee
