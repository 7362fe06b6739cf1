#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiRect& Graphic::rect() const { return UiRect::Of(sceneObject()); }

void Graphic::OnCreate() { UiRect::Of(sceneObject()); }

}  // namespace engine
