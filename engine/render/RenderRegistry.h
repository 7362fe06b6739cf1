#pragma once
// What is drawn this frame, without walking the scene: every active and enabled
// camera and renderer, in the order they were enabled. Reach it with
// App::Current().System<RenderRegistry>(). The lists hold raw pointers that stay
// valid until the component is disabled or destroyed; do not keep them across frames.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/App.h"

namespace engine {

class Camera;
class MeshRenderer;
class SpriteRenderer;
class LineRenderer;
class TextLabel3D;
class ParticleBurst;
class ParticleEmitter;
class ContactShadow;

class RenderRegistry : public EngineSystem {
 public:
  const std::vector<Camera*>& GetCameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& GetMeshes() const { return meshes_; }
  const std::vector<SpriteRenderer*>& GetSprites() const { return sprites_; }
  const std::vector<LineRenderer*>& GetLines() const { return lines_; }
  const std::vector<TextLabel3D*>& GetTexts() const { return texts_; }
  const std::vector<ParticleBurst*>& GetParticleBursts() const { return bursts_; }
  const std::vector<ParticleEmitter*>& GetParticleEmitters() const { return emitters_; }
  const std::vector<ContactShadow*>& GetContactShadows() const { return contactShadows_; }

  // Cameras sorted by depth (stable, so equal depths keep enabling order).
  std::vector<Camera*> CamerasByDepth() const;
  // See Camera::GetMain().
  Camera* MainCamera() const;

  // The registry of the running app, or null when there is none yet (no creation).
  static RenderRegistry* Find();
  // 1, 2, 3 ... in the order particle effects first draw a random number.
  uint32_t NextEffectSeed() { return ++effectSeeds_; }

  // Component side.
  void Add(Camera* c) { AddTo(cameras_, c); }
  void Remove(Camera* c) { RemoveFrom(cameras_, c); }
  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(SpriteRenderer* r);
  void Remove(SpriteRenderer* r);
  void Add(LineRenderer* r);
  void Remove(LineRenderer* r);
  void Add(TextLabel3D* r);
  void Remove(TextLabel3D* r);
  void Add(ParticleBurst* r);
  void Remove(ParticleBurst* r);
  void Add(ParticleEmitter* r);
  void Remove(ParticleEmitter* r);
  void Add(ContactShadow* r);
  void Remove(ContactShadow* r);
  // What every renderer's Register does: its own kind's list, in or out.
  template <class T>
  void Set(T* r, bool listed) {
    if (listed)
      Add(r);
    else
      Remove(r);
  }

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T* item) {
    for (T* x : list)
      if (x == item) return;
    list.push_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<long>(i));
        return;
      }
  }
  // Renderers come and go by the thousand (a colony's carried loads): each knows
  // whether and when it was listed, so neither way scans the whole list.
  template <class T>
  void List(std::vector<T*>& list, T* item) {
    Renderer::Listing& l = item->listing_;
    if (l.registry == this) return;
    l.registry = this;
    l.order = ++listings_;
    list.push_back(item);
  }
  template <class T>
  void Unlist(std::vector<T*>& list, T* item) {
    Renderer::Listing& l = item->listing_;
    if (l.registry != this) return;
    l.registry = nullptr;
    auto it = std::lower_bound(list.begin(), list.end(), l.order,
                               [](const T* x, uint64_t order) { return x->listing_.order < order; });
    if (it == list.end() || *it != item) it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }
  uint64_t listings_ = 0;

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<LineRenderer*> lines_;
  std::vector<TextLabel3D*> texts_;
  std::vector<ParticleBurst*> bursts_;
  std::vector<ParticleEmitter*> emitters_;
  std::vector<ContactShadow*> contactShadows_;
  uint32_t effectSeeds_ = 0;
};

}  // namespace engine
