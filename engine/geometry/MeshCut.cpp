#include "engine/geometry/MeshCut.h"

#include <cmath>
#include <unordered_map>

#include "engine/geometry/MeshUtil.h"
#include "engine/geometry/Triangulate.h"

namespace engine {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// A corner of a clipped polygon: an input vertex, or the crossing on an input edge.
struct Corner {
  uint32_t a, b;  // a == b for an input vertex
};

// One output piece under construction.
struct PieceBuilder {
  Mesh mesh;
  std::vector<uint32_t> pointOf;  // output vertex -> point id
  std::unordered_map<uint64_t, uint32_t> byCorner;
  std::unordered_map<uint32_t, uint32_t> capVertex;  // point id -> cap vertex
};

// Pieces that touch at a point give chains through that point twice; each simple
// cycle in them is an outline of its own.
void SplitAtRepeats(const std::vector<uint32_t>& chain, std::vector<std::vector<uint32_t>>& loops) {
  std::vector<uint32_t> stack;
  std::unordered_map<uint32_t, size_t> at;  // point -> place in stack
  for (uint32_t p : chain) {
    auto it = at.find(p);
    if (it == at.end()) {
      at.emplace(p, stack.size());
      stack.push_back(p);
      continue;
    }
    std::vector<uint32_t> cycle(stack.begin() + it->second, stack.end());
    for (size_t k = it->second + 1; k < stack.size(); ++k) at.erase(stack[k]);
    stack.resize(it->second + 1);
    if (cycle.size() >= 3) loops.push_back(std::move(cycle));
  }
  if (stack.size() >= 3) loops.push_back(std::move(stack));
}

class Cutter {
 public:
  Cutter(const Mesh& mesh, const Vec3& planePoint, const Vec3& n) : in_(mesh), origin_(planePoint), n_(n) {
    hasNormals_ = in_.normals.size() == in_.positions.size();
    hasUvs_ = in_.uvs.size() == in_.positions.size();
    pointOf_ = WeldPositions(in_, &points_);
    Bounds b = MeshBounds(in_);
    const float eps = 1e-5f * std::max(1.0f, glm::length(b.GetSize()));
    dist_.resize(points_.size());
    side_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
      float d = glm::dot(points_[i] - origin_, n_);
      dist_[i] = d;
      side_[i] = d > eps ? 1 : (d < -eps ? -1 : 0);
    }
    onPlane_.assign(points_.size(), false);
    for (size_t i = 0; i < points_.size(); ++i) onPlane_[i] = side_[i] == 0;
  }

  int WhollyOn() const {
    bool pos = false, neg = false;
    for (int s : side_) pos |= s > 0, neg |= s < 0;
    if (pos && neg) return 0;
    return neg ? -1 : 1;
  }

  std::array<Mesh, 2> Run(size_t capSubmesh) {
    const size_t submeshCount = std::max(in_.submeshes.size(), capSubmesh + 1);
    for (PieceBuilder& p : pieces_) p.mesh.submeshes.assign(submeshCount, {});

    for (size_t s = 0; s < in_.submeshes.size(); ++s) {
      const auto& idx = in_.submeshes[s];
      for (size_t t = 0; t + 2 < idx.size(); t += 3) SplitTriangle(s, idx[t], idx[t + 1], idx[t + 2]);
    }
    Cap(pieces_[0], -n_, capSubmesh);
    Cap(pieces_[1], n_, capSubmesh);
    return {std::move(pieces_[0].mesh), std::move(pieces_[1].mesh)};
  }

 private:
  int Side(uint32_t v) const { return side_[pointOf_[v]]; }

  void SplitTriangle(size_t submesh, uint32_t i0, uint32_t i1, uint32_t i2) {
    const uint32_t v[3] = {i0, i1, i2};
    const int s[3] = {Side(i0), Side(i1), Side(i2)};
    bool pos = s[0] > 0 || s[1] > 0 || s[2] > 0;
    bool neg = s[0] < 0 || s[1] < 0 || s[2] < 0;
    if (!pos && !neg) {
      // Lying in the plane: it bounds the piece it faces away from.
      Vec3 face = glm::cross(in_.positions[i1] - in_.positions[i0], in_.positions[i2] - in_.positions[i0]);
      Emit(glm::dot(face, n_) < 0.0f ? 0 : 1, submesh, {{{i0, i0}, {i1, i1}, {i2, i2}}}, 3);
      return;
    }
    if (!neg) return Emit(0, submesh, {{{i0, i0}, {i1, i1}, {i2, i2}}}, 3);
    if (!pos) return Emit(1, submesh, {{{i0, i0}, {i1, i1}, {i2, i2}}}, 3);

    // Clip the triangle against each side of the plane.
    std::array<Corner, 4> above{}, below{};
    int na = 0, nb = 0;
    for (int k = 0; k < 3; ++k) {
      int j = (k + 1) % 3;
      if (s[k] >= 0) above[na++] = {v[k], v[k]};
      if (s[k] <= 0) below[nb++] = {v[k], v[k]};
      if (s[k] * s[j] < 0) {
        above[na++] = {v[k], v[j]};
        below[nb++] = {v[k], v[j]};
      }
    }
    Emit(0, submesh, above, na);
    Emit(1, submesh, below, nb);
  }

