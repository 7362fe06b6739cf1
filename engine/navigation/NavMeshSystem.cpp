#include "engine/navigation/NavMeshSystem.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSurface.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneObject.h"

// Detour can be compiled with 64-bit polygon refs. FindNearest and the agents' stored paths use
// uint32_t, so such a build has to stop here instead of cutting refs short.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon refs are kept as 32-bit ids");
static_assert(sizeof(dtObstacleRef) == sizeof(uint32_t), "carve refs are kept as 32-bit ids");

namespace engine {
namespace {

constexpr int kLayersPerTile = 4;  // sizing guess for the tile tables; a flat island has one
constexpr int kMaxLayers = 32;
constexpr int kQueryNodes = 8192;  // enough for a path across the whole island
constexpr int kCarveBatch = 8;     // requests per tile-cache drain: 8 x 8 touched tiles fit its update list

// Tiles are stored as they come: layers are small and memory is not tight.
struct PlainCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Every walkable polygon gets one flag, so the default query filter passes it.
struct WalkableFlags : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    // Voxel tops round a surface up by up to one cell height; half a cell down
    // centres that error on the real ground.
    params->bmin[1] -= params->ch * 0.5f;
    // Vertex heights are stored as cells above bmin, so moving bmin lowers every vertex, and bmax
    // follows to keep the tile's bounds in step. With cells 0.2 high the tile drops by 0.1.
    params->bmax[1] -= params->ch * 0.5f;
    for (int i = 0; i < params->polyCount; ++i) {
      // Areas index the filter's cost table, and walkable ground becomes entry 0. The flag must
      // not be zero: dtQueryFilter refuses a polygon that shares no bit with its include mask.
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
      polyFlags[i] = 1;
    }
  }
};

// Smallest power of two not below v: 80 gives 128, 128 stays 128, and anything up to 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Whole part of the base-2 logarithm: 128 gives 7, 200 also gives 7, and anything below 2 gives 0.
int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

// Recast objects must go back through their own free functions. Naming the function in the type
// lets every early return in RasterizeTile release what it holds.
template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, FreeWith<rcFreeHeightField>>;
using CompactHeightfieldPtr = std::unique_ptr<rcCompactHeightfield, FreeWith<rcFreeCompactHeightfield>>;
using LayerSetPtr = std::unique_ptr<rcHeightfieldLayerSet, FreeWith<rcFreeHeightfieldLayerSet>>;

// Sets a flag for the life of a scope, so every return clears it again.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

namespace detail {
// The walkable triangles of every surface, and the tile grid laid over them.
struct NavGeometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  // bmin is also the origin of the tile grid. The tile cache, the mesh and the voxeliser all
  // measure from it, so a tile coordinate means the same place in each.
  float bmin[3], bmax[3];
  int tilesX = 0, tilesZ = 0;
  // Indexed by z * tilesX + x.
  std::vector<std::vector<int>> tileTris;  // triangles each tile voxelises, border included
};

struct NavLayer {
  int tx, ty;
  std::vector<unsigned char> data;
};

// The layers the last build voxelised, with what they were made from: a scene that
// loads the same ground again (the next level on the same meadow) takes them as
// they are instead of voxelising and eroding every tile again.
struct NavLayerCache {
  bool valid = false;
  NavMeshSettings settings;
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<NavLayer> layers;  // in the order they went into the tile cache
};
}  // namespace detail

