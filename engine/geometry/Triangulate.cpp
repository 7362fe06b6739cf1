/*
 * Turns flat loops into triangles in three stages: loops are sorted by the sign of their area into
 * outlines and holes, holes are spliced into the outlines around them through two-way bridges, and
 * each resulting ring is clipped ear by ear. Points are identified by index throughout, so a ring
 * may visit a point twice after bridging without that point blocking its own ears. The turn tests
 * rest on Area2 and expect the interior on the left of an edge, which is why outlines and holes
 * must wind in opposite directions.
 */
#include "engine/geometry/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Twice the signed area of abc, positive when c lies left of the line from a to b. For (0,0),
// (1,0), (0,1) it is 1; swapping the last two gives -1.
float Area2(const Vec2& a, const Vec2& b, const Vec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return Area2(a, b, p) >= 0.0f && Area2(b, c, p) >= 0.0f && Area2(c, a, p) >= 0.0f;
}

// Only a bounding-box test, so p must already be known to be collinear with a and b; SegmentsMeet
// checks that first.
bool OnSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Segments cross or touch.
bool SegmentsMeet(const Vec2& p1, const Vec2& p2, const Vec2& q1, const Vec2& q2) {
  float o1 = Area2(p1, p2, q1), o2 = Area2(p1, p2, q2);
  float o3 = Area2(q1, q2, p1), o4 = Area2(q1, q2, p2);
  if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
  if (o1 == 0 && OnSegment(q1, p1, p2)) return true;
  if (o2 == 0 && OnSegment(q2, p1, p2)) return true;
  if (o3 == 0 && OnSegment(p1, q1, q2)) return true;
  if (o4 == 0 && OnSegment(p2, q1, q2)) return true;
  return false;
}

bool PointInLoop(const std::vector<Vec2>& pts, const std::vector<uint32_t>& loop, const Vec2& p) {
  bool inside = false;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const Vec2& a = pts[loop[i]];
    const Vec2& b = pts[loop[j]];
    // The y test is half-open, so a ray through a vertex where the outline passes from below to
    // above counts once, and a horizontal edge fails it before the division could see a zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Whether the direction from `at` towards `to` starts inside the polygon's interior
// angle at `at` (prev and next are its neighbours on a counter-clockwise outline).
bool InCone(const Vec2& prev, const Vec2& at, const Vec2& next, const Vec2& to) {
  if (Area2(at, next, prev) >= 0.0f)  // convex corner
    return Area2(at, to, prev) > 0.0f && Area2(to, at, next) > 0.0f;
  // Reflex corner: only directions in the outer wedge, its borders included, are refused.
  return !(Area2(at, to, next) >= 0.0f && Area2(to, at, prev) >= 0.0f);
}

bool CrossesAny(const std::vector<Vec2>& pts, const std::vector<uint32_t>& loop, uint32_t a, uint32_t b) {
  for (size_t i = 0; i < loop.size(); ++i) {
    uint32_t c = loop[i], d = loop[(i + 1) % loop.size()];
    // Edges that end at a or b touch the segment by design and would otherwise count as crossings.
    if (c == a || c == b || d == a || d == b) continue;
    if (SegmentsMeet(pts[a], pts[b], pts[c], pts[d])) return true;
  }
  return false;
}

// Splices `hole` into `outline` through a bridge from the hole's rightmost point to a
// visible point of the outline; `others` are the holes still to come, which the bridge
// must not cross either.
void BridgeHole(const std::vector<Vec2>& pts, std::vector<uint32_t>& outline, const std::vector<uint32_t>& hole,
                const std::vector<const std::vector<uint32_t>*>& others) {
  size_t m = 0;
  for (size_t i = 1; i < hole.size(); ++i) {
    const Vec2& p = pts[hole[i]];
    const Vec2& q = pts[hole[m]];
    if (p.x > q.x || (p.x == q.x && p.y > q.y)) m = i;
  }
  const uint32_t mi = hole[m];
  const Vec2& mp = pts[mi];

  std::vector<size_t> order(outline.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto dist2 = [&](size_t i) {
    Vec2 d = pts[outline[i]] - mp;
    return d.x * d.x + d.y * d.y;
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dist2(a) < dist2(b); });

  // Stays the nearest vertex if no candidate passes the tests below.
  size_t chosen = order.front();
  for (size_t j : order) {
    const size_t n = outline.size();
    const uint32_t v = outline[j];
    if (v == mi) continue;
    if (!InCone(pts[outline[(j + n - 1) % n]], pts[v], pts[outline[(j + 1) % n]], mp)) continue;
    if (CrossesAny(pts, outline, v, mi) || CrossesAny(pts, hole, v, mi)) continue;
    bool blocked = false;
    for (const auto* o : others)
      if (CrossesAny(pts, *o, v, mi)) blocked = true;
    if (blocked) continue;
    chosen = j;
    break;
  }

  std::vector<uint32_t> merged;
  merged.reserve(outline.size() + hole.size() + 2);
  merged.insert(merged.end(), outline.begin(), outline.begin() + chosen + 1);
  // The inclusive bound repeats the hole's bridge point, and the next insert repeats the
  // outline's. Outline A B C D joined at B to hole x y z at y becomes A B y z x y B C D.
  for (size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(m + k) % hole.size()]);
  merged.insert(merged.end(), outline.begin() + chosen, outline.end());
  outline = std::move(merged);
}

