#include "engine/navigation/Crowd.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kMaxPath = 256;        // corridor length
constexpr int kQueryNodes = 512;     // search nodes for topology fixes
constexpr int kCheckLookahead = 10;  // corridor polygons checked for staleness each step
constexpr float kTargetReplanDelay = 1.0f;
constexpr float kTopologyInterval = 0.5f;  // seconds an agent waits between corridor tidy-ups
constexpr int kCollisionIterations = 4;
constexpr float kCollisionResolveFactor = 0.7f;
constexpr int kAvoidCircles = 6;
constexpr int kAvoidSegments = 8;

bool Walking(unsigned char state) { return state == DT_CROWDAGENT_STATE_WALKING; }
bool Walking(const dtCrowdAgent& ag) { return Walking(ag.state); }
bool Steered(unsigned char target) {
  return target != DT_CROWDAGENT_TARGET_NONE && target != DT_CROWDAGENT_TARGET_VELOCITY;
}
bool Steered(const dtCrowdAgent& ag) { return Steered(ag.targetState); }

// Normalises in place; a zero vector stays zero.
void Normalize2D(float* v) {
  const float len = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (len < 1e-6f) {
    v[0] = v[2] = 0.0f;
    return;
  }
  v[0] /= len;
  v[2] /= len;
}

// Heads for the first corner, bent towards the second so turns are taken early.
void SmoothSteerDirection(const dtCrowdAgent& ag, float* dir) {
  dtVset(dir, 0.0f, 0.0f, 0.0f);
  if (ag.ncorners == 0) return;
  const float* p0 = &ag.cornerVerts[0];
  const float* p1 = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
  float dir0[3], dir1[3];
  dtVsub(dir0, p0, ag.npos);
  dtVsub(dir1, p1, ag.npos);
  dir0[1] = dir1[1] = 0.0f;
  const float len0 = dtVlen(dir0);
  const float len1 = dtVlen(dir1);
  if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
  dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
  dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
  Normalize2D(dir);
}

void StraightSteerDirection(const dtCrowdAgent& ag, float* dir) {
  dtVset(dir, 0.0f, 0.0f, 0.0f);
  if (ag.ncorners == 0) return;
  dtVsub(dir, &ag.cornerVerts[0], ag.npos);
  dir[1] = 0.0f;
  Normalize2D(dir);
}

// Distance to the end of the path, capped at `range` (and `range` when the end is
// not among the corners yet).
float DistanceToGoal(const dtCrowdAgent& ag, float range) {
  if (ag.ncorners == 0) return range;
  if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
  return std::min(dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]), range);
}

// Velocity changes at most by the agent's acceleration.
void Integrate(dtCrowdAgent& ag, float dt) {
  const float maxDelta = ag.params.maxAcceleration * dt;
  float dv[3];
  dtVsub(dv, ag.nvel, ag.vel);
  const float ds = dtVlen(dv);
  if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
  dtVadd(ag.vel, ag.vel, dv);
  if (dtVlen(ag.vel) > 0.0001f)
    dtVmad(ag.npos, ag.npos, ag.vel, dt);
  else
    dtVset(ag.vel, 0.0f, 0.0f, 0.0f);
}

// Keeps the `max` nearest, nearest first; `distSqr` is squared.
int AddNeighbour(int index, float distSqr, dtCrowdNeighbour* neis, int count, int max) {
  int at = count;
  while (at > 0 && distSqr < neis[at - 1].dist) --at;
  if (at >= max) return count;
  const int moved = std::min(count, max - 1) - at;
  if (moved > 0) std::memmove(&neis[at + 1], &neis[at], sizeof(dtCrowdNeighbour) * static_cast<size_t>(moved));
  neis[at].idx = index;
  neis[at].dist = distSqr;
  return std::min(count + 1, max);
}
}  // namespace

Crowd::Crowd() = default;

Crowd::~Crowd() {
  dtFreeObstacleAvoidanceQuery(avoidance_);
  dtFreeNavMeshQuery(query_);
}

