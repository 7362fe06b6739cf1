#pragma once
// A box that carves the navigation mesh while it is enabled and active. Its centre
// and size are local to the object; the object's Y rotation turns it. Moving it
// re-carves; disabling, deactivating or destroying it gives the area back.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavObstacle : public ComponentOf<NavObstacle> {
 public:
  NavObstacle() = default;
  NavObstacle(const NavObstacle& other);  // settings only
  ~NavObstacle() override;

  const Vec3& GetCenter() const { return center_; }
  void SetCenter(const Vec3& center);
  const Vec3& GetSize() const { return size_; }
  void SetSize(const Vec3& size);
  // Moves smaller than this (world units, or degrees of turn) do not re-carve.
  float GetMoveThreshold() const { return moveThreshold_; }
  void SetMoveThreshold(float threshold) { moveThreshold_ = threshold; }

  // True once its carve is in the mesh (after the navigation step that applied it).
  bool IsCarving() const { return !carves_.empty(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSystem;
  struct Box {
    Vec3 center{0.0f};
    Vec3 half{0.0f};
    float yaw = 0.0f;  // radians about +Y
  };
  Box WorldBox() const;

  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
  float moveThreshold_ = 0.1f;

  // Carve state, owned by the navigation system.
  std::vector<uint32_t> carves_;  // tile-cache obstacle pieces
  Box carved_;
  bool dirty_ = true;
  bool registered_ = false;
  uint64_t stamp_ = ~uint64_t(0);
  int index_ = -1;  // place in the system's list
};

}  // namespace engine