namespace {
using Geometry = detail::NavGeometry;

// Hands a stored layer to the tile cache, which frees it with the cache.
void AddLayer(dtTileCache& cache, unsigned char* data, int dataSize, int tx, int ty) {
  if (dtStatusFailed(cache.addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
    dtFree(data);
    Log::Warningf("Navigation mesh: tile ({}, {}) has too many layers", tx, ty);
  }
}

// Voxelises one tile column of the world and stores its layers in the tile cache;
// a copy of each layer goes to `kept` when given.
bool RasterizeTile(const NavMeshSettings& s, const Geometry& g, const std::vector<int>& triIndices, int tx, int ty,
                   dtTileCache& cache, dtTileCacheCompressor& comp, std::vector<detail::NavLayer>* kept) {
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const float tcs = cfg.tileSize * cfg.cs;
  const float border = cfg.borderSize * cfg.cs;
  cfg.bmin[0] = g.bmin[0] + tx * tcs - border;
  cfg.bmin[1] = g.bmin[1];
  cfg.bmin[2] = g.bmin[2] + ty * tcs - border;
  cfg.bmax[0] = g.bmin[0] + (tx + 1) * tcs + border;
  cfg.bmax[1] = g.bmax[1];
  cfg.bmax[2] = g.bmin[2] + (ty + 1) * tcs + border;

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(triIndices.size() * 3);
  areas.reserve(triIndices.size());
  for (int t : triIndices) {
    tris.insert(tris.end(), g.tris.begin() + t * 3, g.tris.begin() + t * 3 + 3);
    areas.push_back(g.areas[t]);
  }
  const int nv = static_cast<int>(g.verts.size() / 3);
  rcRasterizeTriangles(&ctx, g.verts.data(), nv, tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                       cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfieldPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  LayerSetPtr lset(rcAllocHeightfieldLayerSet());
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) return false;
  chf.reset();
  for (int i = 0; i < std::min(lset->nlayers, kMaxLayers); ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &dataSize)))
      continue;
    if (kept) kept->push_back({tx, ty, std::vector<unsigned char>(data, data + dataSize)});
    AddLayer(cache, data, dataSize, tx, ty);
  }
  return true;
}

// Keeps settings inside what the builders accept.
void Sanitize(NavMeshSettings& s) {
  s.cellSize = std::clamp(s.cellSize, 0.05f, 5.0f);
  s.cellHeight = std::clamp(s.cellHeight, 0.01f, 5.0f);
  s.agentRadius = std::max(0.0f, s.agentRadius);
  // Uses the cell height clamped above, so an agent is at least one cell tall.
  s.agentHeight = std::max(s.cellHeight, s.agentHeight);
  s.maxClimb = std::max(0.0f, s.maxClimb);
  s.maxSlope = std::clamp(s.maxSlope, 0.0f, 90.0f);
  // A layer is at most 255 cells wide, border included.
  const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
  // With a border of 6 cells a tile may have up to 255 - 12 = 243 cells. A very large radius would
  // push that limit below 8, so 8 is kept as the floor.
  s.tileSize = std::clamp(s.tileSize, 8, std::max(8, 255 - 2 * border));
  s.maxObstacles = std::max(1, s.maxObstacles);
  s.maxAgents = std::max(1, s.maxAgents);
  s.maxAgentRadius = std::max(0.1f, s.maxAgentRadius);
}

}  // namespace

// The tile cache keeps pointers to these for its whole life, so they belong to the system and
// outlast every rebuild.
struct NavMeshSystem::Helpers {
  PlainCompressor compressor;
  WalkableFlags flags;
  dtTileCacheAlloc alloc;
};

void NavMeshSystem::DetourFree::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMeshSystem::DetourFree::operator()(dtTileCache* p) const { dtFreeTileCache(p); }
void NavMeshSystem::DetourFree::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

struct NavMeshSystem::Placed {
  NavAgent* agent;
  Vec3 pos;
};

NavMeshSystem::NavMeshSystem() : filter_(std::make_unique<dtQueryFilter>()), helpers_(std::make_unique<Helpers>()) {}

// Components still listed may outlive the system. Each is told it is no longer registered, so a
// later RemoveAgent or RemoveObstacle returns at once without reaching into the lists.
NavMeshSystem::~NavMeshSystem() {
  for (NavAgent* a : agents_) {
    a->LeaveCrowd();
    a->SetListIndex(-1);
  }
  for (NavObstacle* o : obstacles_) {
    o->registered_ = false;
    o->carves_.clear();
  }
  FreeDetour();
}

void NavMeshSystem::FreeDetour() {
  // The crowd and the query point into the mesh: they go first.
  crowd_.reset();
  crowdCapacity_ = 0;
  query_.reset();
  tileCache_.reset();
  navMesh_.reset();
}

