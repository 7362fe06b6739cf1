#pragma once
// The agents' shared step: each walking agent steers to the next corners of its
// corridor, keeps apart from its nearest neighbours, slides out of overlaps and
// moves along the mesh surface. Paths are planned by the agents themselves; the
// crowd only walks what it is handed, and says so when the corridor under an agent
// goes stale. Internal to the navigation library (it speaks the Detour types).
#include <DetourCrowd.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/navigation/CornerFinder.h"

namespace engine {

class Crowd {
 public:
  // The corridor of an agent whose mesh went stale under it: its owner plans again.
  static constexpr unsigned char kTargetStale = DT_CROWDAGENT_TARGET_FAILED;

  Crowd();
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // False when the mesh query cannot be set up. `filter` (the navigation system's)
  // must outlive the crowd.
  bool Init(int maxAgents, float maxAgentRadius, dtNavMesh* navMesh, const dtQueryFilter& filter);
  int GetCapacity() const { return capacity_; }

  // Places an agent at the mesh point nearest `pos`; -1 when the crowd is full.
  int AddAgent(const float* pos, const dtCrowdAgentParams& params);
  void RemoveAgent(int index);
  const dtCrowdAgent* GetAgent(int index) const { return &agents_[index]; }
  dtCrowdAgent* GetEditableAgent(int index) { return &agents_[index]; }
  void UpdateAgentParameters(int index, const dtCrowdAgentParams& params);
  // Drops the agent's target: it eases to a stop where it is.
  void ResetMoveTarget(int index);

  const dtObstacleAvoidanceParams& GetObstacleAvoidanceParams(int type) const { return avoidanceParams_[type]; }
  void SetObstacleAvoidanceParams(int type, const dtObstacleAvoidanceParams& params);

  // A step in two halves: first the corridors are checked (stale ones marked
  // kTargetStale, for their owners to plan anew before the crowd steers on them),
  // then the agents move.
  // `meshVersion` changes whenever tiles are rebuilt: while it stays, the polygons
  // the agents hold are known to be valid and are not checked again.
  void CheckCorridors(float dt, uint64_t meshVersion);
  void Step(float dt);

 private:
  // An agent as the overlap rounds see it.
  struct Body {
    float x, z, radius, dvelX, dvelZ, dispX, dispZ;
    int slot, touching;
    bool walking;
  };
  // One agent as the neighbour search sees it, sorted by grid cell.
  struct GridItem {
    float x, z, y, height;
    int index;
  };

  void OptimizeTopology(float dt);
  void BuildGrid();
  void FindNeighbours(dtCrowdAgent& ag, int index);
  void FindCorners();
  void Steer();
  void PlanVelocities();
  void ResolveOverlaps();
  void MoveAlongSurface();

  int capacity_ = 0;
  std::unique_ptr<dtCrowdAgent[]> agents_;
  std::unique_ptr<CornerFinder[]> cornerFinders_;  // one per slot
  std::vector<int> active_;                        // slots in use, in slot order
  dtNavMeshQuery* query_ = nullptr;
  dtObstacleAvoidanceQuery* avoidance_ = nullptr;
  dtObstacleAvoidanceParams avoidanceParams_[DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS];
  const dtQueryFilter* filter_ = nullptr;  // the navigation system's
  float placementExtents_[3] = {};
  bool checked_ = false;
  bool meshSteady_ = false;  // no tile rebuilt since the last check
  uint64_t checkedVersion_ = 0;

  // Neighbour grid, rebuilt each step: items sorted by cell, cellStart_[c] the
  // first item of cell c (one past the last cell holds the item count).
  std::vector<GridItem> items_;
  std::vector<int> cellStart_;
  std::vector<int> cellOf_;
  std::vector<float> ranges_;
  std::vector<Body> bodies_;
  std::vector<int> touching_;   // each body's neighbours, as body indices
  std::vector<int> compactOf_;  // slot -> body index
  float gridMinX_ = 0.0f, gridMinZ_ = 0.0f, invCell_ = 1.0f;
  int gridWidth_ = 0, gridHeight_ = 0;
};

}  // namespace engine
