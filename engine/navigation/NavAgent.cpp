#include "engine/navigation/NavAgent.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <limits>

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr int kMaxPath = 256;             // the crowd's corridor length
constexpr float kArriveDistance = 0.05f;  // the crowd only eases in; closer than this counts as there
constexpr float kStallTime = 0.25f;       // seconds without headway near the end that end the walk
constexpr float kNudgeDistance = 1.0f;    // destination moves up to this slide the path's end along

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

NavMeshSystem* FindNav() { return App::HasCurrent() ? App::Current().FindSystem<NavMeshSystem>() : nullptr; }
NavMeshSystem& Nav() { return App::Current().System<NavMeshSystem>(); }

Vec3 V(const float* p) { return Vec3(p[0], p[1], p[2]); }
void Zero(float* v) { v[0] = v[1] = v[2] = 0.0f; }

}  // namespace

NavAgent::NavAgent(const NavAgent& o)
    : ComponentOf(o),
      speed_(o.speed_),
      angularSpeed_(o.angularSpeed_),
      acceleration_(o.acceleration_),
      stoppingDistance_(o.stoppingDistance_),
      radius_(o.radius_),
      height_(o.height_),
      avoidance_(o.avoidance_),
      neighbourRange_(o.neighbourRange_),
      pathLookahead_(o.pathLookahead_),
      updatePosition_(o.updatePosition_),
      updateRotation_(o.updateRotation_),
      stopped_(o.stopped_),
      destination_(o.destination_) {}

NavAgent::~NavAgent() {
  if (index_ >= 0)
    if (NavMeshSystem* sys = FindNav()) sys->RemoveAgent(*this);
}

// --- settings ----------------------------------------------------------------

void NavAgent::SetSpeed(float speed) {
  speed_ = std::max(0.0f, speed);
  PushParams();
}
void NavAgent::SetAcceleration(float acceleration) {
  acceleration_ = std::max(0.0f, acceleration);
  PushParams();
}
void NavAgent::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  PushParams();
}
void NavAgent::SetHeight(float height) {
  height_ = std::max(0.01f, height);
  PushParams();
}
void NavAgent::SetNeighbourRange(float metres) {
  neighbourRange_ = std::max(0.0f, metres);
  PushParams();
}
void NavAgent::SetAvoidance(NavAvoidance quality) {
  avoidance_ = quality;
  PushParams();
}

namespace {
dtCrowdAgentParams MakeParams(float radius, float height, float accel, float speed, float range, bool moving,
                              NavAvoidance avoidance, void* user) {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = accel;
  p.maxSpeed = speed;
  // An agent that is not walking a path holds its ground: it looks for no one to
  // be pushed by, while walkers still slide around it.
  p.collisionQueryRange = moving ? range : 0.0f;
  p.pathOptimizationRange = radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (avoidance != NavAvoidance::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(avoidance) - 1);
  }
  p.queryFilterType = 0;
  p.userData = user;
  return p;
}

// Last step's corners were a straight run to the end: no shortcut can straighten
// that, so the step skips the ray cast that looks for one.
unsigned char WithShortcutSearch(unsigned char flags, bool moving, bool straightRun) {
  if (moving && straightRun) return static_cast<unsigned char>(flags & ~DT_CROWD_OPTIMIZE_VIS);
  return static_cast<unsigned char>(flags | DT_CROWD_OPTIMIZE_VIS);
}
}  // namespace

void NavAgent::PushParams() {
  if (slot_ < 0) return;
  NavMeshSystem* sys = FindNav();
  if (!sys || !sys->GetCrowd()) return;
  dtCrowdAgentParams p =
      MakeParams(radius_, height_, acceleration_, speed_, GetNeighbourRange(), moving_, avoidance_, this);
  p.updateFlags = WithShortcutSearch(p.updateFlags, moving_, straightRun_);
  sys->GetCrowd()->UpdateAgentParameters(slot_, p);
}

void NavAgent::SetMoving(bool moving) {
  if (moving_ == moving) return;
  moving_ = moving;
  PushParams();
}

// --- placement ---------------------------------------------------------------