bool Crowd::Init(int maxAgents, float maxAgentRadius, dtNavMesh* navMesh, const dtQueryFilter& filter) {
  filter_ = &filter;
  capacity_ = std::max(1, maxAgents);
  placementExtents_[0] = placementExtents_[2] = maxAgentRadius * 2.0f;
  placementExtents_[1] = maxAgentRadius * 1.5f;
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(navMesh, kQueryNodes))) return false;
  avoidance_ = dtAllocObstacleAvoidanceQuery();
  if (!avoidance_ || !avoidance_->init(kAvoidCircles, kAvoidSegments)) return false;
  for (dtObstacleAvoidanceParams& p : avoidanceParams_) {
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
  }
  agents_ = std::make_unique<dtCrowdAgent[]>(static_cast<size_t>(capacity_));
  cornerFinders_ = std::make_unique<CornerFinder[]>(static_cast<size_t>(capacity_));
  for (int i = 0; i < capacity_; ++i) {
    agents_[i].active = false;
    if (!agents_[i].corridor.init(kMaxPath)) return false;
  }
  active_.reserve(static_cast<size_t>(capacity_));
  profiles_.assign(static_cast<size_t>(capacity_), Profile{});
  topologyTime_.assign(static_cast<size_t>(capacity_), 0.0f);
  status_.assign(static_cast<size_t>(capacity_), Status{});
  boundaryAt_.assign(static_cast<size_t>(capacity_), Spot{FLT_MAX, FLT_MAX});
  return true;
}

void Crowd::SetObstacleAvoidanceParams(int type, const dtObstacleAvoidanceParams& params) {
  if (type >= 0 && type < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS) avoidanceParams_[type] = params;
}

int Crowd::AddAgent(const float* pos, const dtCrowdAgentParams& params) {
  int index = -1;
  for (int i = 0; i < capacity_ && index < 0; ++i)
    if (!agents_[i].active) index = i;
  if (index < 0) return -1;
  dtCrowdAgent& ag = agents_[index];
  ag.params = params;
  KeepProfile(index);
  float nearest[3];
  dtVcopy(nearest, pos);
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(pos, placementExtents_, filter_, &ref, nearest))) {
    dtVcopy(nearest, pos);
    ref = 0;
  }
  ag.corridor.reset(ref, nearest);
  ResetBoundary(index);
  ag.partial = false;
  topologyTime_[static_cast<size_t>(index)] = 0.0f;
  ag.targetReplanTime = 0.0f;
  ag.nneis = 0;
  ag.ncorners = 0;
  dtVset(ag.dvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag.nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag.vel, 0.0f, 0.0f, 0.0f);
  dtVset(ag.disp, 0.0f, 0.0f, 0.0f);
  dtVcopy(ag.npos, nearest);
  ag.desiredSpeed = 0.0f;
  SetAgentState(index, ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID);
  ag.active = true;
  ResetMoveTarget(index);
  active_.insert(std::lower_bound(active_.begin(), active_.end(), index), index);
  return index;
}

void Crowd::RemoveAgent(int index) {
  if (index < 0 || index >= capacity_ || !agents_[index].active) return;
  agents_[index].active = false;
  active_.erase(std::lower_bound(active_.begin(), active_.end(), index));
}

void Crowd::UpdateAgentParameters(int index, const dtCrowdAgentParams& params) {
  if (index < 0 || index >= capacity_) return;
  agents_[index].params = params;
  KeepProfile(index);
}

void Crowd::SetUpdateFlags(int index, unsigned char flags) {
  if (index < 0 || index >= capacity_) return;
  agents_[index].params.updateFlags = flags;
  KeepProfile(index);
}

void Crowd::KeepProfile(int index) {
  const dtCrowdAgentParams& p = agents_[index].params;
  profiles_[static_cast<size_t>(index)] = {p.radius, p.height, p.collisionQueryRange, p.updateFlags};
}

void Crowd::ResetMoveTarget(int index) {
  dtCrowdAgent& ag = agents_[index];
  ag.targetRef = 0;
  dtVset(ag.targetPos, 0.0f, 0.0f, 0.0f);
  dtVset(ag.dvel, 0.0f, 0.0f, 0.0f);
  SetTargetState(index, DT_CROWDAGENT_TARGET_NONE);
}

void Crowd::ResetBoundary(int index) {
  agents_[index].boundary.reset();
  const float* center = agents_[index].boundary.getCenter();
  boundaryAt_[static_cast<size_t>(index)] = {center[0], center[2]};
}

void Crowd::SetAgentState(int index, unsigned char state) {
  agents_[index].state = state;
  status_[static_cast<size_t>(index)].state = state;
}

void Crowd::SetTargetState(int index, unsigned char state) {
  agents_[index].targetState = state;
  status_[static_cast<size_t>(index)].target = state;
}

