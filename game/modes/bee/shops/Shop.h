#pragma once
// A spot that sells one upgrade of the player's queen in levels. The queen buys by
// staying on it while the price drains from the wallet over 2.5 s; one level per visit.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/land/ShopItem.h"

class PlayerController;
class ShopEvent;
class ShopUI;

class Shop : public engine::ComponentOf<Shop> {
 public:
  using ShopItem = ::ShopItem;
  static constexpr float kPayDuration = 2.5f;

  engine::Ref<PlayerController> _player;
  engine::Ref<ShopItem> _currentItem;
  int _currentItemIndex = 0;
  std::vector<engine::Ref<ShopItem>> _shopItems;
  engine::Ref<ShopUI> _uiState;
  std::string mainLabelText;
  std::string onBoughtLabelText;
  std::string onMaxLabelText;
  bool _isBoughtCurrentItem = false;
  engine::Ref<ShopEvent> _shopEvent;

  PlayerController* GetPlayerController() const { return _player.Get(); }
  bool IsGetPaidAll() const;
  std::string ShopLabelText() const;
  bool IsMax() const { return _currentItemIndex >= static_cast<int>(_shopItems.size()); }
  ShopEvent* shopEvent();

  void UpdatePrice();
  void Buy();
  // Levels bought so far, and a saved count of them put back: each level's upgrade
  // runs again, quietly (no payment, no celebration). Once the shop has started.
  int BoughtCount() const { return _currentItemIndex; }
  void RestoreBought(int count);

 protected:
  void OnFirstActive() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerLeave(engine::Collider& other) override;

 private:
  void SetShopLabel();
};
