#include "engine/Engine.h"

#include <cassert>

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  previous_ = g_engine;
  g_engine = this;
  input_.SetScreenSize(config_.screenWidth, config_.screenHeight);
  prefs_ = PrefsStore::InMemory();
  world_ = std::make_unique<World>();
  world_->random().Seed(config_.seed);
  tweens_ = std::make_unique<TweenManager>();
  physics_ = std::make_unique<PhysicsWorld>();
  particles_ = std::make_unique<ParticleWorld>();
  InputState::SetCurrent(&input_);
  PrefsStore::SetCurrent(prefs_.get());
  TweenManager::SetCurrent(tweens_.get());
  PhysicsWorld::SetCurrent(physics_.get());
  ParticleWorld::SetCurrent(particles_.get());
  // The UI system finds the renderer it draws through while it is built.
  renderer_ = std::make_unique<Renderer>(config_.screenWidth, config_.screenHeight, config_.headless);
  Renderer::SetCurrent(renderer_.get());
  ui_ = std::make_unique<UiSystem>();
  audio_ = std::make_unique<AudioSystem>(config_.headless);
  net_ = std::make_unique<NetSystem>(config_.offline);
  platform_ = std::make_unique<Platform>(PlatformConfig{
      .seed = config_.seed, .offline = config_.offline, .headless = config_.headless, .dataDir = config_.dataDir});
  PublishModules();
}

Engine::~Engine() {
  // Scene objects go first, while the modules their components talk to still exist.
  world_.reset();
  platform_.reset();
  Platform::SetCurrent(nullptr);
  net_.reset();
  NetSystem::SetCurrent(nullptr);
  audio_.reset();
  AudioSystem::SetCurrent(nullptr);
  ui_.reset();
  renderer_.reset();
  Renderer::SetCurrent(nullptr);
  particles_.reset();
  ParticleWorld::SetCurrent(nullptr);
  physics_.reset();
  PhysicsWorld::SetCurrent(nullptr);
  tweens_.reset();
  TweenManager::SetCurrent(nullptr);
  prefs_.reset();
  PrefsStore::SetCurrent(nullptr);
  InputState::SetCurrent(nullptr);
  g_engine = previous_;
  if (previous_) previous_->PublishModules();
}

void Engine::PublishModules() {
  InputState::SetCurrent(&input_);
  PrefsStore::SetCurrent(prefs_.get());
  TweenManager::SetCurrent(tweens_.get());
  PhysicsWorld::SetCurrent(physics_.get());
  ParticleWorld::SetCurrent(particles_.get());
  Renderer::SetCurrent(renderer_.get());
  AudioSystem::SetCurrent(audio_.get());
  NetSystem::SetCurrent(net_.get());
  Platform::SetCurrent(platform_.get());
}

Engine& Engine::Current() {
  assert(g_engine && "no engine is running");
  return *g_engine;
}
Engine* Engine::CurrentOrNull() { return g_engine; }

void Engine::SetPrefs(std::unique_ptr<PrefsStore> p) {
  prefs_ = std::move(p);
  if (g_engine == this) PrefsStore::SetCurrent(prefs_.get());
}

// The frame, top to bottom. Whatever is created, scheduled or destroyed during a stage
// takes effect at a later named stage, never in the middle of a loop over the same list.
void Engine::Frame(float realDelta) {
  World& w = *world_;
  Clock& clock = w.clock();
  clock.BeginFrame(config_.headless ? config_.headlessFrameTime : realDelta);

  input_.BeginFrame();                         // 1. input for the frame
  net_->Poll();                                // 2. finished downloads are handed over
  platform_->Poll(clock.unscaledDeltaTime());  //    platform results and ad events
  w.scenes().ProcessPending();                 // 3. a pending scene load
  w.StartPendingComponents();                  // 4. Start of components new since the last frame
  while (clock.TakeFixedStep()) {              // 5. fixed steps
    clock.SetInFixedStep(true);
    w.RunFixedUpdate();                      //    fixed update
    physics_->Step(clock.fixedDeltaTime());  //    physics step, then contact notifications
    clock.SetInFixedStep(false);
  }
  ui_->DispatchPointer();                                         // 6. button presses and releases
  w.RunUpdate();                                                  // 7. update
  w.scheduler().Tick();                                           // 8. routines and delayed calls that are due
  tweens_->Update(clock.deltaTime(), clock.unscaledDeltaTime());  // 9. tweens
  w.RunLateUpdate();                                              // 10. late update
  particles_->Update(clock.deltaTime());                          // 11. particles move and report hits
  renderer_->Render();                                            // 12. draw the frame
  audio_->Update(clock.unscaledDeltaTime());                      // 13. delayed sounds start
  w.scheduler().EndOfFrame();                                     // 14. end-of-frame waits
  w.ProcessDestroyQueue();                                        // 15. destruction of objects whose time has come
}

void Engine::RunFor(double seconds) {
  double end = world_->clock().unscaledTime() + seconds - 1e-9;
  while (world_->clock().unscaledTime() < end) Frame(config_.headlessFrameTime);
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Frame(config_.headlessFrameTime);
}

}  // namespace engine