// --- registration ------------------------------------------------------------

void NavMeshSystem::AddSurface(NavSurface& s) {
  if (std::find(surfaces_.begin(), surfaces_.end(), &s) != surfaces_.end()) return;
  surfaces_.push_back(&s);
  // This only marks the change: a mesh that exists stays as it is until Build runs. After a failed
  // build, the mark is what lets EnsureBuilt try again.
  surfacesChanged_ = true;
}
void NavMeshSystem::RemoveSurface(NavSurface& s) {
  auto it = std::remove(surfaces_.begin(), surfaces_.end(), &s);
  if (it == surfaces_.end()) return;
  surfaces_.erase(it, surfaces_.end());
  surfacesChanged_ = true;
}

void NavMeshSystem::AddObstacle(NavObstacle& o) {
  if (o.registered_) return;
  o.index_ = static_cast<int>(obstacles_.size());
  obstacles_.push_back(&o);
  o.registered_ = true;
  o.dirty_ = true;
}
void NavMeshSystem::RemoveObstacle(NavObstacle& o) {
  if (!o.registered_) return;
  // The obstacle may be gone before the next sync, so its carve refs are handed to the system, and
  // SyncObstacles then fills the holes they left.
  orphanCarves_.insert(orphanCarves_.end(), o.carves_.begin(), o.carves_.end());
  o.carves_.clear();
  NavObstacle* last = obstacles_.back();
  // The last entry fills the gap, so removal costs the same however long the list is. When o is
  // itself the last entry it is written over itself, which is why its index is reset only
  // afterwards.
  obstacles_[o.index_] = last;
  last->index_ = o.index_;
  obstacles_.pop_back();
  o.index_ = -1;
  o.registered_ = false;
}

void NavMeshSystem::AddAgent(NavAgent& a) {
  if (a.GetListIndex() >= 0) return;
  a.SetListIndex(static_cast<int>(agents_.size()));
  agents_.push_back(&a);
}
void NavMeshSystem::RemoveAgent(NavAgent& a) {
  const int index = a.GetListIndex();
  if (index < 0) return;
  a.Unplace();
  NavAgent* last = agents_.back();
  // Filling the gap changes the list order, and agents step in that order, so removing one can
  // change who goes before whom.
  agents_[static_cast<size_t>(index)] = last;
  last->SetListIndex(index);
  agents_.pop_back();
  a.SetListIndex(-1);
}

// --- building ----------------------------------------------------------------

bool NavMeshSystem::EnsureBuilt() {
  if (navMesh_) return true;
  // A query made while a build is running must not start another. After a failed build, queries
  // return false cheaply until a surface is added or removed.
  if (building_ || (buildTried_ && !surfacesChanged_)) return false;
  return Build();
}

bool NavMeshSystem::Build() {
  if (building_) return false;
  const FlagScope building(building_);
  buildTried_ = true;
  Sanitize(settings_);
  surfacesChanged_ = false;

  // Positions are read before DropMesh, which takes the agents out of the crowd that holds them.
  const std::vector<Placed> placed = TakeAgentsOff();
  DropMesh();
  Geometry g;
  // A failure from here on leaves no mesh, since the old one is already gone. The agents stay
  // listed, and a later build places them from their Transforms.
  if (!GatherGeometry(g)) {
    Log::Warning("Navigation mesh: no walkable surface to build from");
    return false;
  }
  if (!CreateDetour(g)) {
    Log::Error("Navigation mesh: could not set up the tile cache");
    FreeDetour();
    return false;
  }
  BuildTiles(g);
  ++meshVersion_;
  // Carving comes before the agents return, so none is placed on ground that is about to be cut
  // away.
  SyncObstacles();
  // There is room for at least one more agent than is placed now: 100 agents need 101 slots, which
  // rounds up to 128 unless maxAgents is larger.
  RecreateCrowd(std::max(settings_.maxAgents, NextPow2(static_cast<int>(placed.size()) + 1)));
  PutAgentsBack(placed);
  return true;
}

