/*
 * Draws small pictures from geometric formulas into a shared texture atlas, and can add PNG files
 * from a folder to it. A shape is a test that tells whether a point of the unit square lies
 * inside; the painting functions pass such tests with a colour to a Painter, where later fills
 * cover earlier ones. A single table ties each picture to its name and fixes the order. PaintIcons
 * reserves every place first, paints on several threads into separate regions, and registers the
 * names once the threads have finished.
 */
#include "engine/gl/Icons.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

namespace engine::gl {
namespace {

using Inside = std::function<bool(float x, float y)>;  // unit square, y down

// Paints shapes over each other with 4x4 supersampled coverage.
class Painter {
 public:
  // Starts fully transparent, because Fill blends over whatever is already there.
  explicit Painter(int size) : size_(size), rgba_(static_cast<size_t>(size) * size, Vec4(0.0f)) {}

  // Calls `inside` 16 times per pixel, 262,144 times for a 128-pixel icon, so a shape should do
  // its costly work once, when it is built.
  void Fill(const Inside& inside, const Vec4& color) {
    constexpr int kSamples = 4;
    for (int py = 0; py < size_; ++py)
      for (int px = 0; px < size_; ++px) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, evenly spread and off its
            // borders.
            float x = (px + (sx + 0.5f) / kSamples) / size_;
            float y = (py + (sy + 0.5f) / kSamples) / size_;
            if (inside(x, y)) ++hits;
          }
        if (!hits) continue;
        // With 8 of 16 samples inside, an opaque colour gets a = 0.5. On an empty pixel outA is
        // then 0.5 too, and dividing by it keeps the full colour instead of darkening the edge.
        float a = color.a * static_cast<float>(hits) / (kSamples * kSamples);
        Vec4& d = rgba_[static_cast<size_t>(py) * size_ + px];
        // Straight-alpha "over".
        float outA = a + d.a * (1.0f - a);
        // A fill with zero alpha on an empty pixel gives outA = 0, which must not be divided by.
        Vec3 rgb = outA > 0.0f ? (Vec3(color) * a + Vec3(d) * d.a * (1.0f - a)) / outA : Vec3(0.0f);
        d = Vec4(rgb, outA);
      }
  }
  // A coverage worked out per pixel centre (soft shapes: no edge to supersample).
  void Shade(const std::function<float(float x, float y)>& alpha, const Vec3& color) {
    // Overwrites each pixel instead of blending, so anything filled earlier is lost.
    for (int py = 0; py < size_; ++py)
      for (int px = 0; px < size_; ++px)
        rgba_[static_cast<size_t>(py) * size_ + px] =
            Vec4(color, math::Clamp01(alpha((px + 0.5f) / size_, (py + 0.5f) / size_)));
  }
  // The region must hold size_ by size_ pixels, as only its origin is read here. No pixel outside
  // that square is written, which lets several painters copy into one atlas at a time.
  void CopyTo(Atlas& atlas, const AtlasRegion& r) const {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        const Vec4& c = rgba_[static_cast<size_t>(y) * size_ + x];
        uint8_t* p = atlas.Pixel(r.origin.x + x, r.origin.y + y);
        // Clamping comes before the conversion, so a value outside 0 to 1 can't wrap round in the
        // byte; 0.5 becomes 128.
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(math::Clamp01(c[i]) * 255.0f));
      }
  }

 private:
  int size_;
  std::vector<Vec4> rgba_;
};

// --- shapes -----------------------------------------------------------------------
Inside Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// The width is centred on r: r = 0.44 with width 0.07 covers distances 0.405 to 0.475.
Inside Ring(float cx, float cy, float r, float width) {
  return [=](float x, float y) {
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return std::fabs(d - r) <= width * 0.5f;
  };
}
// Turns the point into the ellipse's own axes, then uses the unrotated formula. With y down a
// positive angle turns clockwise on screen, so -35 lifts the right-hand end.
Inside Ellipse(float cx, float cy, float rx, float ry, float angleDeg = 0.0f) {
  float c = std::cos(math::Radians(angleDeg)), s = std::sin(math::Radians(angleDeg));
  return [=](float x, float y) {
    float dx = x - cx, dy = y - cy;
    float u = dx * c + dy * s, v = -dx * s + dy * c;
    return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0f;
  };
}
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay, wx = x - ax, wy = y - ay;
  float len2 = vx * vx + vy * vy;
  // Clamping t keeps the nearest point between the two ends, which rounds a capsule's tips. A
  // segment of zero length uses its start point, so it acts as a dot.
  float t = len2 > 0.0f ? math::Clamp01((wx * vx + wy * vy) / len2) : 0.0f;
  float dx = wx - t * vx, dy = wy - t * vy;
  return std::sqrt(dx * dx + dy * dy);
}
Inside Capsule(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) <= r; };
}
Inside RoundedRect(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    // Finds the nearest point of the rectangle shrunk by r, whose corners are the centres of the
    // arcs. For a square from 0.2 to 0.8 with r = 0.1, the point (0.22, 0.22) is compared with
    // (0.3, 0.3): 0.0128 is more than 0.01, so it is outside. r may be at most half the shorter
    // side, or the clamp limits cross.
    float cx = math::Clamp(x, x0 + r, x1 - r), cy = math::Clamp(y, y0 + r, y1 - r);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}
