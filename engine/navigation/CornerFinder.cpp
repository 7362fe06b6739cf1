#include "engine/navigation/CornerFinder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr float kMinTargetDist = 0.01f;  // corners this near the agent are passed already

// The edge two polygons share, clamped to the part a tile border link covers.
// False when `from` holds no link to `to`.
bool FindPortal(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to, float* left, float* right, unsigned char& toType) {
  const dtMeshTile* fromTile = nullptr;
  const dtPoly* fromPoly = nullptr;
  const dtMeshTile* toTile = nullptr;
  const dtPoly* toPoly = nullptr;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(from, &fromTile, &fromPoly))) return false;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(to, &toTile, &toPoly))) return false;
  toType = toPoly->getType();
  const dtLink* link = nullptr;
  for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next)
    if (fromTile->links[i].ref == to) {
      link = &fromTile->links[i];
      break;
    }
  if (!link) return false;
  // A jump link's portal is the point where it starts or lands.
  if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
    const float* v = &fromTile->verts[fromPoly->verts[link->edge] * 3];
    dtVcopy(left, v);
    dtVcopy(right, v);
    return true;
  }
  if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
    for (unsigned int i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next)
      if (toTile->links[i].ref == from) {
        const float* v = &toTile->verts[toPoly->verts[toTile->links[i].edge] * 3];
        dtVcopy(left, v);
        dtVcopy(right, v);
        return true;
      }
    return false;
  }
  const float* v0 = &fromTile->verts[fromPoly->verts[link->edge] * 3];
  const float* v1 = &fromTile->verts[fromPoly->verts[(link->edge + 1) % static_cast<int>(fromPoly->vertCount)] * 3];
  dtVcopy(left, v0);
  dtVcopy(right, v1);
  if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
    const float s = 1.0f / 255.0f;
    dtVlerp(left, v0, v1, static_cast<float>(link->bmin) * s);
    dtVlerp(right, v0, v1, static_cast<float>(link->bmax) * s);
  }
  return true;
}

// Adds a corner, or updates the last one when it is the same point. False once
// the corners are full or the end is reached.
bool Append(const float* pos, unsigned char flag, dtPolyRef ref, float* verts, unsigned char* flags, dtPolyRef* polys,
            int& count, int max) {
  if (count > 0 && dtVequal(&verts[(count - 1) * 3], pos)) {
    flags[count - 1] = flag;
    polys[count - 1] = ref;
    return true;
  }
  dtVcopy(&verts[count * 3], pos);
  flags[count] = flag;
  polys[count] = ref;
  ++count;
  return count < max && flag != DT_STRAIGHTPATH_END;
}
}  // namespace

void CornerFinder::Align(const dtPolyRef* path, int count, uint64_t meshVersion) {
  if (meshVersion != version_) {
    version_ = meshVersion;
    refCount_ = known_ = 0;
    endRef_ = 0;
  }
  // Walking on drops polygons from the corridor's start: drop their portals too.
  int shift = 0;
  while (shift < refCount_ && refs_[shift] != path[0]) ++shift;
  if (shift == refCount_) {
    refCount_ = known_ = 0;
  } else if (shift > 0) {
    refCount_ -= shift;
    known_ = std::max(known_ - shift, 0);
    std::memmove(refs_, refs_ + shift, sizeof(dtPolyRef) * static_cast<size_t>(refCount_));
    std::memmove(portals_, portals_ + shift, sizeof(Portal) * static_cast<size_t>(known_));
  }
  int same = 0;
  while (same < refCount_ && same < count && refs_[same] == path[same]) ++same;
  // A portal stays while both its polygons do.
  known_ = std::min(known_, std::max(same - 1, 0));
  refCount_ = std::min(count, kKeptPortals + 1);
  std::memcpy(refs_ + same, path + same, sizeof(dtPolyRef) * static_cast<size_t>(std::max(refCount_ - same, 0)));
}

const CornerFinder::Portal& CornerFinder::PortalAt(const dtNavMesh& mesh, const dtPolyRef* path, int i) {
  const int kept = std::min(refCount_ - 1, kKeptPortals);
  if (i >= kept) {
    scratch_.found = FindPortal(mesh, path[i], path[i + 1], scratch_.left, scratch_.right, scratch_.toType);
    return scratch_;
  }
  for (; known_ <= i; ++known_) {
    Portal& p = portals_[known_];
    p.found = FindPortal(mesh, refs_[known_], refs_[known_ + 1], p.left, p.right, p.toType);
  }
  return portals_[i];
}

bool CornerFinder::ClosestEnd(const dtNavMeshQuery& query, dtPolyRef last, const float* target, float* closest) {
  if (last != endRef_ || target[0] != endTarget_[0] || target[1] != endTarget_[1] || target[2] != endTarget_[2]) {
    if (dtStatusFailed(query.closestPointOnPolyBoundary(last, target, endClosest_))) {
      endRef_ = 0;
      return false;
    }
    endRef_ = last;
    dtVcopy(endTarget_, target);
  }
  dtVcopy(closest, endClosest_);
  return true;
}

