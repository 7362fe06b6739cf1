#include "engine/gl/GlRenderer.h"

#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "engine/gl/Icons.h"

namespace engine::gl {

GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() {
  if (painter_.joinable()) painter_.join();
  if (&TextMetrics::Current() == &fontMetrics_) TextMetrics::Install(nullptr);
}

bool GlRenderer::PaintAtlas(const RendererOptions& options, std::string& error) {
  atlas_ = std::make_unique<Atlas>(1024, 1024);
  if (!font_.Load(options.fontPath, *atlas_, error)) return false;
  if (!PaintIcons(*atlas_)) {
    error = "the atlas is too small for the icons";
    return false;
  }
  if (!options.spriteFolder.empty()) LoadSpriteFolder(*atlas_, options.spriteFolder);
  return true;
}

void GlRenderer::PrepareAtlas(const RendererOptions& options) {
  if (painter_.joinable() || ready_) return;
  // The options are copied, since the caller's may be gone before the thread reads them.
  painter_ = std::thread([this, options] { painted_ = PaintAtlas(options, paintError_); });
}

bool GlRenderer::Init(const RendererOptions& options, std::string& error) {
  if (painter_.joinable()) {
    painter_.join();
    if (!painted_) {
      error = paintError_;
      return false;
    }
  } else if (!PaintAtlas(options, error)) {
    return false;
  }
  atlas_->Upload();
#if defined(__GLIBC__)
  // Mesa's software rasteriser allocates its per-draw memory anew every frame; freed,
  // it left the top of the heap and went back to the system each time, and came back
  // as page faults: a quarter of the main thread's time with 2,000 meshes. Keep up to
  // 64 MB of freed heap top instead.
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
  if (!meshPass_.Init(error) || !sky_.Init(error) || !batch_.Init(error) || !edgeSmoothing_.Init(error)) return false;
  quality_ = options.quality;
  // Multisampling costs a software rasteriser more than the whole rest of a frame
  // (4 samples: 30 ms instead of 8 on two cores at 1280 x 720), so it keeps to GPUs.
  const GLubyte* name = glGetString(GL_RENDERER);
  const std::string_view rendererName = name ? reinterpret_cast<const char*>(name) : "";
  softwareRasteriser_ = rendererName.find("llvmpipe") != std::string_view::npos ||
                        rendererName.find("softpipe") != std::string_view::npos ||
                        rendererName.find("swrast") != std::string_view::npos;
  ready_ = true;
  TextMetrics::Install(&fontMetrics_);
  return true;
}

const AtlasRegion& GlRenderer::SpriteRegion(const std::string& name) const {
  if (!name.empty())
    if (const AtlasRegion* r = atlas_->FindSprite(name)) return *r;
  return atlas_->GetWhite();
}

void GlRenderer::DrawFrame(glm::ivec2 size) {
  if (!ready_) return;
  stats_.meshesSubmitted = stats_.meshesCulled = stats_.uiGraphics = 0;
  meshPass_.ResetStats();
  batch_.ResetStats();
  ++frame_;
  // At high quality the world goes through a multisampled buffer and is resolved into
  // the bound one before the HUD, which smooths its own edges, is drawn on top. Where
  // multisampling is too dear or missing, one smoothing pass does the edges instead.
  bool multisampled = false;
  smoothedEdges_ = false;
  if (quality_ == RenderQuality::High && !softwareRasteriser_) multisampled = multisample_.Ensure(size, 4);
  if (quality_ == RenderQuality::High && !multisampled && edgeSmoothingOn_)
    smoothedEdges_ = edgeSmoothing_.Ensure(size);
  if (multisampled) {
    multisample_.Begin();
    DrawWorld(size);
    multisample_.Resolve();
  } else if (smoothedEdges_) {
    edgeSmoothing_.Begin();
    DrawWorld(size);
    edgeSmoothing_.Resolve();
  } else {
    DrawWorld(size);
  }
  DrawUi(size);
  stats_.meshDrawCalls = meshPass_.GetDrawCalls();
  stats_.batchDrawCalls = batch_.GetDrawCalls();
  stats_.meshUploads = meshCache_.GetUploads();
  // Pieces cut off and thrown away free their GPU copies.
  if (frame_ % 120 == 0) {
    meshCache_.EvictUnused(frame_, 600);
    // Labels not drawn for a while (hidden or gone) give their glyphs back.
    std::erase_if(labelGlyphs_, [&](const auto& entry) { return frame_ - entry.second.lastUsedFrame > 120; });
  }
}

}  // namespace engine::gl