// Strictly convex corner, with a little slack: nearly straight corners are not ears,
// since clipping them leaves slivers.
bool Convex(const Vec2& a, const Vec2& b, const Vec2& c) {
  // Area2 is the product of both lengths and the sine of the turn, so the limit applies to the
  // angle, whatever the outline's size.
  return Area2(a, b, c) > 1e-6f * glm::length(b - a) * glm::length(c - b);
}

void EarClip(const std::vector<Vec2>& pts, std::vector<uint32_t> v, std::vector<uint32_t>& out) {
  // Drop repeated points in a row; they only make zero-length edges.
  for (size_t i = 0; v.size() > 1 && i < v.size();) {
    if (v[i] == v[(i + 1) % v.size()])
      v.erase(v.begin() + i);
    else
      ++i;
  }
  auto corner = [&](size_t i) {
    const size_t n = v.size();
    return Convex(pts[v[(i + n - 1) % n]], pts[v[i]], pts[v[(i + 1) % n]]);
  };
  // Only corners that are not convex can lie inside an ear.
  std::vector<char> convex(v.size());
  for (size_t i = 0; i < v.size(); ++i) convex[i] = corner(i);

  size_t start = 0;
  while (v.size() > 3) {
    const size_t n = v.size();
    size_t ear = n;
    for (size_t s = 0; s < n && ear == n; ++s) {
      size_t i = (start + s) % n;
      if (!convex[i]) continue;
      uint32_t a = v[(i + n - 1) % n], b = v[i], c = v[(i + 1) % n];
      const Vec2 &pa = pts[a], &pb = pts[b], &pc = pts[c];
      const Vec2 lo = glm::min(pa, glm::min(pb, pc)), hi = glm::max(pa, glm::max(pb, pc));
      bool blocked = false;
      for (size_t k = 0; k < n && !blocked; ++k) {
        if (convex[k]) continue;
        uint32_t q = v[k];
        const Vec2& pq = pts[q];
        if (pq.x < lo.x || pq.y < lo.y || pq.x > hi.x || pq.y > hi.y) continue;
        // Bridge ends occur twice in the ring. The second copy sits exactly on a corner of the
        // ear, and InTriangle counts the border as inside, so without this skip it would block the
        // ear.
        if (q == a || q == b || q == c) continue;
        blocked = InTriangle(pq, pa, pb, pc);
      }
      if (!blocked) ear = i;
    }
    if (ear == n) {
      // Nothing is a clean ear (collinear or rounding-broken outline): take the most
      // convex corner so the outline still closes.
      float best = -std::numeric_limits<float>::infinity();
      for (size_t i = 0; i < n; ++i) {
        float a2 = Area2(pts[v[(i + n - 1) % n]], pts[v[i]], pts[v[(i + 1) % n]]);
        if (a2 > best) best = a2, ear = i;
      }
    }
    out.push_back(v[(ear + n - 1) % n]);
    out.push_back(v[ear]);
    out.push_back(v[(ear + 1) % n]);
    v.erase(v.begin() + ear);
    convex.erase(convex.begin() + ear);
    const size_t m = v.size();
    const size_t before = (ear + m - 1) % m, after = ear % m;
    // Clipping changes only the corners on either side, so just these two flags are refreshed.
    // Removing index 4 of 5 leaves m = 4, before = 3 and after = 0.
    convex[before] = corner(before);
    convex[after] = corner(after);
    // Carrying on past the clipped ear spreads the cuts around the ring instead of restarting at
    // the same vertex.
    start = after;
  }
  // A ring of n >= 3 entries yields n - 2 triangles: a square with a four-point hole has 4 + 4 + 2
  // = 10 entries and gives 8. Shorter rings give none.
  if (v.size() == 3) out.insert(out.end(), v.begin(), v.end());
}

}  // namespace