// --- the step ------------------------------------------------------------------

void Crowd::Step(float dt) {
  ScanAgents(dt);
  if (topologyNext_ >= 0) {
    agents_[topologyNext_].corridor.optimizePathTopology(query_, filter_);
    topologyTime_[static_cast<size_t>(topologyNext_)] = 0.0f;
  }
  BuildGrid();
  const int n = static_cast<int>(active_.size());
  touching_.resize(static_cast<size_t>(n) * DT_CROWDAGENT_MAX_NEIGHBOURS);
  for (int k = 0; k < n; ++k) {
    if (!hot_[static_cast<size_t>(k)].walking) continue;
    const int slot = active_[static_cast<size_t>(k)];
    dtCrowdAgent& ag = agents_[slot];
    const Hot& h = hot_[static_cast<size_t>(k)];
    // The wall segments around are fetched again once it has walked a quarter of its range.
    const float refresh = h.range * 0.25f;
    Spot& center = boundaryAt_[static_cast<size_t>(slot)];
    const float dx = center.x - h.x, dz = center.z - h.z;
    if (dx * dx + dz * dz > dtSqr(refresh) || (!meshSteady_ && !ag.boundary.isValid(query_, filter_))) {
      ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, ag.params.collisionQueryRange, query_, filter_);
      center = {ag.boundary.getCenter()[0], ag.boundary.getCenter()[2]};
    }
    FindNeighbours(ag, k);
  }
  FindCorners();
  bodies_.resize(static_cast<size_t>(n));
  if (anyAvoids_) {
    // Avoidance reads the neighbours' velocities as they were: everyone steers
    // and plans before anyone moves.
    for (int k = 0; k < n; ++k) {
      dtCrowdAgent& ag = agents_[active_[static_cast<size_t>(k)]];
      if (hot_[static_cast<size_t>(k)].walking && ag.targetState != DT_CROWDAGENT_TARGET_NONE) Steer(ag, k);
    }
    PlanVelocities();
    for (int k = 0; k < n; ++k) {
      dtCrowdAgent& ag = agents_[active_[static_cast<size_t>(k)]];
      if (hot_[static_cast<size_t>(k)].walking) Integrate(ag, dt);
      FillBody(ag, k);
    }
  } else {
    // Steering reads only the neighbours' positions from before the step: each
    // agent steers, takes its velocity as planned and moves in one visit.
    for (int k = 0; k < n; ++k) {
      const Hot& h = hot_[static_cast<size_t>(k)];
      dtCrowdAgent& ag = agents_[active_[static_cast<size_t>(k)]];
      if (h.walking) {
        if (ag.targetState != DT_CROWDAGENT_TARGET_NONE) Steer(ag, k);
        dtVcopy(ag.nvel, ag.dvel);
        Integrate(ag, dt);
      }
      FillBody(ag, k);
    }
  }
  ResolveOverlaps();
  MoveAlongSurface();
  meshSteady_ = false;  // a step without a check first checks everything
}

// An agent whose ground went away is placed again nearby; a corridor that went
// stale is marked so that its owner plans anew.
void Crowd::CheckCorridors(float dt, uint64_t meshVersion) {
  // Polygons found valid stay valid until the mesh changes.
  meshSteady_ = checked_ && meshVersion == checkedVersion_;
  checked_ = true;
  checkedVersion_ = meshVersion;
  stale_.clear();
  for (int i : active_) {
    const Status& status = status_[static_cast<size_t>(i)];
    if (Walking(status.state)) CheckCorridor(i, dt);
    if (status.target == kTargetStale) stale_.push_back(i);
  }
}

