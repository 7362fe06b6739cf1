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
  // The state, target state, parameters and wall segments are changed through the
  // setters below alone: the crowd keeps copies of them beside the records.
  dtCrowdAgent* GetEditableAgent(int index) { return &agents_[index]; }
  void UpdateAgentParameters(int index, const dtCrowdAgentParams& params);
  void SetUpdateFlags(int index, unsigned char flags);
  // Drops the agent's target: it eases to a stop where it is.
  void ResetMoveTarget(int index);
  // Drops the wall segments it steers by: the next step fetches them where it stands.
  void ResetBoundary(int index);
  // The record's state and target state are set through these alone.
  void SetAgentState(int index, unsigned char state);
  void SetTargetState(int index, unsigned char state);

  const dtObstacleAvoidanceParams& GetObstacleAvoidanceParams(int type) const { return avoidanceParams_[type]; }
  void SetObstacleAvoidanceParams(int type, const dtObstacleAvoidanceParams& params);

  // A step in two halves: first the corridors are checked (stale ones marked
  // kTargetStale, for their owners to plan anew before the crowd steers on them),
  // then the agents move.
  // `meshVersion` changes whenever tiles are rebuilt: while it stays, the polygons
  // the agents hold are known to be valid and are not checked again.
  void CheckCorridors(float dt, uint64_t meshVersion);
  // Slots whose target is kTargetStale after the last check, in slot order.
  const std::vector<int>& GetStaleSlots() const { return stale_; }
  void Step(float dt);

 private:
  // An agent as the overlap rounds see it.
  struct Body {
    float x, z, radius, dvelX, dvelZ, dispX, dispZ;
    int slot, touching;
    bool walking;
  };
  // What the step's passes read of each agent in slot order, copied once at its
  // start: the records lie far apart, a pass over them misses for every agent.
  // Nothing in the step changes these before the agents move.
  struct Hot {
    float x, y, z, height, radius, range;
    int touching;  // neighbours found
    bool walking;
  };
  // Where each agent of the neighbour grid stands, sorted by cell: the scan reads
  // the tight positions first and the rest only for those in range.
  struct GridPos {
    float x, z;
  };
  struct GridInfo {
    float y, height;
    int compact;  // index into active_
  };

  // What the step reads of an agent's parameters, kept beside the records in slot
  // order: every change of them passes through the crowd.
  struct Profile {
    float radius = 0.0f, height = 0.0f, range = 0.0f;
    unsigned char flags = 0;
  };
  // The record's state and target state, kept beside it in slot order: the passes
  // that only ask whether an agent walks or steers need not fetch the record.
  struct Status {
    unsigned char state = 0, target = 0;
  };
  struct Spot {
    float x, z;
  };
  void KeepProfile(int index);
  void CheckCorridor(int index, float dt);
  // One pass over the records: the topology candidate, the grid bounds and the hot copy.
  void ScanAgents(float dt);
  void BuildGrid();
  void FindNeighbours(dtCrowdAgent& ag, int compact);
  void FindCorners();
  void Steer(dtCrowdAgent& ag, int compact);
  void PlanVelocities();
  // Body of an agent for the overlap rounds, after it integrated its velocity.
  void FillBody(const dtCrowdAgent& ag, int compact);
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
  std::vector<int> stale_;

  std::vector<Hot> hot_;  // by index into active_
  // Neighbour grid, rebuilt each step: items sorted by cell, cellStart_[c] the
  // first item of cell c (one past the last cell holds the item count).
  std::vector<GridPos> gridPos_;
  std::vector<GridInfo> gridInfo_;
  std::vector<int> cellStart_;
  std::vector<int> cellOf_;
  std::vector<float> ranges_;
  std::vector<Body> bodies_;
  std::vector<int> touching_;        // each agent's neighbours, as indices into active_
  std::vector<Profile> profiles_;    // by slot
  std::vector<Status> status_;       // by slot
  std::vector<Spot> boundaryAt_;     // by slot: where its wall segments were fetched
  std::vector<float> topologyTime_;  // by slot: seconds since its corridor was last tidied
  int topologyNext_ = -1;            // slot to tidy this step
  bool anyAvoids_ = false;           // a walker plans its velocity around others
  float gridMinX_ = 0.0f, gridMinZ_ = 0.0f, gridMaxX_ = 0.0f, gridMaxZ_ = 0.0f, invCell_ = 1.0f;
  int gridWidth_ = 0, gridHeight_ = 0;
};

}  // namespace engine