// Agents come back where they stood; carves are made again in the new cache.
std::vector<NavMeshSystem::Placed> NavMeshSystem::TakeAgentsOff() {
  std::vector<Placed> placed;
  placed.reserve(agents_.size());
  // Every listed agent is taken, also one that is off the mesh, since the new mesh may have ground
  // under it.
  for (NavAgent* a : agents_) placed.push_back({a, crowd_ ? a->StandingPoint() : a->GetTransform().GetPosition()});
  return placed;
}

// Triangles of every surface, their walkable marks and bounds, binned by tile.
bool NavMeshSystem::GatherGeometry(Geometry& g) const {
  for (NavSurface* s : surfaces_) s->AppendTriangles(g.verts, g.tris);
  const int nt = static_cast<int>(g.tris.size() / 3);
  const int nv = static_cast<int>(g.verts.size() / 3);
  // Must come before the bounds, which read the first vertex.
  if (nt == 0) return false;
  dtVcopy(g.bmin, &g.verts[0]);
  dtVcopy(g.bmax, &g.verts[0]);
  for (int i = 1; i < nv; ++i) {
    dtVmin(g.bmin, &g.verts[i * 3]);
    dtVmax(g.bmax, &g.verts[i * 3]);
  }
  // Recast only marks the triangles that are shallow enough and leaves the others untouched, so
  // all start as 0, not walkable.
  g.areas.assign(static_cast<size_t>(nt), 0);
  {
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, settings_.maxSlope, g.verts.data(), nv, g.tris.data(), nt, g.areas.data());
  }

  const NavMeshSettings& s = settings_;
  const float tcs = s.tileSize * s.cellSize;
  // With 48 cells of 0.2 a tile is 9.6 wide, so a world 50 wide takes 6 tiles. A world with no
  // extent along an axis still gets one.
  const int tw = std::max(1, static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / tcs)));
  const int th = std::max(1, static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / tcs)));
  g.tilesX = tw;
  g.tilesZ = th;

  // Each tile voxelises a border around itself, so a triangle may reach several.
  const float border = (std::ceil(s.agentRadius / s.cellSize) + 3) * s.cellSize;
  g.tileTris.assign(static_cast<size_t>(tw * th), {});
  for (int t = 0; t < nt; ++t) {
    const float* a = &g.verts[g.tris[t * 3] * 3];
    const float* b = &g.verts[g.tris[t * 3 + 1] * 3];
    const float* c = &g.verts[g.tris[t * 3 + 2] * 3];
    float minx = std::min({a[0], b[0], c[0]}) - border, maxx = std::max({a[0], b[0], c[0]}) + border;
    float minz = std::min({a[2], b[2], c[2]}) - border, maxz = std::max({a[2], b[2], c[2]}) + border;
    // With tiles 9.6 wide and a border of 1.2, a triangle from 9 to 10 past the origin reaches
    // from 7.8 to 11.2 and goes to tiles 0 and 1. The clamps keep the border from naming tiles
    // outside the grid.
    int x0 = std::max(0, static_cast<int>(std::floor((minx - g.bmin[0]) / tcs)));
    int x1 = std::min(tw - 1, static_cast<int>(std::floor((maxx - g.bmin[0]) / tcs)));
    int z0 = std::max(0, static_cast<int>(std::floor((minz - g.bmin[2]) / tcs)));
    int z1 = std::min(th - 1, static_cast<int>(std::floor((maxz - g.bmin[2]) / tcs)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) g.tileTris[static_cast<size_t>(z * tw + x)].push_back(t);
  }
  return true;
}