  void Emit(int piece, size_t submesh, const std::array<Corner, 4>& poly, int count) {
    if (count < 3) return;
    PieceBuilder& p = pieces_[piece];
    uint32_t out[4];
    for (int k = 0; k < count; ++k) out[k] = VertexFor(p, poly[k]);
    auto& tris = p.mesh.submeshes[submesh];
    for (int k = 1; k + 1 < count; ++k) tris.insert(tris.end(), {out[0], out[k], out[k + 1]});
  }

  // Point id of the crossing on the edge between two points on opposite sides. The
  // position is computed from the points in one fixed order, so every triangle on
  // that edge gets bit-identical positions and the pieces stay sealed.
  uint32_t CrossingPoint(uint32_t pa, uint32_t pb, float* t, bool* flipped) {
    *flipped = pa > pb;
    if (*flipped) std::swap(pa, pb);
    *t = dist_[pa] / (dist_[pa] - dist_[pb]);
    auto [it, inserted] = crossings_.try_emplace(PairKey(pa, pb), static_cast<uint32_t>(points_.size()));
    if (inserted) {
      points_.push_back(points_[pa] + (points_[pb] - points_[pa]) * *t);
      onPlane_.push_back(true);
    }
    return it->second;
  }

  uint32_t VertexFor(PieceBuilder& p, const Corner& c) {
    const uint64_t key = c.a == c.b ? (static_cast<uint64_t>(c.a) << 32) | 0xffffffffu : PairKey(c.a, c.b);
    auto found = p.byCorner.find(key);
    if (found != p.byCorner.end()) return found->second;

    Mesh& m = p.mesh;
    const uint32_t index = static_cast<uint32_t>(m.positions.size());
    if (c.a == c.b) {
      m.positions.push_back(in_.positions[c.a]);
      if (hasNormals_) m.normals.push_back(in_.normals[c.a]);
      if (hasUvs_) m.uvs.push_back(in_.uvs[c.a]);
      p.pointOf.push_back(pointOf_[c.a]);
    } else {
      float t;
      bool flipped;
      uint32_t point = CrossingPoint(pointOf_[c.a], pointOf_[c.b], &t, &flipped);
      uint32_t a = flipped ? c.b : c.a, b = flipped ? c.a : c.b;
      m.positions.push_back(points_[point]);
      if (hasNormals_) m.normals.push_back(math::Normalize(math::LerpUnclamped(in_.normals[a], in_.normals[b], t)));
      if (hasUvs_) m.uvs.push_back(in_.uvs[a] + (in_.uvs[b] - in_.uvs[a]) * t);
      p.pointOf.push_back(point);
    }
    p.byCorner.emplace(key, index);
    return index;
  }

