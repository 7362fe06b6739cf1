/*
 * Answers single queries on the walkable mesh: the nearest point, whether a straight walk is
 * blocked, and the corners of a path. Each query first has the current App's system build its mesh
 * if it can, then snaps its input to polygons and asks Detour with the system's filter. Without a
 * mesh, sampling and path finding return false, while the raycast reports itself blocked at its
 * start.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/NavMeshSystem.h"

namespace engine {
namespace {
// A path longer than this is cut off, so its last polygon is not the goal's and CalculatePath
// reports it as Partial.
constexpr int kMaxPath = 256;

NavMeshSystem* Built() {
  NavMeshSystem& sys = App::Current().System<NavMeshSystem>();
  return sys.EnsureBuilt() ? &sys : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, Vec3& out) {
  NavMeshSystem* sys = Built();
  if (!sys || maxDistance < 0.0f) return false;
  Vec3 p;
  // The search volume is a box, whose corners lie beyond maxDistance: at 2 m a corner is about
  // 3.46 m away. The distance test cuts the box down to a sphere.
  if (!sys->FindNearest(point, Vec3(maxDistance), &p) || math::Distance(p, point) > maxDistance) return false;
  out = p;
  return true;
}

bool NavMesh::Raycast(const Vec3& from, const Vec3& to, NavHit& hit) {
  hit = NavHit{from, Vec3(0.0f), 0.0f};
  NavMeshSystem* sys = Built();
  if (!sys) return true;
  Vec3 start;
  const dtPolyRef ref = sys->FindNearest(from, sys->GetSettings().sampleExtents, &start);
  if (!ref) return true;
  float t = 0.0f;
  float normal[3] = {0, 0, 0};
  dtPolyRef polys[kMaxPath];
  int n = 0;
  if (dtStatusFailed(
          sys->GetQuery()->raycast(ref, &start.x, &to.x, &sys->GetFilter(), &t, normal, polys, &n, kMaxPath)))
    return true;
  // Detour leaves t at a huge value when no edge is met; a t from 0 to 1 is the fraction of the
  // line walked before the edge.
  if (t > 1.0f) {  // reached `to` unblocked
    hit.position = to;
    hit.distance = math::Distance(start, to);
    return false;
  }
  hit.position = start + (to - start) * t;
  hit.normal = Vec3(normal[0], normal[1], normal[2]);
  hit.distance = math::Distance(start, hit.position);
  return true;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) {
  path = NavPath{};
  NavMeshSystem* sys = Built();
  if (!sys) return false;
  Vec3 start, end;
  const Vec3 ext = sys->GetSettings().sampleExtents;
  const dtPolyRef startRef = sys->FindNearest(from, ext, &start);
  const dtPolyRef endRef = sys->FindNearest(to, ext, &end);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPath];
  int n = 0;
  if (dtStatusFailed(
          sys->GetQuery()->findPath(startRef, endRef, &start.x, &end.x, &sys->GetFilter(), polys, &n, kMaxPath)) ||
      n == 0)
    return false;
  const bool partial = polys[n - 1] != endRef;
  // The goal is pulled onto the last polygon reached, because the straight path must end inside
  // the corridor it is given.
  if (partial) sys->GetQuery()->closestPointOnPoly(polys[n - 1], &end.x, &end.x, nullptr);
  float verts[kMaxPath * 3];
  int count = 0;
  if (dtStatusFailed(
          sys->GetQuery()->findStraightPath(&start.x, &end.x, polys, n, verts, nullptr, nullptr, &count, kMaxPath)))
    return false;
  for (int i = 0; i < count; ++i) path.corners.emplace_back(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

}  // namespace engine
