// The inspector overlay: it draws over the picture only while shown, and forgets a
// selected object once that object is gone.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/gl/Inspector.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace gltest {
namespace {

using namespace engine;

class InspectorTest : public GlTest {};

TEST_F(InspectorTest, DrawsOnlyWhileShownAndDropsDestroyedSelection) {
  gl::Inspector inspector;
  ASSERT_TRUE(inspector.Init(SharedGpu().window.GetSdlWindow(), SharedGpu().window.GetGlContext()));
  SceneObject& crate = SceneObject::Create("Crate");
  SceneObject::Create("Lid").GetTransform().SetParent(&crate.GetTransform());
  inspector.Select(&crate);
  app_->Frame(1.0f / 60.0f);

  // Draws the overlay alone on a black target and counts the pixels it lit. The comparison binds
  // tighter than +=, so each pixel whose channels sum to more than 30 adds 1, not its brightness.
  auto overlayPixels = [&] {
    gl::RenderTarget& target = SharedGpu().target;
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    inspector.AddFrameTime(1.0f / 60.0f);
    inspector.Draw(&GetRenderer().GetStats());
    gl::PixelImage img = target.Read();
    int n = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4) n += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2] > 30;
    return n;
  };
  // Draw runs here too, so 0 means that a hidden inspector leaves the target untouched.
  EXPECT_EQ(overlayPixels(), 0) << "hidden until toggled";
  inspector.Toggle();
  ASSERT_TRUE(inspector.IsVisible());
  EXPECT_GT(overlayPixels(), 5000) << "the scene, object and frame windows";
  EXPECT_EQ(inspector.GetSelected(), &crate);
  // A frame runs between the destruction and the check, so the selection has to be gone after it,
  // not at once.
  Destroy(crate);
  app_->Frame(1.0f / 60.0f);
  EXPECT_EQ(inspector.GetSelected(), nullptr);
  EXPECT_GT(overlayPixels(), 5000) << "still draws with nothing selected";
  // The window and its context are shared and outlive this local inspector.
  inspector.Shutdown();
}

}  // namespace
}  // namespace gltest
