#pragma once
// The save notice banner every played scene gets (SaveNoticeBanner), on a canvas of
// its own in front of the pause menu, under the root object "SaveNotice".
namespace engine {
class Scene;
}

namespace islehaul::menu {

inline constexpr const char* kSaveNoticeRoot = "SaveNotice";

void AddSaveNotice(engine::Scene& scene);

}  // namespace islehaul::menu