// Even-odd polygon, optionally grown by `grow` (for outlines).
Inside Polygon(std::vector<Vec2> pts, float grow = 0.0f) {
  return [pts = std::move(pts), grow](float x, float y) {
    bool in = false;
    // j trails i by one and starts at the last point, so the outline closes itself; the first
    // point need not be repeated.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 &a = pts[i], &b = pts[j];
      // An edge counts only when its ends lie on different sides of y, so a level edge is passed
      // over and the division never meets zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    // Points outside still count when they are within `grow` of an edge: 0.035 is about 4.5 pixels
    // at 128, with rounded corners.
    if (in || grow <= 0.0f) return in;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      if (SegmentDistance(x, y, pts[i].x, pts[i].y, pts[j].x, pts[j].y) <= grow) return true;
    return false;
  };
}
// The operands are captured by value, so the result stays valid after the temporaries passed in
// are gone.
Inside And(Inside a, Inside b) {
  return [=](float x, float y) { return a(x, y) && b(x, y); };
}
Inside Or(Inside a, Inside b) {
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}
// y runs down, so the part kept is the one with the smaller y.
Inside Above(float yLimit) {
  return [=](float, float y) { return y <= yLimit; };
}

Vec4 Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
const Vec4 kOutline = Rgb(0.16f, 0.12f, 0.10f);

