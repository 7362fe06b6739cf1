#pragma once
// A navigation agent: walks its object along the navigation mesh to a destination,
// kept apart from other agents. It drives the Transform's position (and, with
// updateRotation, its facing) after each navigation step; moving the Transform from
// outside puts the agent there. Disabling takes it off the mesh; enabling puts it
// back at its Transform position, snapped to the mesh. An agent that is not
// walking a path (stopped, arrived, none set) is not pushed by walkers.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshSystem;

enum class NavAvoidance { None, Low, Medium, High };

class NavAgent : public ComponentOf<NavAgent> {
 public:
  NavAgent() = default;
  NavAgent(const NavAgent& other);  // settings only
  ~NavAgent() override;

  // Settings.
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed);
  float GetAngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float GetAcceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float GetStoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  // Velocity planning around other agents; off by default (it costs time per agent
  // and keeps a radius off mesh edges, which narrow ways cannot spare).
  NavAvoidance GetAvoidance() const { return avoidance_; }
  void SetAvoidance(NavAvoidance quality);
  // How far it looks for other agents to keep apart from, and for mesh edges to
  // steer by, in metres; 12 radii until set (0 or less goes back to that). A
  // dense flock steers by its nearest few neighbours and can look less far.
  float GetNeighbourRange() const { return neighbourRange_ > 0.0f ? neighbourRange_ : radius_ * 12.0f; }
  void SetNeighbourRange(float metres);
  // Polygons of its path the crowd steers along at a time; the rest is handed on as
  // it walks, aimed where the whole path's straight line leaves the last one handed.
  // Steering looks a few corners ahead, so a long path then costs a step what its
  // near part does. 0 (the default) hands over the whole path; otherwise 2 to 128,
  // and under 3 it cuts tight corners differently from the whole path.
  int GetPathLookahead() const { return pathLookahead_; }
  void SetPathLookahead(int polygons) { pathLookahead_ = polygons <= 0 ? 0 : std::clamp(polygons, 2, 128); }
  bool UpdatesPosition() const { return updatePosition_; }
  void SetUpdatePosition(bool on) { updatePosition_ = on; }
  bool UpdatesRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

  // Path following. The path is found at once (pathPending is false after this);
  // an unreachable point gives a partial path to the closest reachable point, which
  // is tried again whenever carving changes. False when the agent is not on the
  // mesh or nothing walkable is near the point. The walk ends, at a velocity of
  // exactly zero, within stoppingDistance, or near the end when no headway is made.
  bool SetDestination(const Vec3& point);
  const Vec3& GetDestination() const { return destination_; }
  bool HasPath() const { return hasPath_; }
  // Paths are planned at once, also when the mesh breaks one (on the next step), so
  // none is ever waiting; callers that wait for a path may still ask.
  bool IsPathPending() const { return false; }
  NavPathStatus GetPathStatus() const { return hasPath_ ? status_ : NavPathStatus::Invalid; }
  // Along the path, from the agent to its end; 0 without a path.
  float GetRemainingDistance() const;
  void ResetPath();
  // A stopped agent stands still and keeps its destination.
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped);

  // Motion.
  // The crowd's velocity plus what Move did in the last step. Writing sets the
  // crowd velocity directly; it then eases towards the path (or to rest) under
  // the acceleration.
  Vec3 GetVelocity() const;
  void SetVelocity(const Vec3& velocity);
  // Moves along the surface now: it slides along edges and never leaves the mesh.
  void Move(const Vec3& offset);
  // Puts the agent at the mesh point nearest `position`; keeps its destination.
  bool Warp(const Vec3& position);
  bool IsOnNavMesh() const { return slot_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What NavMeshSystem drives; it reaches the agent through these alone.
  friend class NavMeshSystem;
  int GetListIndex() const { return index_; }  // place in the system's list, -1 when not in it
  void SetListIndex(int index) { index_ = index; }
  // Where a rebuild puts it back: its crowd position, or its Transform when off the mesh.
  Vec3 StandingPoint() const;
  Vec3 CrowdVelocity() const;
  // The crowd is being freed: forget the slot without touching the crowd.
  void LeaveCrowd();
  // Onto a fresh crowd at `at`, walking on along its path; false when off the mesh.
  bool Rejoin(const Vec3& at);
  // Navigation step, around the crowd update.
  void BeforeCrowd(NavMeshSystem& sys);
  // The crowd found its corridor stale (the mesh changed under it): plan again
  // before the crowd steers on it.
  void ReplanIfStale(NavMeshSystem& sys);
  void AfterCrowd(NavMeshSystem& sys, float dt);

  // On the mesh now, building it and placing the agent if needed.
  bool Ready();
  // Someone moved the Transform (a parent, a script): the agent goes there.
  void FollowTransform();
  void TryPlace(const Vec3& at);
  void Unplace();
  void PushParams();
  void SetMoving(bool moving);
  bool Plan();
  bool Nudge();
  void ApplyPath();
  // Lays the crowd's corridor on path_ up to `handed` polygons and aims it.
  void HandPath(NavMeshSystem& sys, int handed);
  bool PathHandedOut() const { return handed_ >= static_cast<int>(path_.size()); }
  void Snap(const Vec3& at, const Vec3& extents);
  void Arrive();
  void WriteTransform(const Vec3& pos);
  void ClearPath();

  // Settings.
  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  NavAvoidance avoidance_ = NavAvoidance::None;
  float neighbourRange_ = 0.0f;  // 0: 12 radii
  int pathLookahead_ = 0;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool stopped_ = false;
  Vec3 destination_{0.0f};

  // Run state (not copied).
  int slot_ = -1;   // crowd index
  int index_ = -1;  // place in the system's list
  bool hasPath_ = false;
  bool moving_ = false;  // the crowd steers it along the path
  bool arrived_ = false;
  bool straightRun_ = false;  // the last step's corners ran straight to the path's end
  float stallTime_ = 0.0f;    // near the end without headway
  NavPathStatus status_ = NavPathStatus::Invalid;
  std::vector<uint32_t> path_;  // polygons of the last path found
  int handed_ = 0;              // of them, how many the crowd has been given
  Vec3 pathEnd_{0.0f};
  uint64_t pathVersion_ = 0;  // mesh version the path was found on
  Vec3 moveSum_{0.0f};        // Move offsets since the last step
  Vec3 crowdVelocity_{0.0f};  // the record's velocity, kept at each write: readers need not fetch the record
  Vec3 moveVelocity_{0.0f};
  Vec3 position_{0.0f};  // on the mesh, as the crowd has it
  Vec3 written_{0.0f};   // where the agent last put its Transform
  uint64_t stamp_ = 0;   // Transform change stamp after that write
  bool warned_ = false;  // "too far from the mesh" logged since enabled
};

}  // namespace engine
