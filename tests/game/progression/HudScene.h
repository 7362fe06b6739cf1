#pragma once
// A small headless HUD scene for the progression tests: an App with a hand-driven
// pointer, a 1280 x 720 canvas, the game's currencies from the asset store and
// helpers that build labels, images and buttons the way a scene builder does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/BaseButton.h"
#include "game/wallet/BasePanelUI.h"
#include "game/wallet/Currency.h"
#include "game/wallet/CurrencyManager.h"
#include "tests/support/ManualInput.h"

namespace hud {

using namespace engine;

class HudScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    Log::SetPrinting(false);
    Random::InitState(7);
    Input::SetScreenSize({1280.0f, 720.0f});
    AssetStore::SetRoot(std::filesystem::path(GAME_ASSETS_DIR));
    AssetStore::ResetForTests();
    app_ = std::make_unique<App>();
    app_->SetInputSource(&input_);
    canvasObject_ = &SceneObject::Create("Canvas");
    canvasObject_->AddComponent<Canvas>();
    coin = AssetStore::Load<Currency>("Currency/Coin");
    wood = AssetStore::Load<Currency>("Currency/Wood");
    rock = AssetStore::Load<Currency>("Currency/Rock");
    ASSERT_TRUE(coin && wood && rock) << "the game's currency assets";
  }
  void TearDown() override {
    app_.reset();
    AssetStore::ResetForTests();
  }

  // Runs `build` with creation steps held back, as a scene load does, so fields set
  // in it are in place when the components are created.
  void Build(const std::function<void()>& build) {
    app_->GetWorld().HoldLifecycle();
    build();
    app_->GetWorld().ReleaseLifecycle(true);
  }

  Transform& GetCanvasT() { return canvasObject_->GetTransform(); }

  // A rect under `parent` (the canvas by default) with bottom-left anchors and pivot.
  UiRect& Box(const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    UiRect& r = UiRect::CreateObject(name, parent ? *parent : GetCanvasT());
    r.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    r.SetPivot(Vec2(0.0f));
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(size);
    return r;
  }
  TextLabel& Label(const char* name, const std::string& text, Transform* parent = nullptr) {
    return Box(name, {0, 0}, {200, 40}, parent).GetSceneObject().AddComponent<TextLabel>(text);
  }
  SceneObject& Obj(const char* name, Transform* parent = nullptr) {
    return Box(name, {0, 0}, {10, 10}, parent).GetSceneObject();
  }
  Image& ImageAt(const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    return Box(name, pos, size, parent).GetSceneObject().AddComponent<Image>();
  }
  // A button with a touch-target image at a screen rect.
  BaseButton& ButtonAt(const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    Image& img = ImageAt(name, pos, size, parent);
    return img.GetSceneObject().AddComponent<BaseButton>();
  }

  // The coin panel and the currency manager that pays through it.
  template <class Panel = BasePanelUI>
  Panel& CoinPanel(const std::string& format = "{0}") {
    TextLabel& text = Label("CoinText", format);
    Panel& panel = text.GetSceneObject().template AddComponent<Panel>();
    panel._currency = coin;
    panel._uiTextTMP = &text;
    CurrencyManager& manager = SceneObject::Create("CurrencyManager").AddComponent<CurrencyManager>();
    manager._goldPanel = &panel;
    return panel;
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) app_->Frame(kFrame);
  }
  void RunSeconds(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
  // A real press and release at a screen point (two frames).
  void Click(Vec2 p) {
    input_.Down(p);
    Frame();
    input_.Up(p);
    Frame();
  }
  static Vec2 CentreOf(const Component& c) { return UiRect::Of(c.GetSceneObject()).GetScreenRect().GetCenter(); }

  Currency* coin = nullptr;
  Currency* wood = nullptr;
  Currency* rock = nullptr;
  ManualInput input_;
  std::unique_ptr<App> app_;
  SceneObject* canvasObject_ = nullptr;
};

}  // namespace hud