// --- the icons ----------------------------------------------------------------------
void PaintCoin(Painter& p) {
  // Painted back to front: the second disc leaves a rim of 0.47 - 0.42 = 0.05 showing.
  p.Fill(Circle(0.5f, 0.5f, 0.47f), Rgb(0.62f, 0.38f, 0.05f));
  p.Fill(Circle(0.5f, 0.5f, 0.42f), Rgb(0.98f, 0.74f, 0.14f));
  p.Fill(Ring(0.5f, 0.5f, 0.31f, 0.04f), Rgb(0.82f, 0.54f, 0.08f));
  p.Fill(RoundedRect(0.44f, 0.3f, 0.56f, 0.7f, 0.05f), Rgb(0.82f, 0.54f, 0.08f));
  p.Fill(Ellipse(0.36f, 0.3f, 0.1f, 0.05f, -35.0f), Rgb(1.0f, 0.95f, 0.7f, 0.85f));
}
void PaintWood(Painter& p) {
  p.Fill(Capsule(0.24f, 0.7f, 0.7f, 0.32f, 0.21f), kOutline);
  p.Fill(Capsule(0.24f, 0.7f, 0.7f, 0.32f, 0.17f), Rgb(0.56f, 0.33f, 0.14f));
  p.Fill(Capsule(0.2f, 0.62f, 0.55f, 0.33f, 0.02f), Rgb(0.42f, 0.24f, 0.1f));
  p.Fill(Capsule(0.32f, 0.76f, 0.62f, 0.51f, 0.02f), Rgb(0.42f, 0.24f, 0.1f));
  p.Fill(Circle(0.7f, 0.32f, 0.17f), Rgb(0.9f, 0.72f, 0.46f));
  p.Fill(Ring(0.7f, 0.32f, 0.1f, 0.025f), Rgb(0.66f, 0.45f, 0.24f));
  p.Fill(Circle(0.7f, 0.32f, 0.03f), Rgb(0.66f, 0.45f, 0.24f));
}
void PaintRock(Painter& p) {
  std::vector<Vec2> body = {{0.12f, 0.76f}, {0.22f, 0.42f}, {0.44f, 0.2f}, {0.72f, 0.26f},
                            {0.9f, 0.58f},  {0.8f, 0.84f},  {0.3f, 0.88f}};
  // The grown body goes down first and the plain one over it, leaving a border. The two facets
  // reuse corners of the body, so their outer edges lie on its edge.
  p.Fill(Polygon(body, 0.035f), kOutline);
  p.Fill(Polygon(body), Rgb(0.52f, 0.55f, 0.6f));
  p.Fill(Polygon({{0.44f, 0.2f}, {0.72f, 0.26f}, {0.62f, 0.5f}, {0.34f, 0.46f}}), Rgb(0.74f, 0.76f, 0.8f));
  p.Fill(Polygon({{0.62f, 0.5f}, {0.9f, 0.58f}, {0.8f, 0.84f}, {0.58f, 0.72f}}), Rgb(0.4f, 0.42f, 0.47f));
}
void PaintSeed(Painter& p) {
  Inside drop = Or(Circle(0.46f, 0.62f, 0.24f), Polygon({{0.24f, 0.56f}, {0.46f, 0.2f}, {0.68f, 0.56f}}));
  // Capturing `drop` by reference is enough, since Fill doesn't keep the test after it returns.
  p.Fill([&](float x, float y) { return drop(x, y) || Circle(0.46f, 0.62f, 0.28f)(x, y); }, kOutline);
  p.Fill(drop, Rgb(0.66f, 0.45f, 0.2f));
  p.Fill(Ellipse(0.38f, 0.6f, 0.05f, 0.12f, 15.0f), Rgb(0.85f, 0.66f, 0.38f));
  p.Fill(Ellipse(0.68f, 0.24f, 0.17f, 0.08f, -30.0f), Rgb(0.3f, 0.7f, 0.25f));
  p.Fill(Capsule(0.52f, 0.3f, 0.8f, 0.16f, 0.012f), Rgb(0.2f, 0.5f, 0.18f));
}
void PaintPollen(Painter& p) {
  // Twelve discs, 30 degrees apart, reach out to 0.42; the disc of radius 0.33 painted next hides
  // their inner parts and leaves a bumpy rim.
  for (int i = 0; i < 12; ++i) {
    float a = math::kPi * 2.0f * i / 12.0f;
    p.Fill(Circle(0.5f + 0.32f * std::cos(a), 0.5f + 0.32f * std::sin(a), 0.1f), Rgb(0.95f, 0.68f, 0.08f));
  }
  p.Fill(Circle(0.5f, 0.5f, 0.33f), Rgb(1.0f, 0.86f, 0.2f));
  for (int i = 0; i < 7; ++i) {
    float a = math::kPi * 2.0f * i / 7.0f + 0.3f;
    float r = i % 2 ? 0.17f : 0.1f;
    p.Fill(Circle(0.5f + r * std::cos(a), 0.5f + r * std::sin(a), 0.035f), Rgb(0.88f, 0.5f, 0.05f));
  }
}
void PaintMetal(Painter& p) {
  std::vector<Vec2> front = {{0.08f, 0.78f}, {0.92f, 0.78f}, {0.8f, 0.46f}, {0.2f, 0.46f}};
  std::vector<Vec2> top = {{0.2f, 0.46f}, {0.8f, 0.46f}, {0.7f, 0.3f}, {0.3f, 0.3f}};
  // One silhouette borders both faces, so no dark line is drawn between them.
  p.Fill(Polygon({{0.08f, 0.78f}, {0.92f, 0.78f}, {0.7f, 0.3f}, {0.3f, 0.3f}}, 0.035f), kOutline);
  p.Fill(Polygon(front), Rgb(0.52f, 0.58f, 0.66f));
  p.Fill(Polygon(top), Rgb(0.82f, 0.86f, 0.92f));
  p.Fill(Capsule(0.26f, 0.56f, 0.5f, 0.56f, 0.02f), Rgb(0.85f, 0.9f, 0.95f, 0.8f));
}
void PaintWorker(Painter& p) {
  p.Fill(RoundedRect(0.22f, 0.46f, 0.78f, 0.94f, 0.16f), kOutline);
  p.Fill(RoundedRect(0.26f, 0.5f, 0.74f, 0.94f, 0.13f), Rgb(0.2f, 0.46f, 0.82f));
  p.Fill(Circle(0.5f, 0.32f, 0.18f), kOutline);
  p.Fill(Circle(0.5f, 0.32f, 0.15f), Rgb(0.97f, 0.8f, 0.64f));
  // The disc is cut flat at 0.27, and the bar painted next, from 0.25 to 0.29, covers the cut.
  p.Fill(And(Circle(0.5f, 0.3f, 0.17f), Above(0.27f)), Rgb(1.0f, 0.8f, 0.1f));
  p.Fill(RoundedRect(0.3f, 0.25f, 0.7f, 0.29f, 0.02f), Rgb(0.9f, 0.66f, 0.05f));
}
void PaintLock(Painter& p) {
  // The arc is cut at 0.46, but the body is painted later and begins at 0.4, so the cut ends stay
  // hidden.
  p.Fill(And(Ring(0.5f, 0.42f, 0.19f, 0.1f), Above(0.46f)), kOutline);
  p.Fill(And(Ring(0.5f, 0.42f, 0.19f, 0.06f), Above(0.46f)), Rgb(0.66f, 0.68f, 0.72f));
  p.Fill(RoundedRect(0.18f, 0.4f, 0.82f, 0.9f, 0.09f), kOutline);
  p.Fill(RoundedRect(0.22f, 0.44f, 0.78f, 0.86f, 0.06f), Rgb(0.96f, 0.7f, 0.14f));
  p.Fill(Circle(0.5f, 0.6f, 0.06f), kOutline);
  p.Fill(RoundedRect(0.47f, 0.6f, 0.53f, 0.76f, 0.02f), kOutline);
}
void PaintTick(Painter& p) {
  p.Fill(Circle(0.5f, 0.5f, 0.47f), Rgb(0.12f, 0.5f, 0.18f));
  p.Fill(Circle(0.5f, 0.5f, 0.42f), Rgb(0.25f, 0.78f, 0.32f));
  // Both strokes share the point (0.43, 0.68), where their round ends make a smooth joint.
  p.Fill(Or(Capsule(0.27f, 0.52f, 0.43f, 0.68f, 0.065f), Capsule(0.43f, 0.68f, 0.74f, 0.33f, 0.065f)), Rgb(1, 1, 1));
}
void PaintShopMark(Painter& p) {
  p.Fill(Circle(0.5f, 0.5f, 0.47f), Rgb(0.6f, 0.08f, 0.08f));
  p.Fill(Circle(0.5f, 0.5f, 0.42f), Rgb(0.93f, 0.2f, 0.18f));
  p.Fill(Capsule(0.5f, 0.24f, 0.5f, 0.56f, 0.07f), Rgb(1, 1, 1));
  p.Fill(Circle(0.5f, 0.74f, 0.07f), Rgb(1, 1, 1));
}
void PaintArrow(Painter& p) {
  Inside arrow =
      Polygon({{0.38f, 0.1f}, {0.62f, 0.1f}, {0.62f, 0.5f}, {0.84f, 0.5f}, {0.5f, 0.9f}, {0.16f, 0.5f}, {0.38f, 0.5f}});
  p.Fill(
      Polygon({{0.38f, 0.1f}, {0.62f, 0.1f}, {0.62f, 0.5f}, {0.84f, 0.5f}, {0.5f, 0.9f}, {0.16f, 0.5f}, {0.38f, 0.5f}},
              0.035f),
      kOutline);
  p.Fill(arrow, Rgb(1, 1, 1));
}