void NavAgent::OnEnable() {
  NavMeshSystem& sys = Nav();
  sys.AddAgent(*this);
  warned_ = false;
  if (sys.GetCrowd()) TryPlace(GetTransform().GetPosition());
}

void NavAgent::OnDisable() {
  if (NavMeshSystem* sys = FindNav()) sys->RemoveAgent(*this);
  ClearPath();
  moveSum_ = moveVelocity_ = Vec3(0.0f);
}

void NavAgent::TryPlace(const Vec3& at) {
  NavMeshSystem& sys = Nav();
  if (slot_ >= 0 || !sys.GetCrowd()) return;
  Vec3 p;
  if (!sys.FindNearest(at, sys.GetSettings().sampleExtents, &p)) {
    if (!warned_) Log::Warningf("NavAgent '{}' is too far from the navigation mesh", GetSceneObject().GetName());
    warned_ = true;
    return;
  }
  moving_ = false;
  arrived_ = false;
  straightRun_ = false;  // a new record has no corners
  dtCrowdAgentParams params =
      MakeParams(radius_, height_, acceleration_, speed_, GetNeighbourRange(), false, avoidance_, this);
  slot_ = sys.AddCrowdAgent(&p.x, params);
  if (slot_ < 0) return;
  position_ = p;
  crowdVelocity_ = moveSum_ = moveVelocity_ = Vec3(0.0f);
  WriteTransform(p);
}

void NavAgent::Unplace() {
  if (slot_ >= 0)
    if (NavMeshSystem* sys = FindNav(); sys && sys->GetCrowd()) sys->GetCrowd()->RemoveAgent(slot_);
  slot_ = -1;
  moving_ = false;
}

Vec3 NavAgent::StandingPoint() const { return slot_ >= 0 ? position_ : GetTransform().GetPosition(); }

Vec3 NavAgent::CrowdVelocity() const {
  if (slot_ < 0) return Vec3(0.0f);
  const NavMeshSystem* sys = FindNav();
  return sys && sys->GetCrowd() ? V(sys->GetCrowd()->GetAgent(slot_)->vel) : Vec3(0.0f);
}

void NavAgent::LeaveCrowd() {
  slot_ = -1;
  moving_ = false;
}

bool NavAgent::Rejoin(const Vec3& at) {
  TryPlace(at);
  if (slot_ < 0) return false;
  if (hasPath_) Plan();
  return true;
}

void NavAgent::WriteTransform(const Vec3& pos) {
  if (!updatePosition_) return;
  Transform& t = GetTransform();
  t.SetPosition(pos);
  written_ = pos;
  stamp_ = t.GetChangeStamp();
}

void NavAgent::Snap(const Vec3& at, const Vec3& extents) {
  NavMeshSystem& sys = Nav();
  Vec3 p;
  dtPolyRef ref = sys.FindNearest(at, extents, &p);
  if (!ref) return;
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  ag->corridor.reset(ref, &p.x);
  dtVcopy(ag->npos, &p.x);
  sys.GetCrowd()->ResetBoundary(slot_);
  sys.GetCrowd()->SetAgentState(slot_, DT_CROWDAGENT_STATE_WALKING);
  position_ = p;
  WriteTransform(p);
  if (moving_) Plan();
}

// --- paths -------------------------------------------------------------------

void NavAgent::ClearPath() {
  hasPath_ = false;
  arrived_ = false;
  status_ = NavPathStatus::Invalid;
  path_.clear();
  handed_ = 0;
}

bool NavAgent::Ready() {
  if (slot_ >= 0) {
    FollowTransform();
    return true;
  }
  if (!IsActiveAndEnabled() || !Nav().EnsureBuilt()) return false;
  TryPlace(GetTransform().GetPosition());
  return slot_ >= 0;
}

void NavAgent::FollowTransform() {
  if (!updatePosition_) return;
  Transform& t = GetTransform();
  if (t.GetChangeStamp() == stamp_) return;
  stamp_ = t.GetChangeStamp();
  const Vec3 p = t.GetPosition();
  const Vec3 d = p - written_;
  if (glm::dot(d, d) > 1e-8f) Snap(p, Nav().GetSettings().sampleExtents);
}