void Crowd::CheckCorridor(int index, float dt) {
  dtCrowdAgent& ag = agents_[index];
  ag.targetReplanTime += dt;
  bool stale = false;
  // Where it stands is read only when needed: on a steady mesh most agents
  // never need it, and it lies on other cache lines of the record.
  bool fixed = false;
  dtPolyRef agentRef = 0;
  float agentPos[3];
  if (!meshSteady_ && !query_->isValidPolyRef(ag.corridor.getFirstPoly(), filter_)) {
    float nearest[3];
    dtVcopy(nearest, ag.npos);
    query_->findNearestPoly(ag.npos, placementExtents_, filter_, &agentRef, nearest);
    dtVcopy(agentPos, nearest);
    if (!agentRef) {
      ag.corridor.reset(0, agentPos);
      ag.partial = false;
      ResetBoundary(index);
      SetAgentState(index, DT_CROWDAGENT_STATE_INVALID);
      return;
    }
    // Only the first polygon is fixed: the owner's new plan starts from it.
    ag.corridor.fixPathStart(agentRef, agentPos);
    ResetBoundary(index);
    dtVcopy(ag.npos, agentPos);
    fixed = true;
    stale = true;
  }
  if (!Steered(ag) || ag.targetState == kTargetStale) return;
  if (!meshSteady_ && !query_->isValidPolyRef(ag.targetRef, filter_)) {
    float nearest[3];
    dtVcopy(nearest, ag.targetPos);
    ag.targetRef = 0;
    query_->findNearestPoly(ag.targetPos, placementExtents_, filter_, &ag.targetRef, nearest);
    dtVcopy(ag.targetPos, nearest);
    stale = true;
  }
  if (!ag.targetRef) {
    if (!fixed) {
      agentRef = ag.corridor.getFirstPoly();
      dtVcopy(agentPos, ag.npos);
    }
    ag.corridor.reset(agentRef, agentPos);
    ag.partial = false;
    SetTargetState(index, DT_CROWDAGENT_TARGET_NONE);
    return;
  }
  if (!meshSteady_ && !ag.corridor.isValid(kCheckLookahead, query_, filter_)) stale = true;
  // The corridor ends near but not at the target polygon.
  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.targetReplanTime > kTargetReplanDelay &&
      ag.corridor.getPathCount() < kCheckLookahead && ag.corridor.getLastPoly() != ag.targetRef)
    stale = true;
  if (stale) {
    SetTargetState(index, kTargetStale);
    ag.targetReplanTime = 0.0f;
  }
}

// Once over the records before the step: one agent a step, the one that waited
// longest, has its corridor's start tidied by a short search; the grid's bounds
// and the hot copy come from the same visit.
void Crowd::ScanAgents(float dt) {
  const size_t n = active_.size();
  topologyNext_ = -1;
  anyAvoids_ = false;
  hot_.resize(n);
  ranges_.clear();
  if (n == 0) return;
  float nextTime = 0.0f;
  float minX = agents_[active_[0]].npos[0], maxX = minX;
  float minZ = agents_[active_[0]].npos[2], maxZ = minZ;
  for (size_t k = 0; k < n; ++k) {
    const int slot = active_[k];
    const dtCrowdAgent& ag = agents_[slot];
    const Profile& p = profiles_[static_cast<size_t>(slot)];
    const Status& status = status_[static_cast<size_t>(slot)];
    const bool walking = Walking(status.state);
    const float x = ag.npos[0], z = ag.npos[2];
    const float range = p.range;
    hot_[k] = {x, ag.npos[1], z, p.height, p.radius, range, 0, walking};
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
    if (!walking) continue;
    if (range > 0.0f) ranges_.push_back(range);
    const unsigned char flags = p.flags;
    if (flags & DT_CROWD_OBSTACLE_AVOIDANCE) anyAvoids_ = true;
    if (!Steered(status.target) || !(flags & DT_CROWD_OPTIMIZE_TOPO)) continue;
    float& waited = topologyTime_[static_cast<size_t>(slot)];
    waited += dt;
    if (waited >= kTopologyInterval && (topologyNext_ < 0 || waited > nextTime)) {
      topologyNext_ = slot;
      nextTime = waited;
    }
  }
  gridMinX_ = minX;
  gridMinZ_ = minZ;
  gridMaxX_ = maxX;
  gridMaxZ_ = maxZ;
}

