// The floors of the windowed frame: raw GL through SDL and epoxy (the libraries the
// engine draws with), in a 1280 x 720 window opened as the engine opens its own (GL
// 3.3 core, double buffered, 24-bit depth), each iteration one frame swapped and
// finished (glFinish, so the software rasteriser's work is counted). Run it under
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" ./floor_gl
// ClearAndSwap: a clear and a swap, the least a frame can be.
// OneDrawPerMesh: the render bench's island (the same ground, the same 2,000 low-poly
// meshes in the same places, the same camera, one in ten turning), drawn the naive
// way: one draw call per mesh with its matrix and colour set as uniforms, lit by one
// sun. The engine's frame of the same island is meant to beat this by batching.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/runtime/Random.h"

namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

constexpr int kWidth = 1280, kHeight = 720;

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string error;
  Window() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
      error = SDL_GetError();
      return;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
      error = SDL_GetError();
      return;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
  }
  bool IsOpen() const { return context != nullptr; }
  void Frame() {
    SDL_GL_SwapWindow(window);
    glFinish();
  }
};

Window& SharedWindow() {
  static Window w;
  return w;
}

// --- clear and swap ---------------------------------------------------------------

void BM_ClearAndSwap(benchmark::State& state) {
  Window& w = SharedWindow();
  if (!w.IsOpen()) {
    state.SkipWithError(("no OpenGL 3.3 display: " + w.error + " (run under xvfb-run)").c_str());
    return;
  }
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.53f, 0.75f, 0.92f, 1.0f);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    w.Frame();
  }
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// --- one draw per mesh ------------------------------------------------------------

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
void main() {
  worldNormal = mat3(model) * normal;
  gl_Position = viewProjection * model * vec4(position, 1.0);
})";

const char* kFragment = R"(#version 330 core
in vec3 worldNormal;
uniform vec4 color;
uniform vec3 sun;
out vec4 fragColor;
void main() {
  float lit = max(dot(normalize(worldNormal), sun), 0.0);
  fragColor = vec4(color.rgb * (0.35 + 0.65 * lit), color.a);
})";

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
  }
  return s;
}

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};

GpuMesh Upload(const engine::Mesh& mesh) {
  std::vector<float> interleaved;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3 &p = mesh.positions[i], &n = mesh.normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  std::vector<uint32_t> indices;
  for (const auto& sub : mesh.submeshes) indices.insert(indices.end(), sub.begin(), sub.end());
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(indices.size());
  return g;
}

struct Thing {
  int mesh;
  Vec3 position;
  float scale, yaw;
  bool turns;
  Vec4 color;
};

// The render bench's island: the same random draws in the same order.
std::vector<Thing> Island(int count, float side) {
  const Vec4 colours[] = {{0.55f, 0.35f, 0.2f, 1},
                          {0.2f, 0.55f, 0.25f, 1},
                          {0.6f, 0.6f, 0.65f, 1},
                          {0.9f, 0.6f, 0.2f, 1},
                          {0.3f, 0.45f, 0.8f, 1}};
  engine::Random::InitState(7);
  std::vector<Thing> things;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const float step = side / static_cast<float>(columns);
  for (int i = 0; i < count; ++i) {
    float x = -side * 0.5f + step * (static_cast<float>(i % columns) + engine::Random::Range(0.2f, 0.8f));
    float z = -side * 0.5f + step * (static_cast<float>(i / columns) + engine::Random::Range(0.2f, 0.8f));
    float s = engine::Random::Range(0.4f, 1.0f) * step * 0.6f;
    float yaw = engine::Random::Range(0.0f, 360.0f);
    things.push_back({i % 4, Vec3(x, s * 0.5f, z), s, yaw, i % 10 == 0, colours[i % 5]});
  }
  return things;
}

void BM_OneDrawPerMesh(benchmark::State& state) {
  Window& w = SharedWindow();
  if (!w.IsOpen()) {
    state.SkipWithError(("no OpenGL 3.3 display: " + w.error + " (run under xvfb-run)").c_str());
    return;
  }
  std::string error;
  GLuint program = glCreateProgram();
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error), fs = Compile(GL_FRAGMENT_SHADER, kFragment, error);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  if (!error.empty()) {
    state.SkipWithError(("shader: " + error).c_str());
    return;
  }
  const engine::PrimitiveType kinds[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere,
                                         engine::PrimitiveType::Cylinder, engine::PrimitiveType::Cone,
                                         engine::PrimitiveType::Plane};
  std::vector<GpuMesh> meshes;
  for (auto k : kinds) meshes.push_back(Upload(*engine::PrimitiveMeshes::Get(k)));
  const float side = 60.0f;
  std::vector<Thing> things = Island(static_cast<int>(state.range(0)), side);

  // The render bench's camera: 50 degrees, from (0, 38, -30) towards (0, 0, -8).
  const Mat4 projection = glm::perspective(glm::radians(50.0f), float(kWidth) / float(kHeight), 0.3f, 1000.0f);
  const Mat4 view = glm::lookAt(Vec3(0.0f, 38.0f, -30.0f), Vec3(0.0f, 0.0f, -8.0f), Vec3(0.0f, 1.0f, 0.0f));
  const Mat4 viewProjection = projection * view;
  const Mat4 ground = glm::scale(Mat4(1.0f), Vec3(side * 1.1f, 1.0f, side * 1.1f));
  const Vec3 sun = glm::normalize(Vec3(0.4f, 0.8f, 0.3f));

  glUseProgram(program);
  const GLint modelAt = glGetUniformLocation(program, "model"), colorAt = glGetUniformLocation(program, "color");
  glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(glGetUniformLocation(program, "sun"), 1, glm::value_ptr(sun));
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.53f, 0.75f, 0.92f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Back faces culled, as the engine does. glm's right-handed view shows the island
  // mirrored against the engine's, which leaves the front faces counter-clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  const float turn = 40.0f / 60.0f;
  auto frame = [&] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(meshes[4].vao);
    glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(ground));
    glUniform4f(colorAt, 0.4f, 0.72f, 0.32f, 1.0f);
    glDrawElements(GL_TRIANGLES, meshes[4].count, GL_UNSIGNED_INT, nullptr);
    for (Thing& t : things) {
      if (t.turns) t.yaw += turn;
      Mat4 model = glm::translate(Mat4(1.0f), t.position) * glm::mat4_cast(engine::math::Euler(0.0f, t.yaw, 0.0f)) *
                   glm::scale(Mat4(1.0f), Vec3(t.scale));
      const GpuMesh& m = meshes[static_cast<size_t>(t.mesh)];
      glBindVertexArray(m.vao);
      glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(model));
      glUniform4fv(colorAt, 1, glm::value_ptr(t.color));
      glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
    }
    w.Frame();
  };
  frame();  // first frame: the driver compiles and uploads
  for (auto _ : state) frame();
  state.counters["calls"] = static_cast<double>(things.size() + 1);
  glBindVertexArray(0);
  for (GpuMesh& m : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
}
BENCHMARK(BM_OneDrawPerMesh)
    ->ArgName("meshes")
    ->Arg(0)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