bool NavAgent::SetDestination(const Vec3& point) {
  const Vec3 previous = destination_;
  destination_ = point;
  if (!IsActiveAndEnabled()) {
    Log::Warningf("NavAgent '{}': SetDestination needs an enabled agent", GetSceneObject().GetName());
    return false;
  }
  if (!Ready()) return false;
  return (math::Distance(previous, point) < kNudgeDistance && Nudge()) || Plan();
}

// Destinations set again every frame (following the truck, the hole) mostly move
// a little: slide the end of the current path there instead of searching anew.
bool NavAgent::Nudge() {
  // A corridor holding only the near part of the path does not reach the end to slide.
  if (!moving_ || status_ != NavPathStatus::Complete || !PathHandedOut()) return false;
  NavMeshSystem& sys = Nav();
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  Vec3 end;
  if (!sys.FindNearest(destination_, sys.GetSettings().sampleExtents, &end)) return false;
  if (!ag->corridor.moveTargetPosition(&end.x, sys.GetQuery(), &sys.GetFilter())) return false;
  const Vec3 reached = V(ag->corridor.getTarget());
  if (Flat(reached, end) > 0.01f) return false;  // blocked on the way: search properly
  pathEnd_ = reached;
  path_.assign(ag->corridor.getPath(), ag->corridor.getPath() + ag->corridor.getPathCount());
  handed_ = static_cast<int>(path_.size());
  ag->targetRef = ag->corridor.getLastPoly();
  dtVcopy(ag->targetPos, &reached.x);
  return true;
}

bool NavAgent::Plan() {
  NavMeshSystem& sys = Nav();
  Crowd* crowd = sys.GetCrowd();
  dtCrowdAgent* ag = crowd->GetEditableAgent(slot_);
  Vec3 end;
  const dtPolyRef target = sys.FindNearest(destination_, sys.GetSettings().sampleExtents, &end);
  dtPolyRef start = ag->corridor.getFirstPoly();
  if (!sys.GetQuery()->isValidPolyRef(start, &sys.GetFilter())) {
    // Its tile was rebuilt since the crowd last looked: find where it stands again.
    Vec3 at;
    start = sys.FindNearest(V(ag->npos), sys.GetSettings().sampleExtents, &at);
    if (start) {
      ag->corridor.reset(start, &at.x);
      dtVcopy(ag->npos, &at.x);
      sys.GetCrowd()->ResetBoundary(slot_);
    }
  }
  dtPolyRef polys[kMaxPath];
  int n = 0;
  if (target && start &&
      dtStatusSucceed(
          sys.GetQuery()->findPath(start, target, ag->npos, &end.x, &sys.GetFilter(), polys, &n, kMaxPath)) &&
      n > 0) {
    const bool partial = polys[n - 1] != target;
    if (partial) sys.GetQuery()->closestPointOnPoly(polys[n - 1], &end.x, &end.x, nullptr);
    path_.assign(polys, polys + n);
    handed_ = 0;
    pathEnd_ = end;
    pathVersion_ = sys.GetMeshVersion();
    status_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    hasPath_ = true;
    arrived_ = false;
    if (!stopped_) ApplyPath();
    return true;
  }
  if (moving_) {
    crowd->ResetMoveTarget(slot_);
    SetMoving(false);
  }
  ClearPath();
  return false;
}

// Hands the path found above to the crowd agent, as the crowd does when its own
// path search completes.
void NavAgent::ApplyPath() {
  NavMeshSystem& sys = Nav();
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  const int n = static_cast<int>(path_.size());
  handed_ = 0;
  HandPath(sys, pathLookahead_ > 0 ? std::min(n, pathLookahead_) : n);
  sys.GetCrowd()->ResetBoundary(slot_);
  ag->partial = status_ == NavPathStatus::Partial;
  ag->targetReplanTime = 0.0f;
  sys.GetCrowd()->SetTargetState(slot_, DT_CROWDAGENT_TARGET_VALID);
  SetMoving(true);
}

