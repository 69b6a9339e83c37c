// Scene, level and prefab JSON through the loader, then one frame of what it built, so that
// the numbers a file gives reach the transforms, the physics and the renderer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/net/Resources.h"
#include "engine/scene/SceneFile.h"

namespace {
engine::Engine* g_engine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  // Includes and prefabs named by an input come from the shipped content.
  engine::Resources::SetContentDirectory(PINFALL_SOURCE_DIR "/content");
  engine::RegisterEngineComponents();
  engine::EngineConfig config;
  config.headless = true;
  config.offline = true;
  g_engine = new engine::Engine(config);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::vector<engine::GameObject*> roots = engine::scene::BuildFromJson(text, "fuzz.json", nullptr, &error);
  std::vector<engine::Ref<engine::GameObject>> built(roots.begin(), roots.end());
  if (!built.empty()) g_engine->Frame(1.0f / 60);
  for (auto& r : built)
    if (r) engine::World::Current().DestroyImmediate(r.get());
  return 0;
}
