/*
 * Debug windows drawn with Dear ImGui over the game: a scene tree, an editor for the picked
 * object, and a panel with frame times and the time scale. ImGui is touched only between a
 * successful Init and Shutdown, which `ready_` keeps track of. Events go in through ProcessEvent
 * and frame times through AddFrameTime, and Draw then builds and renders the windows. DrawTree
 * sets the selection that DrawSelected reads later in the same frame, and edits are written
 * straight to the live objects.
 */
#include "engine/gl/Inspector.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cxxabi.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gl/GlRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine::gl {
namespace {

std::string TypeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  // The demangler returns malloc'ed memory, hence std::free as the deleter. When it fails, the
  // mangled name is shown instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string s = status == 0 && name ? name.get() : mangled;
  // Class names read better without their namespaces.
  for (std::string_view noise : {"(anonymous namespace)::", "engine::", "islehaul::"})
    for (size_t at; (at = s.find(noise)) != std::string::npos;) s.erase(at, noise.size());
  return s;
}

}  // namespace

Inspector::~Inspector() { Shutdown(); }

bool Inspector::Init(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.95f;
  // Each failure undoes the steps that had succeeded, newest first, and leaves `ready_` false so
  // that the other methods keep away from ImGui.
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

void Inspector::Shutdown() {
  // Makes a second call do nothing, so the destructor may follow an explicit Shutdown. The GL
  // context must still be current here, because the renderer backend deletes its GL objects.
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
}

bool Inspector::ProcessEvent(const SDL_Event& event) {
  if (!ready_) return false;
  // Passed on even while the windows are hidden, so ImGui's view of the mouse and keys doesn't go
  // stale. The return value tells the caller whether the inspector claims the event.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!visible_) return false;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return WantsMouse();
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return WantsKeyboard();
    default:
      return false;
  }
}

// `ready_` is tested first because GetIO needs a context. The capture flags are those ImGui worked
// out at its last NewFrame.
bool Inspector::WantsMouse() const { return ready_ && visible_ && ImGui::GetIO().WantCaptureMouse; }
bool Inspector::WantsKeyboard() const { return ready_ && visible_ && ImGui::GetIO().WantCaptureKeyboard; }

void Inspector::AddFrameTime(float seconds) {
  // A ring: once every slot is filled, the newest time replaces the oldest. `frameIndex_` itself
  // keeps counting and is not wrapped.
  frameTimes_[frameIndex_ % frameTimes_.size()] = seconds * 1000.0f;
  ++frameIndex_;
}

SceneObject* Inspector::GetSelected() const { return selected_.Get(); }
void Inspector::Select(SceneObject* object) { selected_ = object; }

