/*
 * Ties the first two points of a line to its own object and to the end point on every frame.
 */
#include "game/modes/sheep/LineRenderObject.h"

#include "engine/scene/SceneObject.h"

void LineRenderObject::OnCreate() {
  if (!lineR) lineR = GetComponent<engine::LineRenderer>();
}

void LineRenderObject::OnFrame() {
  if (!endPointObject || !lineR) return;
  lineR->SetPosition(0, GetTransform().GetPosition());
  lineR->SetPosition(1, endPointObject->GetPosition());
}
