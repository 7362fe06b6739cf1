#pragma once
// A shop's floating label: the level on sale and its remaining price.
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UI_follow_worldObject.h"

class ShopUI : public engine::ComponentOf<ShopUI, UI_follow_worldObject> {
 public:
  engine::Ref<engine::TextLabel> _labelTMP;
  engine::Ref<engine::TextLabel> _priceTMP;
  engine::Ref<engine::SceneObject> _priceTagObject;

  // The price is rounded half to even.
  void SetShopLabel(std::string_view labelText, float leftPrice);
  void OnBought(std::string_view labelText);
  void OnMax(std::string_view labelText);
  void OnRestock();
};
