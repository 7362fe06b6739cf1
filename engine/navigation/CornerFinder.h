#pragma once
// The next corners of one agent's corridor: the string-pulled way from where it
// stands through the corridor's portals, exactly as the navigation library's
// straight-path search and corridor find them. A corridor keeps most of its
// polygons from one step to the next, so the portals between them are looked up
// once and kept; only the pull from the new position runs each step.
// Internal to the navigation library (it speaks the Detour types).
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>

namespace engine {

class CornerFinder {
 public:
  // Up to `maxCorners` corners of `corridor` into the arrays, as
  // dtPathCorridor::findCorners gives them. `meshVersion` changes whenever tiles
  // are rebuilt: the portals kept are dropped then.
  int FindCorners(const dtPathCorridor& corridor, const dtNavMeshQuery& query, uint64_t meshVersion, float* verts,
                  unsigned char* flags, dtPolyRef* polys, int maxCorners);

  // Portals kept per agent; a longer corridor has the rest looked up each time.
  static constexpr int kKeptPortals = 12;

 private:
  struct Portal {
    float left[3], right[3];
    unsigned char toType;
    bool found;  // false: the polygons do not meet (the next one is gone)
  };

  // Drops what no longer matches the corridor's polygons.
  void Align(const dtPolyRef* path, int count, uint64_t meshVersion);
  const Portal& PortalAt(const dtNavMesh& mesh, const dtPolyRef* path, int i);
  int StraightPath(const dtNavMeshQuery& query, const float* start, const float* end, const dtPolyRef* path, int count,
                   float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners);
  bool ClosestEnd(const dtNavMeshQuery& query, dtPolyRef last, const float* target, float* closest);

  dtPolyRef refs_[kKeptPortals + 1] = {};
  Portal portals_[kKeptPortals] = {};
  int refCount_ = 0;  // polygons of the corridor held in refs_
  int known_ = 0;     // portals_[0, known_) are looked up
  uint64_t version_ = 0;
  Portal scratch_ = {};  // a portal past the kept ones
  // The corridor's end clamped to its last polygon, kept while both stay.
  dtPolyRef endRef_ = 0;
  float endTarget_[3] = {}, endClosest_[3] = {};
};

}  // namespace engine
