#pragma once
// A polyline drawn as a flat strip facing the camera. Width and colour run along
// the line from t = 0 at the first point to t = 1 at the last, by point index.
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
 public:
  // Points, in world space or in the object's local space (useWorldSpace false).
  int GetPositionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with copies of the last point (or the origin), shrinks from the end.
  void SetPositionCount(int count);
  const std::vector<Vec3>& GetPositions() const { return positions_; }
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  // Out-of-range indices are ignored (Set) or give the origin (Get).
  void SetPosition(int index, const Vec3& p);
  Vec3 GetPosition(int index) const;
  bool UsesWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  // Joins the last point back to the first.
  bool Loops() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Points in world space, whatever the space setting.
  std::vector<Vec3> WorldPositions() const;

  float GetStartWidth() const { return startWidth_; }
  float GetEndWidth() const { return endWidth_; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  // Width at t in 0..1 (linear from start to end).
  float WidthAt(float t) const;

  Gradient& GetColorGradient() { return gradient_; }
  const Gradient& GetColorGradient() const { return gradient_; }
  void SetColorGradient(Gradient g) { gradient_ = std::move(g); }
  // Two-key gradient from start to end.
  void SetColors(const Color& start, const Color& end) { gradient_ = Gradient(start, end); }
  Color ColorAt(float t) const { return gradient_.Evaluate(t); }
  // Optional texture stretched along the line.
  const std::string& GetTexture() const { return texture_; }
  void SetTexture(std::string name) { texture_ = std::move(name); }

  Bounds WorldBounds() const override;

 protected:
  void Register(RenderRegistry& registry, bool add) override;

 private:
  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Gradient gradient_;
  std::string texture_;
};

}  // namespace engine
