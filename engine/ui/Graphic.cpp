#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiRect& Graphic::rect() const {
  UiRect* r = rect_.get();
  if (r && rect_.Fresh() && !r->IsDestroyed()) return *r;
  UiRect& found = UiRect::Of(sceneObject());
  rect_.Keep(&found);  // after Of, which moves the generation when it adds one
  return found;
}

Color Graphic::drawColor() const {
  UiSystem::SettleOwedLayout();  // the tint comes from a pass
  return color_ * tint_;
}

void Graphic::OnCreate() { rect(); }

}  // namespace engine