// Cells a quarter of the typical neighbour range: a search in a dense flock stops
// once it has the nearest few, after a few rings of small cells.
void Crowd::BuildGrid() {
  gridPos_.clear();
  gridInfo_.clear();
  if (active_.empty()) return;
  const float minX = gridMinX_, minZ = gridMinZ_;
  float cell = 1.0f;
  if (!ranges_.empty()) {
    auto mid = ranges_.begin() + static_cast<std::ptrdiff_t>(ranges_.size() / 2);
    std::nth_element(ranges_.begin(), mid, ranges_.end());
    cell = std::max(*mid * 0.25f, 0.1f);
  }
  // A thin crowd spread far is searched in coarser cells rather than a huge grid.
  const float spanX = gridMaxX_ - minX, spanZ = gridMaxZ_ - minZ;
  const float maxCells = 4.0f * static_cast<float>(active_.size()) + 256.0f;
  const float cells = (spanX / cell + 1.0f) * (spanZ / cell + 1.0f);
  if (cells > maxCells) cell *= std::sqrt(cells / maxCells);
  invCell_ = 1.0f / cell;
  gridWidth_ = static_cast<int>(spanX * invCell_) + 1;
  gridHeight_ = static_cast<int>(spanZ * invCell_) + 1;

  const size_t n = active_.size();
  const size_t cellCount = static_cast<size_t>(gridWidth_) * static_cast<size_t>(gridHeight_);
  cellStart_.assign(cellCount + 1, 0);
  cellOf_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const Hot& h = hot_[k];
    const int cx = std::min(static_cast<int>((h.x - minX) * invCell_), gridWidth_ - 1);
    const int cz = std::min(static_cast<int>((h.z - minZ) * invCell_), gridHeight_ - 1);
    cellOf_[k] = cx + cz * gridWidth_;
    ++cellStart_[static_cast<size_t>(cellOf_[k]) + 1];
  }
  for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
  gridPos_.resize(n);
  gridInfo_.resize(n);
  // Placed back to front from each cell's end, which keeps slot order within a cell.
  for (size_t k = n; k-- > 0;) {
    const Hot& h = hot_[k];
    const size_t slot = static_cast<size_t>(--cellStart_[static_cast<size_t>(cellOf_[k]) + 1]);
    gridPos_[slot] = {h.x, h.z};
    gridInfo_[slot] = {h.y, h.height, static_cast<int>(k)};
  }
  // cellStart_[c + 1] now holds where cell c begins: shift down by one.
  for (size_t c = 0; c < cellCount; ++c) cellStart_[c] = cellStart_[c + 1];
  cellStart_[cellCount] = static_cast<int>(n);
}

namespace {
// The nearest few an agent has found so far (by index into the active list),
// kept in locals while its rings are scanned. `limit` screens out at once whoever
// cannot get in: beyond the range, or once the list is full, beyond its farthest
// (the list itself turns away a tie).
struct NearestList {
  dtCrowdNeighbour neis[DT_CROWDAGENT_MAX_NEIGHBOURS];
  int count = 0;
  float limit;

  void Add(int compact, float distSqr) {
    count = AddNeighbour(compact, distSqr, neis, count, DT_CROWDAGENT_MAX_NEIGHBOURS);
    if (count == DT_CROWDAGENT_MAX_NEIGHBOURS) limit = neis[count - 1].dist;
  }
};
}  // namespace

// Rings of cells outward from the agent's own, until the ring cannot hold anyone
// nearer than the farthest of the nearest found, or lies beyond the range.
void Crowd::FindNeighbours(dtCrowdAgent& ag, int compact) {
  Hot& h = hot_[static_cast<size_t>(compact)];
  const float range = h.range;
  const float x = h.x, y = h.y, z = h.z, height = h.height;
  const float cell = 1.0f / invCell_;
  const int width = gridWidth_, gridHeight = gridHeight_;
  const int cx = std::clamp(static_cast<int>((x - gridMinX_) * invCell_), 0, width - 1);
  const int cz = std::clamp(static_cast<int>((z - gridMinZ_) * invCell_), 0, gridHeight - 1);
  // Rings past the grid's edge hold no one: a long range costs no more than the grid.
  const int widest = std::max(width, gridHeight);
  const float wanted = std::ceil(range * invCell_);
  const int rings = wanted < static_cast<float>(widest) ? static_cast<int>(wanted) : widest;
  const GridPos* pos = gridPos_.data();
  const GridInfo* info = gridInfo_.data();
  const int* starts = cellStart_.data();
  NearestList nearest;
  nearest.limit = range * range;
  // Inlined at each use: the captured values then stay in registers.
  auto scan = [&](int row, int from, int to) __attribute__((always_inline)) {
    if (row < 0 || row >= gridHeight) return;
    from = std::max(from, 0);
    to = std::min(to, width - 1);
    if (from > to) return;
    const int first = row * width;
    for (int i = starts[first + from], end = starts[first + to + 1]; i < end; ++i) {
      const float dx = x - pos[i].x, dz = z - pos[i].z;
      const float distSqr = dx * dx + dz * dz;
      if (distSqr > nearest.limit) continue;
      const GridInfo& other = info[i];
      if (other.compact == compact) continue;
      // Agents on another floor are not neighbours.
      if (std::fabs(y - other.y) >= (height + other.height) * 0.5f) continue;
      nearest.Add(other.compact, distSqr);
    }
  };
  for (int k = 0; k <= rings; ++k) {
    if (k == 0) {
      scan(cz, cx, cx);
    } else {
      scan(cz - k, cx - k, cx + k);
      scan(cz + k, cx - k, cx + k);
      for (int row = std::max(cz - k + 1, 0); row <= std::min(cz + k - 1, gridHeight - 1); ++row) {
        scan(row, cx - k, cx - k);
        scan(row, cx + k, cx + k);
      }
    }
    // Everyone in the next ring is at least k cells away.
    const float beyond = static_cast<float>(k) * cell;
    if (nearest.count == DT_CROWDAGENT_MAX_NEIGHBOURS && nearest.neis[nearest.count - 1].dist <= beyond * beyond) break;
  }
  ag.nneis = nearest.count;
  int* touching = &touching_[static_cast<size_t>(compact) * DT_CROWDAGENT_MAX_NEIGHBOURS];
  for (int j = 0; j < nearest.count; ++j) {
    touching[j] = nearest.neis[j].idx;
    ag.neis[j] = {active_[static_cast<size_t>(nearest.neis[j].idx)], nearest.neis[j].dist};
  }
  h.touching = nearest.count;
}

