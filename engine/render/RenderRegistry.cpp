/*
 * Sorts renderers into one list per kind and answers camera queries. Each Add and Remove pair ties
 * a component type to its list through List and Unlist, which read the listing record in the
 * renderer, so a repeated Add or Remove does nothing. The pairs are defined here because those
 * templates need the full component types.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ContactShadow.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"

namespace engine {

// List appends with a rising order number, so the list stays sorted and Unlist can use a binary
// search.
void RenderRegistry::Add(MeshRenderer* r) { List(meshes_, r); }
void RenderRegistry::Remove(MeshRenderer* r) { Unlist(meshes_, r); }
void RenderRegistry::Add(SpriteRenderer* r) { List(sprites_, r); }
void RenderRegistry::Remove(SpriteRenderer* r) { Unlist(sprites_, r); }
void RenderRegistry::Add(LineRenderer* r) { List(lines_, r); }
void RenderRegistry::Remove(LineRenderer* r) { Unlist(lines_, r); }
void RenderRegistry::Add(TextLabel3D* r) { List(texts_, r); }
void RenderRegistry::Remove(TextLabel3D* r) { Unlist(texts_, r); }
void RenderRegistry::Add(ParticleBurst* r) { List(bursts_, r); }
void RenderRegistry::Remove(ParticleBurst* r) { Unlist(bursts_, r); }
void RenderRegistry::Add(ParticleEmitter* r) { List(emitters_, r); }
void RenderRegistry::Remove(ParticleEmitter* r) { Unlist(emitters_, r); }
void RenderRegistry::Add(ContactShadow* r) { List(contactShadows_, r); }
void RenderRegistry::Remove(ContactShadow* r) { Unlist(contactShadows_, r); }

// Sorts a copy, leaving the enabling order that MainCamera relies on untouched.
std::vector<Camera*> RenderRegistry::CamerasByDepth() const {
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->GetDepth() < b->GetDepth(); });
  return out;
}

// The first listed camera with the tag wins, else the first listed; null without cameras.
Camera* RenderRegistry::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

RenderRegistry* RenderRegistry::Find() {
  return App::HasCurrent() ? App::Current().FindSystem<RenderRegistry>() : nullptr;
}

}  // namespace engine