// The tile cache, the mesh it fills and the query on it, sized for the grid.
bool NavMeshSystem::CreateDetour(const Geometry& g) {
  const NavMeshSettings& s = settings_;
  const int tiles = g.tilesX * g.tilesZ;
  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, g.bmin);
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = s.tileSize;
  tcp.height = s.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.maxClimb;
  tcp.maxSimplificationError = 1.3f;
  // One pool for all tiles, so a place with many floors can use the entries that flat places leave
  // over.
  tcp.maxTiles = tiles * kLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;

  const int maxTiles = NextPow2(tiles * kLayersPerTile);
  // A 32-bit polygon ref holds a salt, a tile index and a polygon index. Detour insists on at
  // least 10 salt bits, which leaves 22 to share. For 20 tiles: 80 layers round up to 128, taking
  // 7 bits, and 15 remain for 32768 polygons per tile.
  const int tileBits = std::min(Log2(maxTiles), 14);
  dtNavMeshParams nmp{};
  dtVcopy(nmp.orig, g.bmin);
  nmp.tileWidth = s.tileSize * s.cellSize;
  nmp.tileHeight = nmp.tileWidth;
  nmp.maxTiles = maxTiles;
  nmp.maxPolys = 1 << (22 - tileBits);

  tileCache_.reset(dtAllocTileCache());
  navMesh_.reset(dtAllocNavMesh());
  query_.reset(dtAllocNavMeshQuery());
  // On failure some of these may already exist; Build then calls FreeDetour to clear them.
  return tileCache_ && navMesh_ && query_ &&
         !dtStatusFailed(tileCache_->init(&tcp, &helpers_->alloc, &helpers_->compressor, &helpers_->flags)) &&
         !dtStatusFailed(navMesh_->init(&nmp)) && !dtStatusFailed(query_->init(navMesh_.get(), kQueryNodes));
}

namespace {
// Everything the voxelising reads of the settings.
bool SameVoxelSettings(const NavMeshSettings& a, const NavMeshSettings& b) {
  return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.maxClimb == b.maxClimb &&
         a.maxSlope == b.maxSlope && a.cellSize == b.cellSize && a.cellHeight == b.cellHeight &&
         a.tileSize == b.tileSize;
}
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

void NavMeshSystem::BuildTiles(const Geometry& g) {
  if (!layerCache_) layerCache_ = std::make_unique<detail::NavLayerCache>();
  detail::NavLayerCache& cache = *layerCache_;
  if (cache.valid && SameVoxelSettings(cache.settings, settings_) && SameBits(cache.verts, g.verts) &&
      SameBits(cache.tris, g.tris)) {
    for (const detail::NavLayer& layer : cache.layers) {
      const int size = static_cast<int>(layer.data.size());
      auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
      if (!data) continue;
      std::memcpy(data, layer.data.data(), layer.data.size());
      AddLayer(*tileCache_, data, size, layer.tx, layer.ty);
    }
  } else {
    cache.valid = false;
    cache.layers.clear();
    bool complete = true;
    for (int ty = 0; ty < g.tilesZ; ++ty)
      for (int tx = 0; tx < g.tilesX; ++tx) {
        const auto& list = g.tileTris[static_cast<size_t>(ty * g.tilesX + tx)];
        if (!list.empty())
          complete &= RasterizeTile(settings_, g, list, tx, ty, *tileCache_, helpers_->compressor, &cache.layers);
      }
    if (complete) {
      cache.settings = settings_;
      cache.verts = g.verts;
      cache.tris = g.tris;
      cache.valid = true;
    } else {
      cache.layers.clear();
    }
  }
  for (int ty = 0; ty < g.tilesZ; ++ty)
    for (int tx = 0; tx < g.tilesX; ++tx) tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_.get());
}

void NavMeshSystem::PutAgentsBack(const std::vector<Placed>& placed) {
  for (const Placed& p : placed) p.agent->Rejoin(p.pos);
}

int NavMeshSystem::TileCount() const {
  if (!navMesh_) return 0;
  int n = 0;
  const dtNavMesh* nm = navMesh_.get();
  // The mesh has a fixed table of slots, and one without a header holds no tile. Each layer counts
  // as a tile of its own.
  for (int i = 0; i < nm->getMaxTiles(); ++i)
    if (const dtMeshTile* t = nm->getTile(i); t && t->header) ++n;
  return n;
}

