#pragma once
// Screenshots of the window: what was just drawn, read back before the swap.
#include <filesystem>
#include <string>

#include "engine/math/Math.h"

namespace engine::gl {

// "screenshot-YYYYMMDD-HHMMSS.png" in the persistent data folder (a counter is added
// when that name is taken).
std::filesystem::path NextScreenshotPath();
// Reads the window's back buffer (`size` pixels) and writes it as PNG.
bool SaveScreenshot(const std::filesystem::path& path, glm::ivec2 size, std::string& error);

}  // namespace engine::gl
