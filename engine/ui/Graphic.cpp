#include "engine/ui/Graphic.h"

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
  UiSystem::SettleOwedLayout();  // the tint comes from a pass
  return color_ * tint_;
}

void Graphic::OnCreate() { GetRect(); }

}  // namespace engine