int NavMeshSystem::PolygonCount() const {
  if (!navMesh_) return 0;
  int n = 0;
  const dtNavMesh* nm = navMesh_.get();
  for (int i = 0; i < nm->getMaxTiles(); ++i)
    if (const dtMeshTile* t = nm->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

// Returns 0 when nothing lies within extents, which are half sizes around the point. Passing the
// address of x relies on Vec3 holding x, y and z one after another.
uint32_t NavMeshSystem::FindNearest(const Vec3& point, const Vec3& extents, Vec3* nearest) const {
  if (!query_) return 0;
  dtPolyRef ref = 0;
  float pt[3] = {point.x, point.y, point.z};
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, filter_.get(), &ref, pt))) return 0;
  if (ref && nearest) *nearest = Vec3(pt[0], pt[1], pt[2]);
  return ref;
}

// --- crowd -------------------------------------------------------------------

void NavMeshSystem::RecreateCrowd(int capacity) {
  struct Kept {
    NavAgent* agent;
    Vec3 pos, vel;
  };
  std::vector<Kept> kept;
  // Taken when a full crowd grows. During a build the crowd is already gone, so nothing is kept
  // here and PutAgentsBack places the agents instead.
  if (crowd_) {
    for (NavAgent* a : agents_) {
      if (!a->IsOnNavMesh()) continue;
      // Position and velocity are read first, because LeaveCrowd forgets the slot they come from.
      kept.push_back({a, a->StandingPoint(), a->CrowdVelocity()});
      a->LeaveCrowd();
    }
    crowd_.reset();
  }
  crowd_ = std::make_unique<Crowd>();
  if (!crowd_->Init(capacity, settings_.maxAgentRadius, navMesh_.get(), *filter_)) {
    Log::Error("Navigation mesh: could not set up the crowd");
    crowd_.reset();
    crowdCapacity_ = 0;
    return;
  }
  crowdCapacity_ = capacity;
  // Avoidance qualities, from cheap to fine.
  dtObstacleAvoidanceParams p = crowd_->GetObstacleAvoidanceParams(0);
  // One copy is edited and stored three times, so each slot inherits from the one before: slot 1
  // is slot 0 with a depth of 2, and velBias is the same in all three.
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  crowd_->SetObstacleAvoidanceParams(0, p);
  p.adaptiveDepth = 2;
  crowd_->SetObstacleAvoidanceParams(1, p);
  p.adaptiveDivs = 7;
  p.adaptiveRings = 3;
  p.adaptiveDepth = 3;
  crowd_->SetObstacleAvoidanceParams(2, p);

  // The velocity is set after rejoining, because the agent starts on a new crowd record; without
  // it walkers would lose their speed whenever the crowd grows.
  for (const Kept& k : kept)
    if (k.agent->Rejoin(k.pos)) k.agent->SetVelocity(k.vel);
}

// Returns the crowd slot, or -1 when there is no crowd or even a larger one cannot take the agent.
// Growing doubles the capacity and replaces the crowd, so slots and crowd record pointers read
// before this call are no longer valid after it.
int NavMeshSystem::AddCrowdAgent(const float* pos, const dtCrowdAgentParams& params) {
  if (!crowd_) return -1;
  int idx = crowd_->AddAgent(pos, params);
  if (idx < 0 && crowdCapacity_ > 0) {
    RecreateCrowd(crowdCapacity_ * 2);
    if (crowd_) idx = crowd_->AddAgent(pos, params);
  }
  return idx;
}

// --- carving -----------------------------------------------------------------

int NavMeshSystem::DrainTileCache() {
  bool upToDate = false;
  int calls = 0;
  // Each update rebuilds at most one tile; a bounded loop finishes the queue.
  while (!upToDate && calls < 4096) {
    // No time passes in these updates; they only work off queued carve requests. A failed update
    // ends the loop early and is not counted.
    if (dtStatusFailed(tileCache_->update(0.0f, navMesh_.get(), &upToDate))) break;
    ++calls;
  }
  return calls;
}

