#pragma once
// A small headless island for the truck tests: flat walkable ground, the bootstrap
// with a tuning record of the test's own, the game's currencies, the coin panel,
// the truck with its volumes, bed pieces and joystick, the worker and piece
// templates, and helpers that plant trees and rocks. Driven by whole frames.
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/bootstrap/GameManager.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/CurrencyIds.h"
#include "game/wallet/CurrencyManager.h"
#include "tests/game/truck/TruckIsland.h"
#include "tests/support/HeadlessWorld.h"

namespace truck_test {

namespace fs = std::filesystem;

class TruckWorld : public test_world::HeadlessWorld {
 protected:
  TruckWorld() : HeadlessWorld("truck", 11) {}
  void SetUp() override {
    HeadlessWorld::SetUp();
    RegisterTemplates();
    DefaultTuning(settings);
    coin = CurrencyById(currency_ids::Coin);
    wood = CurrencyById(currency_ids::Wood);
    rock = CurrencyById(currency_ids::Rock);
    ASSERT_TRUE(coin && wood && rock);
  }

  // Bootstrap, canvas, coin panel and currency manager.
  void Services() {
    SceneObject& gmObj = SceneObject::Create("GameManager");
    gm = &gmObj.AddComponent<GameManager>();
    gm->dataSettings = &settings;
    gm->coinCurrency = coin;
    gm->woodCurrency = wood;
    gm->rockCurrency = rock;
    canvas = &SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    UiRect& textRect = UiRect::CreateObject("CoinText", canvas->GetTransform());
    coinText = &textRect.GetSceneObject().AddComponent<TextLabel>("{0}");
    goldPanel = &textRect.GetSceneObject().AddComponent<BasePanelUI>();
    goldPanel->_currency = coin;
    goldPanel->_uiTextTMP = coinText;
    SceneObject::Create("CurrencyManager").AddComponent<CurrencyManager>()._goldPanel = goldPanel;
  }

  // The truck at `pos`, facing +Z, with its volumes and bed pieces.
  TruckParts& MakeTruck(const Vec3& pos = Vec3(0.0f)) {
    parts = truck_test::MakeTruck(pos, wood, rock, canvas);
    return parts;
  }

  // Ground, services and truck, built as one scene load.
  TruckParts& Island(const Vec3& truckPos = Vec3(0.0f)) {
    Build([&] {
      Services();
      Ground();
      MakeTruck(truckPos);
    });
    return parts;
  }

  template <class Holder = ResourceHolder>
  Holder& Node(const std::string& name, const Vec3& pos, Currency* currency, int level = 1) {
    return MakeNode<Holder>(name, pos, currency, level);
  }
  ResourceHolder& Tree(const std::string& name, const Vec3& pos, int level = 1) {
    return Node<ResourceHolder>(name, pos, wood, level);
  }
  RockResHolder& Rock(const std::string& name, const Vec3& pos) { return Node<RockResHolder>(name, pos, rock, 3); }

  bool Listed(const ResourceHolder& node) const {
    for (const auto& r : parts.spawner->_resourceInRange)
      if (r == &node) return true;
    return false;
  }
  WoodWorker* FirstWorker() const {
    for (const auto& w : parts.truck->GetWorkers())
      if (w) return w.Get();
    return nullptr;
  }
  int ShownPieces(const std::vector<Ref<MeshRenderer>>& pieces) const {
    int n = 0;
    for (const auto& p : pieces)
      if (p && p->GetSceneObject().IsActiveSelf()) ++n;
    return n;
  }

  DataSettings settings;
  Currency* coin = nullptr;
  Currency* wood = nullptr;
  Currency* rock = nullptr;
  GameManager* gm = nullptr;
  SceneObject* canvas = nullptr;
  TextLabel* coinText = nullptr;
  BasePanelUI* goldPanel = nullptr;
  TruckParts parts;
};

}  // namespace truck_test
