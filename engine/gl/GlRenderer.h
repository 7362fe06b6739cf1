#pragma once
// Draws the render model (every camera of the RenderRegistry: meshes, sprites,
// lines, 3D text, particle bursts) and then every canvas of the UiSystem into the
// bound framebuffer. Owns the GPU side: the atlas with font and icons, the mesh
// cache, the instanced mesh pass and the sprite batch. Needs a current GL context
// from Init() to destruction.
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/gl/Atlas.h"
#include "engine/gl/EdgeSmoothing.h"
#include "engine/gl/Font.h"
#include "engine/gl/FontMetrics.h"
#include "engine/gl/HudLayer.h"
#include "engine/gl/MeshCache.h"
#include "engine/gl/MeshPass.h"
#include "engine/gl/MultisampleTarget.h"
#include "engine/gl/ShadowMap.h"
#include "engine/gl/SkyPass.h"
#include "engine/gl/SpriteBatch.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
class RenderRegistry;
class UiSystem;
class Graphic;
class Image;
class TextLabel;
class SpriteRenderer;
class LineRenderer;
class TextLabel3D;
struct Particle;
}  // namespace engine

namespace engine::gl {

// What a camera sees of the world: its matrices, its axes and where it stands.
struct WorldView {
  Mat4 view, projection;
  Vec3 position, right, up, forward;
  bool orthographic;
  Mat4 GetViewProjection() const { return projection * view; }
  // Distance used to sort blended things back to front.
  float SortKey(const Vec3& p) const {
    return orthographic ? glm::dot(p - position, forward) : glm::dot(p - position, p - position);
  }
  Vec3 ToCamera(const Vec3& p) const { return orthographic ? -forward : position - p; }
};

struct RenderStats {
  size_t meshesSubmitted = 0;  // visible mesh renderers after culling
  size_t meshesCulled = 0;     // outside every camera's view
  size_t meshDrawCalls = 0;
  size_t batchDrawCalls = 0;  // sprites, lines, text, particles, HUD
  size_t uiGraphics = 0;
  size_t meshUploads = 0;  // since start
};

// How much the world drawing spends on looks. High adds the sun's shadow map, the
// contact shadows under small units and smooth edges (multisampled on a GPU, one
// smoothing pass in a software rasteriser); light, haze and sky are the same at both.
enum class RenderQuality { Low, High };

struct RendererOptions {
  std::string fontPath = kDefaultFontPath;
  std::string spriteFolder;  // extra "<name>.png" sprites; empty for none
  RenderQuality quality = RenderQuality::Low;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Starts painting the atlas (glyphs, icons, sprites) on a thread of its own. It needs
  // no GL context, so a launch opens its window meanwhile; Init waits for it.
  void PrepareAtlas(const RendererOptions& options);
  // Paints the atlas unless PrepareAtlas did, then uploads it and builds the shaders.
  bool Init(const RendererOptions& options, std::string& error);
  // World then HUD, for a framebuffer of `size` pixels (already bound).
  void DrawFrame(glm::ivec2 size);
  void DrawWorld(glm::ivec2 size);
  void DrawUi(glm::ivec2 size);

  // Takes effect from the next frame.
  void SetQuality(RenderQuality quality) { quality_ = quality; }
  RenderQuality GetQuality() const { return quality_; }
  // What high quality got from this GL: samples per pixel (0 for none) and whether
  // the shadow map could be made. Known after the first high-quality frame.
  int GetSamples() const { return multisample_.GetSamples(); }
  // Whether the last frame's world went through the edge-smoothing pass instead.
  bool SmoothedEdges() const { return smoothedEdges_; }
  // Off leaves high quality's edges hard where there is no multisampling (to time the pass).
  void SetEdgeSmoothing(bool on) { edgeSmoothingOn_ = on; }
  bool HasShadowMap() const { return shadowMap_.IsReady(); }

  // Light for the meshes; the sky colour follows each camera's background.
  Lighting& GetLighting() { return lighting_; }
  const RenderStats& GetStats() const { return stats_; }
  const Atlas& GetAtlas() const { return *atlas_; }
  const Font& GetFont() const { return font_; }
  MeshCache& GetMeshCache() { return meshCache_; }
  const HudLayer& GetHudLayer() const { return hud_; }
  HudLayer& GetHudLayer() { return hud_; }
  // The atlas place of a sprite (by name; white when unknown).
  const AtlasRegion& SpriteRegion(const std::string& name) const;
  const AtlasRegion& SpriteRegion(const Sprite& sprite) const { return SpriteRegion(sprite.name); }

 private:
  struct BlendedItem;
  // One camera: clear, opaque meshes, then everything blended far to near.
  void DrawCamera(Camera& camera, const RenderRegistry& registry);
  void ClearFor(const Camera& camera);
  void DrawMeshes(const WorldView& view, const RenderRegistry& registry, const Vec3& skyColor, bool hasSky);
  // Fills the shadow map for this view; false when there is none to use.
  bool DrawShadows(const WorldView& view, const RenderRegistry& registry, ShadowInput& out);
  std::vector<BlendedItem> CollectBlended(const WorldView& view, const RenderRegistry& registry);
  // The soft discs under small units (high quality), into the open batch.
  void DrawContactShadows(const WorldView& view, const RenderRegistry& registry);
  void DrawSprite(const SpriteRenderer& sprite, const WorldView& view);
  void DrawParticles(const std::vector<Particle>& particles, const Sprite& sprite, const WorldView& view);
  void DrawLine(const LineRenderer& line, const WorldView& view);
  void DrawText3D(const TextLabel3D& label, const WorldView& view);
  void DrawImage(const Image& image, const Vec4& color);
  void DrawLabel(const TextLabel& label);
  // Images and labels are built in their rect's local units; this moves the batch
  // vertices added since `firstVertex` onto the screen through the graphic's transform.
  void ToScreenSince(size_t firstVertex, const Graphic& graphic);

  // Builds atlas_ and font_; no GL.
  bool PaintAtlas(const RendererOptions& options, std::string& error);

  std::unique_ptr<Atlas> atlas_;
  Font font_;
  // Installed as the text metrics everyone lays text out with while this renderer is ready.
  FontMetrics fontMetrics_{font_};
  std::thread painter_;  // PrepareAtlas's
  bool painted_ = false;
  std::string paintError_;
  MeshCache meshCache_;
  MeshPass meshPass_;
  SpriteBatch batch_;
  HudLayer hud_;
  // A HUD label's glyphs, laid out again only when what they come from changes.
  struct LabelGlyphs {
    std::string text;
    Color color;
    bool richText = true;
    TextLayoutOptions options;
    Vec2 box{0.0f};
    Vec4 tint{1.0f};
    float grey = 0.0f;
    std::vector<PlacedGlyph> glyphs;
    int64_t lastUsedFrame = 0;
    bool valid = false;
  };
  std::unordered_map<const TextLabel*, LabelGlyphs> labelGlyphs_;
  std::vector<HudPart> hudParts_;  // this frame's graphics in the batch
  SkyPass sky_;
  ShadowMap shadowMap_;
  MultisampleTarget multisample_;
  EdgeSmoothing edgeSmoothing_;
  bool smoothedEdges_ = false;
  bool edgeSmoothingOn_ = true;
  bool shadowMapFailed_ = false;
  bool softwareRasteriser_ = false;  // no multisampling there: see Init
  RenderQuality quality_ = RenderQuality::Low;
  Lighting lighting_;
  RenderStats stats_;
  int64_t frame_ = 0;
  bool ready_ = false;
};

}  // namespace engine::gl