void NavMeshSystem::SyncObstacles() {
  if (!tileCache_) return;
  struct Add {
    NavObstacle* obstacle;
    NavObstacle::Box box;
  };
  std::vector<uint32_t> removals;
  removals.swap(orphanCarves_);
  std::vector<Add> adds;
  for (NavObstacle* o : obstacles_) {
    const uint64_t stamp = o->GetTransform().GetChangeStamp();
    if (!o->dirty_ && stamp == o->stamp_) continue;
    o->dirty_ = false;
    o->stamp_ = stamp;
    NavObstacle::Box b = o->WorldBox();
    if (!o->carves_.empty()) {
      const NavObstacle::Box& c = o->carved_;
      // remainder takes the short way round, so turning from 359 to 1 degree counts as 2 degrees.
      // Times the longer half side, this is about how far the box's edge moved: 2 degrees on 3 m
      // is roughly 0.1 m.
      float turn = std::fabs(std::remainder(b.yaw - c.yaw, 2.0f * math::kPi)) * std::max(b.half.x, b.half.z);
      float change = std::max({math::Distance(b.center, c.center), std::fabs(b.half.x - c.half.x),
                               std::fabs(b.half.y - c.half.y), std::fabs(b.half.z - c.half.z), turn});
      // The comparison is with the box last carved, not the one last seen, so slow creeping adds
      // up until it passes the threshold.
      if (change < o->moveThreshold_) continue;
    }
    removals.insert(removals.end(), o->carves_.begin(), o->carves_.end());
    o->carves_.clear();
    adds.push_back({o, b});
  }
  // Leaving here keeps meshVersion_ as it is, so an idle step makes no path look outdated.
  if (removals.empty() && adds.empty()) return;

  int pending = 0;
  auto flush = [&] {
    if (pending > 0) DrainTileCache();
    pending = 0;
  };
  // Removals go first, so the obstacle slots they free can serve the new pieces.
  for (uint32_t ref : removals) {
    tileCache_->removeObstacle(ref);
    if (++pending == kCarveBatch) flush();
  }
  // Carves grow by the agent radius: the mesh keeps bodies, not just centres, out.
  // Big boxes go in as pieces, each touching few tiles (the cache marks at most 8 per piece).
  const float tileWorld = settings_.tileSize * settings_.cellSize;
  // This limits half a piece's side. With tiles of 9.6 it is about 3.3, so a piece is at most 6.6
  // wide and 9.4 across when turned by 45 degrees. That is less than a tile, so it reaches at most
  // two tiles each way.
  const float pieceLimit = tileWorld / 2.9f;
  for (const Add& a : adds) {
    Vec3 half = a.box.half + Vec3(settings_.agentRadius, 0.0f, settings_.agentRadius);
    // A box thinner than a cell could slip between height steps, so it is made at least one cell
    // thick each way.
    half.y = std::max(half.y, settings_.cellHeight);
    const int nx = std::max(1, static_cast<int>(std::ceil(half.x / pieceLimit)));
    const int nz = std::max(1, static_cast<int>(std::ceil(half.z / pieceLimit)));
    const Vec3 ph(half.x / nx, half.y, half.z / nz);
    const float cs = std::cos(a.box.yaw), sn = std::sin(a.box.yaw);
    for (int iz = 0; iz < nz; ++iz)
      for (int ix = 0; ix < nx; ++ix) {
        // Centre of the piece, measured from the middle of the box. A half size of 5.5 in two
        // pieces of 2.75 gives -2.75 and 2.75.
        const float lx = (2.0f * ix + 1.0f) * ph.x - half.x;
        const float lz = (2.0f * iz + 1.0f) * ph.z - half.z;
        // Turns the offset by the box's yaw, so the pieces stay lined up with the box and fill it
        // without gaps.
        const Vec3 c = a.box.center + Vec3(cs * lx + sn * lz, 0.0f, -sn * lx + cs * lz);
        dtObstacleRef ref = 0;
        dtStatus st = tileCache_->addBoxObstacle(&c.x, &ph.x, a.box.yaw, &ref);
        // The cache's request queue is full, not its obstacle table: draining makes room, and the
        // piece is tried once more.
        if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
          flush();
          st = tileCache_->addBoxObstacle(&c.x, &ph.x, a.box.yaw, &ref);
        }
        if (dtStatusFailed(st)) {
          if (!reportedFull_) Log::Error("Navigation mesh: too many obstacles; raise maxObstacles");
          // Reported once, since a full table would otherwise log for each further piece.
          reportedFull_ = true;
          continue;
        }
        a.obstacle->carves_.push_back(ref);
        if (++pending == kCarveBatch) flush();
      }
    a.obstacle->carved_ = a.box;
  }
  flush();
  // Carving replaces polygons, so paths found before this may name ones that no longer exist.
  // CheckCorridors is given the new number on the next step.
  ++meshVersion_;
}