// Two chevrons running right with a trail: going faster.
void PaintSpeed(Painter& p) {
  // The same strokes are filled twice, at radius 0.11 and then 0.075, for a border of 0.035. Each
  // fill takes both chevrons together, so the border of one can't cover the other.
  Inside chevrons = Or(Or(Capsule(0.34f, 0.24f, 0.58f, 0.5f, 0.075f), Capsule(0.58f, 0.5f, 0.34f, 0.76f, 0.075f)),
                       Or(Capsule(0.56f, 0.24f, 0.8f, 0.5f, 0.075f), Capsule(0.8f, 0.5f, 0.56f, 0.76f, 0.075f)));
  Inside trail = Or(Capsule(0.1f, 0.4f, 0.26f, 0.4f, 0.04f), Capsule(0.06f, 0.6f, 0.24f, 0.6f, 0.04f));
  p.Fill(
      [&](float x, float y) {
        return Or(Or(Capsule(0.34f, 0.24f, 0.58f, 0.5f, 0.11f), Capsule(0.58f, 0.5f, 0.34f, 0.76f, 0.11f)),
                  Or(Capsule(0.56f, 0.24f, 0.8f, 0.5f, 0.11f), Capsule(0.8f, 0.5f, 0.56f, 0.76f, 0.11f)))(x, y);
      },
      kOutline);
  p.Fill(chevrons, Rgb(0.18f, 0.61f, 0.86f));
  p.Fill(trail, Rgb(0.55f, 0.8f, 0.95f));
}