void Inspector::Draw(const RenderStats* stats) {
  if (!ready_) return;
  // A frame is begun and ended even when nothing is visible, so queued input is used up and the
  // capture flags stay current.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (visible_) {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340, 420), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
      if (World::HasCurrent()) {
        World& world = World::Current();
        for (Scene* scene : {&world.GetActiveScene(), &world.GetKeptScene()}) {
          std::vector<SceneObject*> roots = scene->RootObjects();
          // The kept scene is listed only when it has objects; the active one is shown even when
          // empty.
          if (roots.empty() && scene == &world.GetKeptScene()) continue;
          // Keeps the two trees apart in ImGui when the scenes have the same name or none.
          ImGui::PushID(scene);
          if (ImGui::TreeNodeEx(scene->GetName().c_str(), ImGuiTreeNodeFlags_DefaultOpen, "%s (%zu)",
                                scene->GetName().empty() ? "(scene)" : scene->GetName().c_str(), roots.size())) {
            for (SceneObject* o : roots) DrawTree(*o);
            ImGui::TreePop();
          }
          ImGui::PopID();
        }
      }
    }
    // End must follow Begin even when Begin returned false for a collapsed window.
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(360, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340, 420), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Object")) DrawSelected();
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(710, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 230), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame")) DrawStats(stats);
    ImGui::End();
  }
  ImGui::Render();
  if (visible_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Inspector::DrawTree(SceneObject& object) {
  const Transform& t = object.GetTransform();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  // A childless node still reports itself open but pushes nothing, so the TreePop below must
  // depend on the child count too.
  if (t.GetChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
  if (selected_.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  bool greyed = !object.IsActiveInHierarchy();
  if (greyed) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The object's id identifies the node, so siblings of the same name open and close separately.
  bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<uintptr_t>(object.GetId())), flags, "%s",
                                object.GetName().c_str());
  // Popped before the children are drawn; each of them decides its own colour.
  if (greyed) ImGui::PopStyleColor();
  // A click on the arrow only folds or unfolds the node and leaves the selection alone.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
  if (open && t.GetChildCount() > 0) {
    // Copy: a click below may change the hierarchy.
    std::vector<Transform*> children = t.GetChildren();
    for (Transform* c : children) DrawTree(c->GetSceneObject());
    ImGui::TreePop();
  }
}

void Inspector::DrawSelected() {
  SceneObject* o = selected_.Get();
  if (!o) {
    ImGui::TextDisabled("Pick an object in the scene tree.");
    return;
  }
  ImGui::Text("%s", o->Path().c_str());
  ImGui::TextDisabled("tag %s, layer %d, id %llu", o->GetTag().c_str(), o->GetLayer(),
                      static_cast<unsigned long long>(o->GetId()));
  bool active = o->IsActiveSelf();
  if (ImGui::Checkbox("Active", &active)) o->SetActive(active);
  if (!o->IsActiveInHierarchy() && o->IsActiveSelf()) {
    ImGui::SameLine();
    ImGui::TextDisabled("(a parent is inactive)");
  }
  ImGui::Separator();
  ImGui::TextUnformatted("Transform");
  Transform& t = o->GetTransform();
  Vec3 p = t.GetLocalPosition();
  // The widget edits three floats starting at x, so Vec3 must hold x, y and z side by side. Values
  // are written back only on a change, so merely looking at an object doesn't set its transform
  // again.
  if (ImGui::DragFloat3("Position", &p.x, 0.05f)) t.SetLocalPosition(p);
  Vec3 e = t.GetLocalEulerAngles();
  if (ImGui::DragFloat3("Rotation", &e.x, 0.5f)) t.SetLocalEulerAngles(e);
  Vec3 s = t.GetLocalScale();
  if (ImGui::DragFloat3("Scale", &s.x, 0.01f)) t.SetLocalScale(s);
  Vec3 w = t.GetPosition();
  ImGui::TextDisabled("world %.2f %.2f %.2f", w.x, w.y, w.z);
  ImGui::Separator();
  ImGui::TextUnformatted("Components");
  for (const auto& c : o->GetComponents()) {
    // Destroyed components can still be in the list and are not offered for editing.
    if (c->IsDestroyed()) continue;
    // All the checkboxes share the hidden label "##enabled", so the component's address has to
    // tell them apart.
    ImGui::PushID(c.get());
    bool enabled = c->IsEnabled();
    if (ImGui::Checkbox("##enabled", &enabled)) c->SetEnabled(enabled);
    ImGui::SameLine();
    ImGui::Text("%s", TypeName(*c).c_str());
    ImGui::PopID();
  }
}

void Inspector::DrawStats(const RenderStats* stats) {
  // Until the ring has filled once, only the slots written so far count towards the average and
  // the worst.
  size_t n = std::min(frameIndex_, frameTimes_.size());
  float sum = 0, worst = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += frameTimes_[i];
    worst = std::max(worst, frameTimes_[i]);
  }
  float avg = n ? sum / static_cast<float>(n) : 0.0f;
  ImGui::Text("frame %.2f ms (%.0f fps), worst %.2f ms", avg, avg > 0 ? 1000.0f / avg : 0.0f, worst);
  // The offset is the slot written next, which in a full ring holds the oldest time, so the plot
  // runs from oldest to newest. Its top is at least 20 ms and leaves a fifth of headroom: a worst
  // frame of 30 ms gives 36.
  ImGui::PlotLines("##frames", frameTimes_.data(), static_cast<int>(frameTimes_.size()),
                   static_cast<int>(frameIndex_ % frameTimes_.size()), nullptr, 0.0f, std::max(20.0f, worst * 1.2f),
                   ImVec2(-1, 40));
  ImGui::Text("game time %.2f s, frame %lld", Time::GetTime(), static_cast<long long>(Time::GetFrameCount()));
  float scale = Time::GetTimeScale();
  if (ImGui::SliderFloat("Time scale", &scale, 0.0f, 4.0f, "%.2f")) Time::SetTimeScale(scale);
  // The scale in use before a pause isn't kept: after pausing at 2.5, "1x" goes to 1.
  if (ImGui::Button("Pause")) Time::SetTimeScale(0.0f);
  ImGui::SameLine();
  if (ImGui::Button("1x")) Time::SetTimeScale(1.0f);
  // The counters are left out when the caller passes no stats.
  if (stats) {
    ImGui::Text("meshes %zu drawn, %zu culled", stats->meshesSubmitted, stats->meshesCulled);
    ImGui::Text("draw calls %zu mesh + %zu batch, %zu UI", stats->meshDrawCalls, stats->batchDrawCalls,
                stats->uiGraphics);
  }
}

}  // namespace engine::gl
