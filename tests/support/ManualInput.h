#pragma once
// Input a test sets by hand: what is in `next` is the input of the next frame only.
// Scripted axes stay until the test changes them, like a script's.
#include "engine/input/Input.h"

class ManualInput : public engine::InputSource {
 public:
  engine::InputFrame next;
  void Sample(engine::InputFrame& frame) override {
    frame = next;
    next.Clear();
  }
  void Down(engine::Vec2 p) { next.pointerPressed = true, next.pointerPosition = p; }
  void Move(engine::Vec2 p) { next.pointerPosition = p; }
  void Up(engine::Vec2 p) { next.pointerReleased = true, next.pointerPosition = p; }
};