  // Closes the piece: its open edges in the plane form loops; the cap runs them the
  // other way round, so each of those edges ends up used once in each direction.
  void Cap(PieceBuilder& p, const Vec3& outward, size_t capSubmesh) {
    std::unordered_map<uint64_t, int> use;  // directed edge (point ids) -> net uses
    auto dkey = [](uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; };
    for (const auto& tris : p.mesh.submeshes)
      for (size_t t = 0; t + 2 < tris.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
          uint32_t a = p.pointOf[tris[t + e]], b = p.pointOf[tris[t + (e + 1) % 3]];
          if (a == b || !onPlane_[a] || !onPlane_[b]) continue;
          ++use[dkey(a, b)];
          --use[dkey(b, a)];
        }
    // Cap edges, reversed: from -> list of to.
    std::unordered_map<uint32_t, std::vector<uint32_t>> next;
    size_t edgeCount = 0;
    for (const auto& [k, n] : use)
      for (int i = 0; i < n; ++i) {
        next[static_cast<uint32_t>(k)].push_back(static_cast<uint32_t>(k >> 32));
        ++edgeCount;
      }
    if (edgeCount < 3) return;

    // Chain the edges into loops (in point ids).
    std::vector<std::vector<uint32_t>> loops;
    for (auto& [from, tos] : next) {
      while (!tos.empty()) {
        std::vector<uint32_t> loop{from};
        uint32_t at = from;
        bool closed = false;
        while (true) {
          auto it = next.find(at);
          if (it == next.end() || it->second.empty()) break;
          uint32_t to = it->second.back();
          it->second.pop_back();
          if (to == from) {
            closed = true;
            break;
          }
          loop.push_back(to);
          at = to;
        }
        if (closed) SplitAtRepeats(loop, loops);
      }
    }
    if (loops.empty()) return;

    // Flatten into the plane with u x v = outward, so outlines come out counter-clockwise.
    Vec3 u = math::Normalize(glm::cross(outward, std::fabs(outward.x) < 0.9f ? math::kRight : math::kUp));
    Vec3 v = glm::cross(outward, u);
    std::vector<Vec2> flat;
    std::unordered_map<uint32_t, uint32_t> local;  // point id -> index in flat
    std::vector<uint32_t> pointOfLocal;
    std::vector<std::vector<uint32_t>> flatLoops;
    double total = 0.0;
    for (const auto& loop : loops) {
      std::vector<uint32_t> fl;
      for (uint32_t pt : loop) {
        auto [it, inserted] = local.try_emplace(pt, static_cast<uint32_t>(flat.size()));
        if (inserted) {
          Vec3 d = points_[pt] - origin_;
          flat.emplace_back(glm::dot(d, u), glm::dot(d, v));
          pointOfLocal.push_back(pt);
        }
        fl.push_back(it->second);
      }
      total += LoopArea2(flat, fl);
      flatLoops.push_back(std::move(fl));
    }
    // A mesh wound the other way round gives clockwise outlines: mirror the flat view
    // so they triangulate, and keep the cap wound like the rest of the mesh.
    const bool mirrored = total < 0.0;
    if (mirrored)
      for (Vec2& q : flat) q.y = -q.y;
    std::vector<uint32_t> tris = TriangulateLoops(flat, flatLoops);
    const Vec3 capNormal = mirrored ? -outward : outward;

    Mesh& m = p.mesh;
    auto& cap = m.submeshes[capSubmesh];
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
      for (int k = 0; k < 3; ++k) {
        uint32_t pt = pointOfLocal[tris[t + k]];
        auto [it, inserted] = p.capVertex.try_emplace(pt, static_cast<uint32_t>(m.positions.size()));
        if (inserted) {
          m.positions.push_back(points_[pt]);
          if (hasNormals_) m.normals.push_back(capNormal);
          if (hasUvs_) {
            Vec3 d = points_[pt] - origin_;
            m.uvs.emplace_back(glm::dot(d, u), glm::dot(d, v));
          }
          p.pointOf.push_back(pt);
        }
        cap.push_back(it->second);
      }
  }

  const Mesh& in_;
  Vec3 origin_, n_;
  bool hasNormals_ = false, hasUvs_ = false;
  std::vector<uint32_t> pointOf_;  // input vertex -> point id
  std::vector<Vec3> points_;       // point positions; crossings are appended
  std::vector<float> dist_;        // signed distance of each input point
  std::vector<int> side_;
  std::vector<bool> onPlane_;  // per point id, crossings included
  std::unordered_map<uint64_t, uint32_t> crossings_;
  std::array<PieceBuilder, 2> pieces_;
};

Mesh WithSubmeshes(Mesh m, size_t count) {
  if (m.submeshes.size() < count) m.submeshes.resize(count);
  return m;
}

}  // namespace

std::array<Mesh, 2> CutMesh(const Mesh& mesh, const Vec3& planePoint, const Vec3& planeNormal, size_t capSubmesh) {
  const size_t count = std::max(mesh.submeshes.size(), capSubmesh + 1);
  Mesh empty;
  empty.submeshes.assign(count, {});
  const Vec3 n = math::Normalize(planeNormal);
  if (glm::dot(n, n) == 0.0f || mesh.IsEmpty()) return {WithSubmeshes(mesh, count), empty};

  Cutter cutter(mesh, planePoint, n);
  switch (cutter.WhollyOn()) {
    case 1:
      return {WithSubmeshes(mesh, count), empty};
    case -1:
      return {empty, WithSubmeshes(mesh, count)};
    default:
      return cutter.Run(capSubmesh);
  }
}

}  // namespace engine
