#include "engine/ui/Graphic.h"

#include "engine/scene/App.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiRect& Graphic::GetRect() const {
  UiRect* r = rect_.Get();
  if (r && rect_.Fresh() && !r->IsDestroyed()) return *r;
  UiRect& found = UiRect::Of(GetSceneObject());
  rect_.Keep(&found);  // after Of, which moves the generation when it adds one
  return found;
}

Color Graphic::GetDrawColor() const {
  // The tint comes from a layout pass, which a headless app may still owe.
  if (App::HasCurrent())
    if (UiSystem* ui = App::Current().FindSystem<UiSystem>()) ui->SettleOwedLayout();
  return ApplyLook(color_);
}

Color Graphic::ApplyLook(const Color& c) const {
  Color out = c;
  if (grey_ > 0.0f) {
    // Same brightness, no colour.
    const float lum = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    out = Color::Lerp(c, Color(lum, lum, lum, c.a), grey_);
  }
  return out * tint_;
}

void Graphic::OnCreate() { GetRect(); }

}  // namespace engine
