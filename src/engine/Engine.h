// The engine: owns the object world and every module, and runs the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class TweenManager;
class PhysicsWorld;
class ParticleWorld;
class Renderer;
class UiSystem;
class AudioSystem;
class NetSystem;
class PrefsStore;
class Platform;

struct EngineConfig {
  bool headless = true;
  // Headless runs advance by exactly this much per frame, so every run is reproducible.
  float headlessFrameTime = 1.0f / 60.0f;
  uint64_t seed = 1;
  int screenWidth = 720;
  int screenHeight = 1280;
  bool offline = false;  // internet reachability forced off
  std::string dataDir;   // saved settings and service files; empty: no files
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  const EngineConfig& config() const { return config_; }
  World& world() { return *world_; }
  InputState& input() { return input_; }
  TweenManager& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  ParticleWorld& particles() { return *particles_; }
  Renderer& renderer() { return *renderer_; }
  UiSystem& ui() { return *ui_; }
  AudioSystem& audio() { return *audio_; }
  NetSystem& net() { return *net_; }
  Platform& platform() { return *platform_; }
  // The saved settings; a store in memory until one is opened on a file.
  PrefsStore& prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<PrefsStore> p);

  // Runs one frame. `realDelta` is the wall-clock time since the last frame; headless
  // engines ignore it and use the fixed headless frame time.
  void Frame(float realDelta = 0);
  // Runs frames until `seconds` of unscaled time have passed (headless stepping).
  void RunFor(double seconds);
  void RunFrames(int n);

 private:
  // Hands every module this engine's instance of it (see core/CurrentInstance.h).
  void PublishModules();

  EngineConfig config_;
  InputState input_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<World> world_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<ParticleWorld> particles_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<NetSystem> net_;
  std::unique_ptr<Platform> platform_;
  Engine* previous_ = nullptr;
};

}  // namespace engine