// The funnel over the corridor's portals, step for step as the library's
// straight-path search runs it (without crossings): the same corners, flags and
// polygons, and the same partial result when a polygon is gone.
int CornerFinder::StraightPath(const dtNavMeshQuery& query, const float* start, const float* end, const dtPolyRef* path,
                               int count, float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners) {
  int n = 0;
  if (!dtVisfinite(start) || !dtVisfinite(end) || count <= 0 || !path[0] || maxCorners <= 0) return 0;
  float closestStart[3], closestEnd[3];
  if (dtStatusFailed(query.closestPointOnPolyBoundary(path[0], start, closestStart))) return 0;
  if (!ClosestEnd(query, path[count - 1], end, closestEnd)) return 0;
  if (!Append(closestStart, DT_STRAIGHTPATH_START, path[0], verts, flags, polys, n, maxCorners)) return n;
  const dtNavMesh& mesh = *query.getAttachedNavMesh();
  if (count > 1) {
    float apex[3], portalLeft[3], portalRight[3];
    dtVcopy(apex, closestStart);
    dtVcopy(portalLeft, apex);
    dtVcopy(portalRight, apex);
    int apexIndex = 0, leftIndex = 0, rightIndex = 0;
    unsigned char leftType = 0, rightType = 0;
    dtPolyRef leftRef = path[0], rightRef = path[0];
    // The apex moves on to a side's point, a new corner, and the funnel starts
    // again from there. False once the corners are full or the end is reached.
    const auto turnAt = [&](const float* side, int sideIndex, dtPolyRef sideRef, unsigned char sideType) {
      dtVcopy(apex, side);
      apexIndex = sideIndex;
      unsigned char flag = 0;
      if (!sideRef)
        flag = DT_STRAIGHTPATH_END;
      else if (sideType == DT_POLYTYPE_OFFMESH_CONNECTION)
        flag = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
      if (!Append(apex, flag, sideRef, verts, flags, polys, n, maxCorners)) return false;
      dtVcopy(portalLeft, apex);
      dtVcopy(portalRight, apex);
      leftIndex = rightIndex = apexIndex;
      return true;
    };
    for (int i = 0; i < count; ++i) {
      const float* left;
      const float* right;
      unsigned char toType;
      if (i + 1 < count) {
        const Portal& p = PortalAt(mesh, path, i);
        if (!p.found) {
          // The next polygon is gone: end on this one, as far as the corridor reaches.
          if (dtStatusFailed(query.closestPointOnPolyBoundary(path[i], end, closestEnd))) return 0;
          Append(closestEnd, 0, path[i], verts, flags, polys, n, maxCorners);
          return n;
        }
        left = p.left;
        right = p.right;
        toType = p.toType;
        // Starting right on the first portal: it is passed already.
        if (i == 0) {
          float t;
          if (dtDistancePtSegSqr2D(apex, left, right, t) < dtSqr(0.001f)) continue;
        }
      } else {
        left = right = closestEnd;
        toType = DT_POLYTYPE_GROUND;
      }

      if (dtTriArea2D(apex, portalRight, right) <= 0.0f) {
        if (dtVequal(apex, portalRight) || dtTriArea2D(apex, portalLeft, right) > 0.0f) {
          dtVcopy(portalRight, right);
          rightRef = i + 1 < count ? path[i + 1] : 0;
          rightType = toType;
          rightIndex = i;
        } else {
          // The right side crossed the left: the left point is a corner.
          if (!turnAt(portalLeft, leftIndex, leftRef, leftType)) return n;
          i = apexIndex;
          continue;
        }
      }

      if (dtTriArea2D(apex, portalLeft, left) >= 0.0f) {
        if (dtVequal(apex, portalLeft) || dtTriArea2D(apex, portalRight, left) < 0.0f) {
          dtVcopy(portalLeft, left);
          leftRef = i + 1 < count ? path[i + 1] : 0;
          leftType = toType;
          leftIndex = i;
        } else {
          if (!turnAt(portalRight, rightIndex, rightRef, rightType)) return n;
          i = apexIndex;
          continue;
        }
      }
    }
  }
  Append(closestEnd, DT_STRAIGHTPATH_END, 0, verts, flags, polys, n, maxCorners);
  return n;
}

int CornerFinder::FindCorners(const dtPathCorridor& corridor, const dtNavMeshQuery& query, uint64_t meshVersion,
                              float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners) {
  const dtPolyRef* path = corridor.getPath();
  const int count = corridor.getPathCount();
  if (count <= 0) return 0;
  Align(path, count, meshVersion);
  const float* pos = corridor.getPos();
  int n = StraightPath(query, pos, corridor.getTarget(), path, count, verts, flags, polys, maxCorners);
  // Corners the agent stands on are passed already.
  while (n > 0) {
    if ((flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) || dtVdist2DSqr(&verts[0], pos) > dtSqr(kMinTargetDist)) break;
    --n;
    if (n > 0) {
      std::memmove(flags, flags + 1, sizeof(unsigned char) * static_cast<size_t>(n));
      std::memmove(polys, polys + 1, sizeof(dtPolyRef) * static_cast<size_t>(n));
      std::memmove(verts, verts + 3, sizeof(float) * 3 * static_cast<size_t>(n));
    }
  }
  // Beyond a jump the way is planned again on landing.
  for (int i = 0; i < n; ++i)
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
      n = i + 1;
      break;
    }
  return n;
}

}  // namespace engine