// --- stepping ----------------------------------------------------------------

namespace {
constexpr size_t kAgentAhead = 8;      // agents fetched ahead of the one stepped
constexpr size_t kTransformAhead = 4;  // their transforms, once the agent itself has arrived

constexpr size_t kPrefetchLimit = 384;  // bytes of each: the fields a step reads lie near the front

void PrefetchLines(const void* p, size_t bytes) {
  const auto* c = static_cast<const char*>(p);
  for (size_t at = 0; at < std::min(bytes, kPrefetchLimit); at += 64) __builtin_prefetch(c + at);
}
}  // namespace

// The agents and their objects lie far apart on the heap: a walk over thousands of
// them waits on memory for each one unless the next ones are asked for early.
void NavMeshSystem::PrefetchAhead(const std::vector<NavAgent*>& list, size_t i) {
  if (i + kAgentAhead < list.size()) PrefetchLines(list[i + kAgentAhead], sizeof(NavAgent));
  if (i + kTransformAhead < list.size())
    PrefetchLines(&list[i + kTransformAhead]->GetSceneObject().GetTransform(), sizeof(Transform));
}

void NavMeshSystem::PhysicsStep(float dt) {
  if (!navMesh_ && agents_.empty()) return;  // nothing needs the mesh yet
  if (!EnsureBuilt() || !crowd_) return;
  SyncObstacles();
  // Agents do not call game code here, so the list stays as it is during the step.
  for (size_t i = 0; i < agents_.size(); ++i) {
    PrefetchAhead(agents_, i);
    agents_[i]->BeforeCrowd(*this);
  }
  crowd_->CheckCorridors(dt, meshVersion_);
  // Only those whose corridor went stale can need a plan: the crowd names them,
  // so the rest are not visited. They plan in list order, as everyone else steps.
  staleAgents_.clear();
  for (int slot : crowd_->GetStaleSlots())
    if (auto* a = static_cast<NavAgent*>(crowd_->GetAgent(slot)->params.userData); a && a->GetListIndex() >= 0)
      staleAgents_.push_back(a);
  std::sort(staleAgents_.begin(), staleAgents_.end(),
            [](const NavAgent* a, const NavAgent* b) { return a->GetListIndex() < b->GetListIndex(); });
  for (NavAgent* a : staleAgents_) a->ReplanIfStale(*this);
  crowd_->Step(dt);
  for (size_t i = 0; i < agents_.size(); ++i) {
    PrefetchAhead(agents_, i);
    agents_[i]->AfterCrowd(*this, dt);
  }
}

void NavMeshSystem::DropMesh() {
  // Agents leave the crowd and obstacles forget their carves; both come back on the next build.
  for (NavAgent* a : agents_) a->LeaveCrowd();
  for (NavObstacle* o : obstacles_) {
    o->carves_.clear();
    // With no carves left, the move threshold is not consulted, so the next sync cuts the obstacle
    // in again even if it stood still.
    o->dirty_ = true;
  }
  // These refs belong to the cache about to be freed. Kept, they could name unrelated carves in
  // the next one.
  orphanCarves_.clear();
  FreeDetour();
}

void NavMeshSystem::BeforeSceneUnload() {
  // The next scene brings its own surfaces; kept agents are placed again once it builds.
  DropMesh();
  // Lets the next scene try a build even when the last attempt here failed.
  buildTried_ = false;
}

}  // namespace engine