float LoopArea2(const std::vector<Vec2>& points, const std::vector<uint32_t>& loop) {
  double a = 0.0;
  for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const Vec2& p = points[loop[j]];
    const Vec2& q = points[loop[i]];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a);
}

std::vector<uint32_t> TriangulateLoops(const std::vector<Vec2>& points,
                                       const std::vector<std::vector<uint32_t>>& loops) {
  struct Outline {
    std::vector<uint32_t> loop;
    float area2;
    std::vector<const std::vector<uint32_t>*> holes;
  };
  std::vector<Outline> outlines;
  std::vector<const std::vector<uint32_t>*> holes;
  for (const auto& l : loops) {
    if (l.size() < 3) continue;
    // A loop of exactly zero area matches neither branch below and drops out.
    float a = LoopArea2(points, l);
    if (a > 0.0f)
      outlines.push_back({l, a, {}});
    else if (a < 0.0f)
      holes.push_back(&l);
  }

  // Each hole goes into the smallest outline around it; a hole inside none is dropped.
  for (const auto* h : holes) {
    Outline* best = nullptr;
    for (Outline& o : outlines) {
      // Probe with a hole vertex the outline does not share: a shared one lies on the border,
      // where PointInLoop gives no reliable answer.
      const Vec2* probe = nullptr;
      for (uint32_t i : *h)
        if (std::find(o.loop.begin(), o.loop.end(), i) == o.loop.end()) {
          probe = &points[i];
          break;
        }
      if (!probe || !PointInLoop(points, o.loop, *probe)) continue;
      // With nested outlines the innermost one wins, so a hole in an island goes to the island and
      // not to the larger outline around it.
      if (!best || o.area2 < best->area2) best = &o;
    }
    if (best) best->holes.push_back(h);
  }

  std::vector<uint32_t> out;
  for (Outline& o : outlines) {
    auto maxX = [&](const std::vector<uint32_t>* l) {
      float x = -std::numeric_limits<float>::infinity();
      for (uint32_t i : *l) x = std::max(x, points[i].x);
      return x;
    };
    // Rightmost hole first: once merged, its points belong to o.loop, so holes further left can
    // bridge to them as well as to the original outline.
    std::stable_sort(o.holes.begin(), o.holes.end(), [&](const auto* a, const auto* b) { return maxX(a) > maxX(b); });
    for (size_t h = 0; h < o.holes.size(); ++h) {
      std::vector<const std::vector<uint32_t>*> rest(o.holes.begin() + h + 1, o.holes.end());
      BridgeHole(points, o.loop, *o.holes[h], rest);
    }
    EarClip(points, o.loop, out);
  }
  return out;
}

}  // namespace engine
