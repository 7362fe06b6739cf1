#pragma once
// Shared set-up for the UI tests: an App with a hand-driven pointer and a
// full-screen canvas at 1280 x 720.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ManualInput.h"

namespace uitest {

using namespace engine;

// Counts clicks through a member listener, the way game components listen.
class ClickCounter : public ComponentOf<ClickCounter> {
 public:
  int clicks = 0;
  void OnClicked() { ++clicks; }
};

class UiTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    Input::SetScreenSize({1280.0f, 720.0f});
    app_ = std::make_unique<App>();
    app_->SetInputSource(&input_);
    canvasObject_ = &SceneObject::Create("Canvas");
    canvas_ = &canvasObject_->AddComponent<Canvas>();
  }
  void TearDown() override {
    app_.reset();
    Input::SetScreenSize({1280.0f, 720.0f});
  }

  App& GetApp() { return *app_; }
  Canvas& GetCanvas() { return *canvas_; }
  Transform& GetCanvasT() { return canvasObject_->GetTransform(); }

  // A rect under `parent` with bottom-left anchors and pivot, at `pos` with `size`.
  static UiRect& Box(Transform& parent, const char* name, Vec2 pos, Vec2 size) {
    UiRect& r = UiRect::CreateObject(name, parent);
    r.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    r.SetPivot(Vec2(0.0f));
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(size);
    return r;
  }
  static Image& ImageBox(Transform& parent, const char* name, Vec2 pos, Vec2 size, bool target = true) {
    Image& img = Box(parent, name, pos, size).GetSceneObject().AddComponent<Image>();
    img.SetRaycastTarget(target);
    return img;
  }

  void Frame() { app_->Frame(kFrame); }
  void Down(Vec2 p) {
    input_.next.pointerPressed = true;
    input_.next.pointerPosition = p;
    Frame();
  }
  void Move(Vec2 p) {
    input_.next.pointerPosition = p;
    Frame();
  }
  void Up(Vec2 p) {
    input_.next.pointerReleased = true;
    input_.next.pointerPosition = p;
    Frame();
  }
  void Click(Vec2 p) {
    Down(p);
    Up(p);
  }

  ManualInput input_;
  std::unique_ptr<App> app_;
  SceneObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
};

}  // namespace uitest
