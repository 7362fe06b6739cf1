#pragma once
// The navigation service: builds the walkable mesh from every NavSurface as a tile
// cache, carves it with NavObstacle boxes and steps the crowd of NavAgents once per
// physics step (obstacle changes first, then the crowd).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/App.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;
struct dtCrowdAgentParams;

namespace engine {

namespace detail {
struct NavGeometry;
struct NavLayerCache;
}  // namespace detail
class NavSurface;
class NavObstacle;
class NavAgent;
class Crowd;

// Build settings; world units are metres. The defaults fit a small island.
struct NavMeshSettings {
  float agentRadius = 0.5f;  // clearance kept from edges and carved boxes
  float agentHeight = 2.0f;  // headroom an agent needs
  float maxClimb = 0.4f;     // highest step walked up
  float maxSlope = 45.0f;    // steepest walkable slope, degrees
  float cellSize = 0.3f;     // horizontal voxel size: smaller is finer and slower to build
  float cellHeight = 0.2f;
  int tileSize = 64;        // cells per tile side; a carve rebuilds only the tiles it touches
  int maxObstacles = 2048;  // carve pieces alive at once
  int maxAgents = 256;      // first crowd capacity; it doubles when full
  float maxAgentRadius = 2.0f;
  Vec3 sampleExtents{4.0f, 4.0f, 4.0f};  // half size of the box searched for the nearest mesh point
};

class NavMeshSystem : public EngineSystem {
 public:
  NavMeshSystem();
  ~NavMeshSystem() override;

  const NavMeshSettings& GetSettings() const { return settings_; }
  // Takes effect at the next Build().
  void SetSettings(const NavMeshSettings& settings) { settings_ = settings; }

  // Rebuilds from every active surface now; agents and obstacles carry over.
  // False when nothing is walkable.
  bool Build();
  // Builds once, the first time something needs the mesh.
  bool EnsureBuilt();
  bool IsBuilt() const { return navMesh_ != nullptr; }
  int TileCount() const;
  int PolygonCount() const;
  // Bumped whenever tiles are rebuilt (carving, uncarving, a full build).
  uint64_t GetMeshVersion() const { return meshVersion_; }

  // Before physics, so colliders see where the agents went this step.
  int SystemOrder() const override { return -10; }
  void PhysicsStep(float dt) override;
  void BeforeSceneUnload() override;

  // Nearest mesh point within `extents` (half size) of `point`; 0 when none.
  uint32_t FindNearest(const Vec3& point, const Vec3& extents, Vec3* nearest) const;

  // Detour objects for the navigation components (null until built).
  dtNavMeshQuery* GetQuery() const { return query_.get(); }
  const dtQueryFilter& GetFilter() const { return *filter_; }
  Crowd* GetCrowd() const { return crowd_.get(); }

 private:
  friend class NavSurface;
  friend class NavObstacle;
  friend class NavAgent;

  void AddSurface(NavSurface& s);
  void RemoveSurface(NavSurface& s);
  void AddObstacle(NavObstacle& o);
  void RemoveObstacle(NavObstacle& o);
  void AddAgent(NavAgent& a);
  void RemoveAgent(NavAgent& a);
  // Crowd slot for an agent; grows the crowd when it is full. -1 on failure.
  int AddCrowdAgent(const float* pos, const dtCrowdAgentParams& params);

  // Detour objects are freed with the library's own functions.
  struct DetourFree {
    void operator()(dtNavMesh* p) const;
    void operator()(dtTileCache* p) const;
    void operator()(dtNavMeshQuery* p) const;
  };
  using Geometry = detail::NavGeometry;
  struct Placed;

  void FreeDetour();
  // Frees the mesh and takes agents and carves off it (rebuild, scene change).
  void DropMesh();
  // Build steps, in order.
  std::vector<Placed> TakeAgentsOff();
  bool GatherGeometry(Geometry& g) const;
  bool CreateDetour(const Geometry& g);
  void BuildTiles(const Geometry& g);
  void PutAgentsBack(const std::vector<Placed>& placed);
  void RecreateCrowd(int capacity);
  void SyncObstacles();
  int DrainTileCache();
  static void PrefetchAhead(const std::vector<NavAgent*>& list, size_t i);

  NavMeshSettings settings_;
  std::unique_ptr<dtNavMesh, DetourFree> navMesh_;
  std::unique_ptr<dtTileCache, DetourFree> tileCache_;
  std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
  std::unique_ptr<Crowd> crowd_;
  std::unique_ptr<dtQueryFilter> filter_;
  struct Helpers;
  std::unique_ptr<Helpers> helpers_;                   // tile cache compressor and mesh process
  std::unique_ptr<detail::NavLayerCache> layerCache_;  // the last build's voxelised layers
  int crowdCapacity_ = 0;

  std::vector<NavSurface*> surfaces_;
  std::vector<NavObstacle*> obstacles_;
  std::vector<NavAgent*> agents_;
  std::vector<NavAgent*> staleAgents_;  // scratch of the step: those to plan again
  std::vector<uint32_t> orphanCarves_;  // carve pieces of obstacles that went away
  bool buildTried_ = false;
  bool surfacesChanged_ = false;
  bool building_ = false;
  bool reportedFull_ = false;
  uint64_t meshVersion_ = 0;
};

}  // namespace engine
