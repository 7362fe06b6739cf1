// The game's own scene and template files: each loads without a log line and,
// written back, gives the file it was read from.
#include <gtest/gtest.h>

#include "SceneTest.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"
#include "engine/scenefile/SceneFile.h"
#include "scenes/SceneTypes.h"

namespace {

class SceneFilesTest : public SceneTest {};

TEST_F(SceneFilesTest, EveryTemplateFileRoundTrips) {
  engine::LogCapture log;
  islehaul::RegisterSceneFileTypes();
  const auto files = engine::AssetStore::LoadAll<engine::TemplateAsset>(engine::SceneFile::kTemplateFolder);
  ASSERT_GE(files.size(), 5u) << "the two drops, the worker, the burst and the land tile";
  for (const engine::TemplateAsset* file : files) {
    const std::string path = file->GetPath().substr(engine::SceneFile::kTemplateFolder.size() + 1);
    SCOPED_TRACE(path);
    engine::SceneObject* root = engine::AssetStore::LoadTemplate(path);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(engine::SceneFile::WriteObject(*root), file->data);
  }
  for (const engine::LogLine& line : log.GetLines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(SceneFilesTest, EverySceneFileRoundTrips) {
  engine::LogCapture log;
  islehaul::RegisterSceneFileTypes();
  const auto files = engine::AssetStore::LoadAll<engine::SceneAsset>("Scenes");
  ASSERT_FALSE(files.empty());
  for (const engine::SceneAsset* file : files) {
    SCOPED_TRACE(file->GetPath());
    // Written before the objects come alive: a HUD read-out fills its label with the
    // wallet's amount when created, and the file keeps the label's format.
    engine::World::Current().HoldLifecycle();
    const std::vector<engine::SceneObject*> tops = engine::SceneFile::BuildScene(file->data, file->GetPath());
    EXPECT_EQ(engine::SceneFile::WriteScene(tops), file->data);
    engine::World::Current().ReleaseLifecycle(true);
  }
  for (const engine::LogLine& line : log.GetLines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
