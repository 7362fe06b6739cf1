/*
 * Picks an unused file name from the local time and saves the window's back buffer under it. An
 * empty path is refused before anything is read.
 */
#include "engine/gl/Screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <ctime>

#include "engine/gl/Pixels.h"
#include "engine/storage/DataFolder.h"

namespace engine::gl {

std::filesystem::path NextScreenshotPath() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path path = DataFolder::File(fmt::format("screenshot-{}.png", stamp));
  std::error_code ec;
  // A second shot within the same second gets "-2", the next "-3". A failed lookup counts as a
  // free name and ends the loop.
  for (int i = 2; std::filesystem::exists(path, ec); ++i)
    path = DataFolder::File(fmt::format("screenshot-{}-{}.png", stamp, i));
  return path;
}

bool SaveScreenshot(const std::filesystem::path& path, glm::ivec2 size, std::string& error) {
  if (path.empty()) {
    error = "no place to write the screenshot";
    return false;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The front buffer would hold the frame before the one just drawn.
  glReadBuffer(GL_BACK);
  PixelImage image = ReadFramebuffer(size.x, size.y);
  return WritePng(path.string(), image, error);
}

}  // namespace engine::gl