void NavAgent::HandPath(NavMeshSystem& sys, int handed) {
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  // Handing on keeps the corridor the crowd has walked so far; laying anew starts
  // from the path's first polygon.
  const bool handingOn = handed_ > 0;
  dtPolyRef way[2 * kMaxPath];
  int kept = 0;
  if (handingOn) {
    kept = std::min(ag->corridor.getPathCount(), kMaxPath);
    std::memcpy(way, ag->corridor.getPath(), sizeof(dtPolyRef) * static_cast<size_t>(kept));
  }
  const int from = handingOn ? handed_ : 0;
  const int n = static_cast<int>(path_.size());
  for (int i = from; i < n; ++i) way[kept + i - from] = path_[static_cast<size_t>(i)];
  const int corridorCount = std::min(kept + handed - from, kMaxPath);
  handed_ = handed;
  dtVcopy(ag->targetPos, &pathEnd_.x);
  if (PathHandedOut()) {
    ag->corridor.setCorridor(&pathEnd_.x, way, corridorCount);
    ag->targetRef = path_.back();
    return;
  }
  // Aim at the point where the straight line along the whole way enters the first
  // polygon not handed over: up to there the corridor's corners are the whole way's.
  // The crowd's target is the last polygon handed, so the crowd does not search
  // for the rest of the way itself.
  Vec3 aim = pathEnd_;
  float verts[kMaxPath * 3];
  unsigned char flags[kMaxPath];
  dtPolyRef refs[kMaxPath];
  int count = 0;
  const dtPolyRef next = path_[static_cast<size_t>(handed_)];
  if (dtStatusSucceed(sys.GetQuery()->findStraightPath(ag->npos, &pathEnd_.x, way, kept + n - from, verts, flags, refs,
                                                       &count, kMaxPath, DT_STRAIGHTPATH_ALL_CROSSINGS)))
    for (int i = 0; i < count; ++i)
      if (refs[i] == next) {
        aim = V(&verts[i * 3]);
        break;
      }
  ag->corridor.setCorridor(&aim.x, way, corridorCount);
  ag->targetRef = path_[static_cast<size_t>(handed_ - 1)];
}

void NavAgent::Arrive() {
  Crowd* crowd = Nav().GetCrowd();
  crowd->ResetMoveTarget(slot_);
  dtCrowdAgent* ag = crowd->GetEditableAgent(slot_);
  Zero(ag->vel);
  crowdVelocity_ = Vec3(0.0f);
  Zero(ag->nvel);
  Zero(ag->dvel);
  arrived_ = true;
  stallTime_ = 0.0f;
  SetMoving(false);
}

void NavAgent::ResetPath() {
  if (slot_ >= 0 && moving_) {
    Nav().GetCrowd()->ResetMoveTarget(slot_);
    SetMoving(false);
  }
  ClearPath();
}

float NavAgent::GetRemainingDistance() const {
  if (!hasPath_ || slot_ < 0) return 0.0f;
  NavMeshSystem& sys = Nav();
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  const Vec3 pos = V(ag->npos);
  constexpr int kCorners = 64;
  float verts[kCorners * 3];
  unsigned char flags[kCorners];
  dtPolyRef refs[kCorners];
  int n = -1;
  if (moving_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && PathHandedOut()) {
    n = ag->corridor.findCorners(verts, flags, refs, kCorners, sys.GetQuery(), &sys.GetFilter());
  } else if (moving_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    // The corridor holds the near part: measure it and the rest of the path after it.
    dtPolyRef way[2 * kMaxPath];
    const int kept = std::min(ag->corridor.getPathCount(), kMaxPath);
    std::memcpy(way, ag->corridor.getPath(), sizeof(dtPolyRef) * static_cast<size_t>(kept));
    int count = kept;
    for (size_t i = static_cast<size_t>(handed_); i < path_.size(); ++i) way[count++] = path_[i];
    if (dtStatusSucceed(
            sys.GetQuery()->findStraightPath(&pos.x, &pathEnd_.x, way, count, verts, flags, refs, &count, kCorners)))
      n = count;
  } else if (!arrived_ && !path_.empty() && path_[0] == ag->corridor.getFirstPoly() &&
             pathVersion_ == sys.GetMeshVersion()) {
    // Stopped: measure the path it would walk on.
    int count = 0;
    if (dtStatusSucceed(sys.GetQuery()->findStraightPath(
            &pos.x, &pathEnd_.x, path_.data(), static_cast<int>(path_.size()), verts, flags, refs, &count, kCorners)))
      n = count;
  }
  if (n <= 0) return math::Distance(pos, pathEnd_);
  float d = 0.0f;
  Vec3 prev = pos;
  for (int i = 0; i < n; ++i) {
    Vec3 c = V(&verts[i * 3]);
    d += math::Distance(prev, c);
    prev = c;
  }
  if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) d += math::Distance(prev, pathEnd_);
  return d;
}