struct Entry {
  const char* name;
  std::function<void(Painter&)> paint;
};

// Built on the first call and kept for the life of the program. The order here is also the order
// of allocation and of PaintedSpriteNames.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> kEntries = {
      {"coin", PaintCoin},
      {"wood", PaintWood},
      {"rock", PaintRock},
      {"seed", PaintSeed},
      {"pollen", PaintPollen},
      {"metal", PaintMetal},
      {"worker", PaintWorker},
      {"lock", PaintLock},
      {"tick", PaintTick},
      {"shop", PaintShopMark},
      {"arrow", PaintArrow},
      {"speed", PaintSpeed},
      {"circle", [](Painter& p) { p.Fill(Circle(0.5f, 0.5f, 0.48f), Rgb(1, 1, 1)); }},
      {"ring", [](Painter& p) { p.Fill(Ring(0.5f, 0.5f, 0.44f, 0.07f), Rgb(1, 1, 1)); }},
      {"rounded", [](Painter& p) { p.Fill(RoundedRect(0.02f, 0.02f, 0.98f, 0.98f, 0.2f), Rgb(1, 1, 1)); }},
      // Dark in the middle, fading smoothly to nothing at the rim: a contact shadow.
      {"softdisc",
       [](Painter& p) {
         p.Shade(
             [](float x, float y) {
               // t is the squared distance over the squared radius, so no root is needed. Alpha is
               // 1 at the centre, 0.5625 halfway out and 0 from 0.48 on; squaring 1 - t makes it
               // level off at the rim.
               const float t = std::min(1.0f, ((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f)) / (0.48f * 0.48f));
               return (1.0f - t) * (1.0f - t);
             },
             Vec3(0.0f));
       }},
      {"white", [](Painter& p) { p.Fill([](float, float) { return true; }, Rgb(1, 1, 1)); }},
  };
  return kEntries;
}

}  // namespace

const std::vector<std::string>& PaintedSpriteNames() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> n;
    for (const Entry& e : Entries()) n.emplace_back(e.name);
    return n;
  }();
  return kNames;
}

bool PaintIcons(Atlas& atlas) {
  const std::vector<Entry>& entries = Entries();
  // Places first, in list order, so the atlas comes out the same; then the painting,
  // the slow part of a launch after the glyphs, on a few threads (each icon has its own
  // place in the atlas).
  std::vector<AtlasRegion> regions;
  // regions[i] must belong to entries[i], as the painting and the registering below pair them by
  // index.
  for (size_t i = 0; i < entries.size(); ++i) {
    auto region = atlas.Allocate(kIconSize, kIconSize);
    // Nothing has been painted or registered at this point, so a failure leaves no sprite name
    // without its picture.
    if (!region) return false;
    regions.push_back(*region);
  }
  // Each thread takes the next unpainted index from this counter, so no icon is painted twice and
  // a slow one doesn't hold up the others.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < entries.size(); i = next++) {
      Painter p(kIconSize);
      entries[i].paint(p);
      p.CopyTo(atlas, regions[i]);
    }
  };
  // hardware_concurrency may return 0 when it can't tell; that gives no helpers. Eight cores give
  // min(3, 7) = 3, and the calling thread makes four.
  const unsigned helpers = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1u);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  // The workers use locals of this function by reference, so they must end before it returns.
  // Joining also means AddSprite runs on one thread, with all pixels in place.
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < entries.size(); ++i) atlas.AddSprite(entries[i].name, regions[i]);
  return true;
}

int LoadSpriteFolder(Atlas& atlas, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes allocation and registration follow the same
  // order on each run.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const fs::path& path : files) {
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so a row is w * 4 bytes; n
    // gets the file's own count and is not used.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (!data) continue;
    // An image that doesn't fit is passed over and not counted, but the loop goes on, and its
    // pixels are still freed below.
    if (auto region = atlas.Allocate(w, h)) {
      for (int y = 0; y < h; ++y)
        std::copy_n(data + static_cast<size_t>(y) * w * 4, w * 4, atlas.Pixel(region->origin.x, region->origin.y + y));
      atlas.AddSprite(path.stem().string(), *region);
      ++added;
    }
    stbi_image_free(data);
  }
  return added;
}

}  // namespace engine::gl