void Crowd::FindCorners() {
  for (int i : active_) {
    dtCrowdAgent& ag = agents_[i];
    if (!Walking(ag) || !Steered(ag)) continue;
    ag.ncorners = cornerFinders_[i].FindCorners(ag.corridor, *query_, checkedVersion_, ag.cornerVerts, ag.cornerFlags,
                                                ag.cornerPolys, DT_CROWDAGENT_MAX_CORNERS);
    // A corner beyond the next one in plain sight: cut straight to it.
    if ((ag.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && ag.ncorners > 0) {
      const float* target = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
      ag.corridor.optimizePathVisibility(target, ag.params.pathOptimizationRange, query_, filter_);
    }
  }
}

// Neighbours' positions come from the hot copy: they stand there until the agents move.
void Crowd::Steer(dtCrowdAgent& ag, int compact) {
  float dvel[3] = {0.0f, 0.0f, 0.0f};
  if (ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    dtVcopy(dvel, ag.targetPos);
    ag.desiredSpeed = dtVlen(ag.targetPos);
  } else {
    if (ag.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS)
      SmoothSteerDirection(ag, dvel);
    else
      StraightSteerDirection(ag, dvel);
    // Slows down over the last two radii.
    const float slowDown = ag.params.radius * 2.0f;
    const float speedScale = slowDown > 0.0f ? DistanceToGoal(ag, slowDown) / slowDown : 1.0f;
    ag.desiredSpeed = ag.params.maxSpeed;
    dtVscale(dvel, dvel, ag.desiredSpeed * speedScale);
  }
  if ((ag.params.updateFlags & DT_CROWD_SEPARATION) && ag.params.collisionQueryRange > 0.0f) {
    const float separation = ag.params.collisionQueryRange;
    const float invSeparation = 1.0f / separation;
    const float weightScale = ag.params.separationWeight;
    const float x = ag.npos[0], z = ag.npos[2];
    const int* touching = &touching_[static_cast<size_t>(compact) * DT_CROWDAGENT_MAX_NEIGHBOURS];
    const int count = ag.nneis;
    float w = 0.0f;
    float disp[3] = {0.0f, 0.0f, 0.0f};
    for (int j = 0; j < count; ++j) {
      const Hot& nei = hot_[static_cast<size_t>(touching[j])];
      float diff[3] = {x - nei.x, 0.0f, z - nei.z};
      const float distSqr = dtVlenSqr(diff);
      if (distSqr < 0.00001f || distSqr > dtSqr(separation)) continue;
      const float dist = std::sqrt(distSqr);
      const float weight = weightScale * (1.0f - dtSqr(dist * invSeparation));
      dtVmad(disp, disp, diff, weight / dist);
      w += 1.0f;
    }
    if (w > 0.0001f) {
      dtVmad(dvel, dvel, disp, 1.0f / w);
      const float speedSqr = dtVlenSqr(dvel);
      const float desiredSqr = dtSqr(ag.desiredSpeed);
      if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
    }
  }
  dtVcopy(ag.dvel, dvel);
}

void Crowd::PlanVelocities() {
  for (int i : active_) {
    dtCrowdAgent& ag = agents_[i];
    if (!Walking(ag)) continue;
    if (!(ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
      dtVcopy(ag.nvel, ag.dvel);
      continue;
    }
    avoidance_->reset();
    for (int j = 0; j < ag.nneis; ++j) {
      const dtCrowdAgent& nei = agents_[ag.neis[j].idx];
      avoidance_->addCircle(nei.npos, nei.params.radius, nei.vel, nei.dvel);
    }
    for (int j = 0; j < ag.boundary.getSegmentCount(); ++j) {
      const float* s = ag.boundary.getSegment(j);
      if (dtTriArea2D(ag.npos, s, s + 3) < 0.0f) continue;  // walls behind it
      avoidance_->addSegment(s, s + 3);
    }
    const int type =
        std::clamp(static_cast<int>(ag.params.obstacleAvoidanceType), 0, DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1);
    avoidance_->sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.desiredSpeed, ag.vel, ag.dvel, ag.nvel,
                                       &avoidanceParams_[type], nullptr);
  }
}

// A walker's body is filled where it moved, while its record is at hand; one
// standing still is where the step found it (its velocity plays no part).
void Crowd::FillBody(const dtCrowdAgent& ag, int compact) {
  const Hot& h = hot_[static_cast<size_t>(compact)];
  Body& b = bodies_[static_cast<size_t>(compact)];
  if (h.walking)
    b = {ag.npos[0], ag.npos[2], h.radius, ag.dvel[0], ag.dvel[2], 0.0f, 0.0f, active_[static_cast<size_t>(compact)],
         h.touching, true};
  else
    b = {h.x, h.z, h.radius, 0.0f, 0.0f, 0.0f, 0.0f, active_[static_cast<size_t>(compact)], 0, false};
}

// Overlapping agents push each other half the overlap apart, a few rounds. The
// rounds run on a compact copy of where the agents stand and whom they touch.
void Crowd::ResolveOverlaps() {
  const size_t n = active_.size();
  Body* bodies = bodies_.data();
  const int* touchingAll = touching_.data();
  for (int iter = 0; iter < kCollisionIterations; ++iter) {
    for (size_t k = 0; k < n; ++k) {
      Body& b = bodies[k];
      if (!b.walking) continue;
      const float x = b.x, z = b.z, radius = b.radius;
      const int* touching = touchingAll + k * DT_CROWDAGENT_MAX_NEIGHBOURS;
      float dispX = 0.0f, dispZ = 0.0f, w = 0.0f;
      for (int j = 0, count = b.touching; j < count; ++j) {
        const Body& nei = bodies[static_cast<size_t>(touching[j])];
        float dx = x - nei.x, dz = z - nei.z;
        const float reach = radius + nei.radius;
        float dist = dx * dx + dz * dz;
        if (dist > reach * reach) continue;
        dist = std::sqrt(dist);
        float pen = reach - dist;
        if (dist < 0.0001f) {
          // On top of each other: part sideways, each its own way.
          const float side = b.slot > nei.slot ? 1.0f : -1.0f;
          dx = -side * b.dvelZ;
          dz = side * b.dvelX;
          pen = 0.01f;
        } else {
          pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolveFactor;
        }
        dispX += dx * pen;
        dispZ += dz * pen;
        w += 1.0f;
      }
      if (w > 0.0001f) {
        const float iw = 1.0f / w;
        dispX *= iw;
        dispZ *= iw;
      }
      b.dispX = dispX;
      b.dispZ = dispZ;
    }
    for (size_t k = 0; k < n; ++k)
      if (bodies[k].walking) {
        bodies[k].x += bodies[k].dispX;
        bodies[k].z += bodies[k].dispZ;
      }
  }
}

// Walkers take their place from the overlap rounds on the way.
void Crowd::MoveAlongSurface() {
  for (const Body& b : bodies_) {
    if (!b.walking) continue;
    dtCrowdAgent& ag = agents_[b.slot];
    ag.npos[0] = b.x;
    ag.npos[2] = b.z;
    ag.corridor.movePosition(ag.npos, query_, filter_);
    dtVcopy(ag.npos, ag.corridor.getPos());
    // Without a path the corridor is just where it stands.
    if (!Steered(status_[static_cast<size_t>(b.slot)].target)) {
      ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
      ag.partial = false;
    }
  }
}

}  // namespace engine