void NavAgent::SetStopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  if (slot_ < 0) return;
  NavMeshSystem& sys = Nav();
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  if (stopped) {
    if (moving_) {
      sys.GetCrowd()->ResetMoveTarget(slot_);
      SetMoving(false);
    }
    Zero(ag->vel);
    crowdVelocity_ = Vec3(0.0f);
    Zero(ag->nvel);
    Zero(ag->dvel);
    moveVelocity_ = Vec3(0.0f);
    return;
  }
  if (!hasPath_ || arrived_) return;
  // Walk on along the path kept while stopped, unless it went stale.
  if (!path_.empty() && pathVersion_ == sys.GetMeshVersion() && path_[0] == ag->corridor.getFirstPoly())
    ApplyPath();
  else
    Plan();
}

// --- motion ------------------------------------------------------------------

Vec3 NavAgent::GetVelocity() const {
  if (slot_ < 0) return Vec3(0.0f);
  return crowdVelocity_ + moveVelocity_;
}

void NavAgent::SetVelocity(const Vec3& v) {
  if (!Ready()) return;
  dtCrowdAgent* ag = Nav().GetCrowd()->GetEditableAgent(slot_);
  dtVcopy(ag->vel, &v.x);
  crowdVelocity_ = v;
  dtVcopy(ag->nvel, &v.x);
  moveVelocity_ = Vec3(0.0f);
}

void NavAgent::Move(const Vec3& offset) {
  if (!Ready()) {
    if (IsActiveAndEnabled())
      Log::Warningf("NavAgent '{}': Move needs an agent on the navigation mesh", GetSceneObject().GetName());
    return;
  }
  NavMeshSystem& sys = Nav();
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  const Vec3 from = V(ag->npos);
  const Vec3 to = from + offset;
  ag->corridor.movePosition(&to.x, sys.GetQuery(), &sys.GetFilter());
  const Vec3 p = V(ag->corridor.getPos());
  dtVcopy(ag->npos, &p.x);
  moveSum_ += p - from;
  position_ = p;
  WriteTransform(p);
}

bool NavAgent::Warp(const Vec3& position) {
  NavMeshSystem& sys = Nav();
  if (!sys.EnsureBuilt()) return false;
  Vec3 p;
  if (!sys.FindNearest(position, sys.GetSettings().sampleExtents, &p)) return false;
  if (slot_ < 0) {
    if (!IsActiveAndEnabled()) {
      GetTransform().SetPosition(p);
      return true;
    }
    TryPlace(p);
    if (slot_ >= 0 && hasPath_ && !arrived_) Plan();
    return slot_ >= 0;
  }
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  Zero(ag->vel);
  crowdVelocity_ = Vec3(0.0f);
  Zero(ag->nvel);
  Zero(ag->dvel);
  moveSum_ = moveVelocity_ = Vec3(0.0f);
  Snap(p, sys.GetSettings().sampleExtents);
  return true;
}

// --- navigation step ---------------------------------------------------------

void NavAgent::BeforeCrowd(NavMeshSystem& sys) {
  if (slot_ < 0) {
    TryPlace(GetTransform().GetPosition());
    if (slot_ < 0) return;
    if (hasPath_ && !arrived_) Plan();
  }
  FollowTransform();
  // A partial path may reach further once the mesh has changed.
  if (hasPath_ && status_ == NavPathStatus::Partial && pathVersion_ != sys.GetMeshVersion()) Plan();
  // Whether the step looks for a shortcut was settled after the last step, while
  // its record was at hand, and is kept so whenever its parameters are pushed.
}

