#include "game/truck/MeshCutter.h"

#include "engine/render/ObjectCut.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"

void MeshCutter::OnFirstActive() {
  minPos = GetTransform().GetPosition();
  maxPos = minPos + engine::math::kUp * height;
}

void MeshCutter::CutMesh(float hpPercentage) {
  GetTransform().SetPosition(minPos + (maxPos - minPos) * hpPercentage);
  if (!victim) {
    engine::Log::Warningf("{} has nothing to cut", GetSceneObject().GetName());
    return;
  }
  // Piece 0 is the victim itself and stays; piece 1 is the cut-off copy. A victim
  // without a mesh gives neither, and the cut says so.
  const auto pieces = engine::CutObject(*victim, GetTransform().GetPosition(), GetTransform().GetRight(), capMaterial);
  if (pieces[1]) engine::Destroy(*pieces[1]);
}