void NavAgent::ReplanIfStale(NavMeshSystem& sys) {
  if (slot_ >= 0 && moving_ && sys.GetCrowd()->GetAgent(slot_)->targetState == Crowd::kTargetStale) Plan();
}

void NavAgent::AfterCrowd(NavMeshSystem& sys, float dt) {
  if (slot_ < 0) return;
  dtCrowdAgent* ag = sys.GetCrowd()->GetEditableAgent(slot_);
  // Its ground was carved away beyond the crowd's own search: look further.
  if (ag->state == DT_CROWDAGENT_STATE_INVALID) Snap(V(ag->npos), sys.GetSettings().sampleExtents * 2.0f);

  // Walked on past a polygon: hand on the next ones, or search anew on a changed mesh.
  if (moving_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !PathHandedOut() &&
      ag->corridor.getPathCount() < pathLookahead_) {
    if (pathVersion_ == sys.GetMeshVersion())
      HandPath(sys, std::min(static_cast<int>(path_.size()), handed_ + pathLookahead_ - ag->corridor.getPathCount()));
    else
      Plan();
  }

  if (moving_) {
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      status_ = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
      float d = std::numeric_limits<float>::infinity();
      const int n = ag->ncorners;
      if (!PathHandedOut()) {
        // The corridor ends short of the path's end: it is still far.
      } else if (n == 0) {
        d = math::Distance(V(ag->npos), V(ag->targetPos));
      } else if (ag->cornerFlags[n - 1] & DT_STRAIGHTPATH_END) {
        d = 0.0f;
        Vec3 prev = V(ag->npos);
        for (int i = 0; i < n; ++i) {
          Vec3 c = V(&ag->cornerVerts[i * 3]);
          d += math::Distance(prev, c);
          prev = c;
        }
      }
      // Near the end but making no headway (the goal sits on an edge that avoidance
      // keeps a radius from, or another agent stands on it): that is as far as it gets.
      const Vec3 step = V(ag->npos) - position_;
      const float slow = 0.1f * speed_ * dt;
      const bool stalled =
          d <= stoppingDistance_ + 2.0f * radius_ + kArriveDistance && glm::dot(step, step) < slow * slow;
      stallTime_ = stalled ? stallTime_ + dt : 0.0f;
      if (d <= std::max(stoppingDistance_, kArriveDistance) || stallTime_ >= kStallTime) Arrive();
    } else if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
      // The crowd lost the target or found the corridor stale (the mesh changed under
      // it): plan again from here.
      Plan();
    }
  }

  // The corners stay as they are until the next step finds them again.
  straightRun_ = ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END);
  const unsigned char flags = WithShortcutSearch(ag->params.updateFlags, moving_, straightRun_);
  if (flags != ag->params.updateFlags) sys.GetCrowd()->SetUpdateFlags(slot_, flags);

  position_ = V(ag->npos);
  crowdVelocity_ = V(ag->vel);
  moveVelocity_ = dt > 0.0f ? moveSum_ / dt : Vec3(0.0f);
  moveSum_ = Vec3(0.0f);
  if (!updatePosition_) return;
  Transform& t = GetTransform();
  const Vec3 d = position_ - written_;
  const bool moved = glm::dot(d, d) > 0.0f;
  const Vec3 flat(crowdVelocity_.x, 0.0f, crowdVelocity_.z);
  const bool turns = updateRotation_ && glm::dot(flat, flat) > 0.01f;
  if (!turns) {
    if (moved) WriteTransform(position_);
    return;
  }
  const Quat turned = math::RotateTowards(t.GetRotation(), math::LookRotation(flat), angularSpeed_ * dt);
  // A walker both moves and turns each step: one write marks its hierarchy changed once.
  if (moved) {
    t.SetPositionAndRotation(position_, turned);
    written_ = position_;
  } else {
    t.SetRotation(turned);
  }
  stamp_ = t.GetChangeStamp();
}

}  // namespace engine
