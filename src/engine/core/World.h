// The object world: scenes, the component list, the clock, routines, random numbers and
// the destroy queue. One world is current at a time; the frame loop drives it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"

namespace engine {

// Owns the active and the persistent scene and keeps the bookkeeping that lets the frame stages
// reach every registered component without walking the object trees. The component lists hold raw
// pointers, so whatever frees a component must also clear its entries here.
class World {
 public:
  World();
  ~World();
  // Copying is ruled out because the scenes have a single owner and the queues hold raw pointers
  // into them.
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Rng& random() { return rng_; }
  SceneManager& scenes() { return scenes_; }
  // Both scene accessors dereference without a check, so they may be used only while the matching
  // unique_ptr holds a scene.
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }

  // Objects and components.
  void Destroy(GameObject* go, float delay = 0);
  void Destroy(Component* c, float delay = 0);
  // Destroys at once: OnDisable and OnDestroy run before this returns.
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);
  // An empty optional means that no value was given, which keeps it apart from an explicit
  // position of (0, 0, 0).
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                          std::optional<Vector3> worldPos = std::nullopt,
                          std::optional<Quaternion> worldRot = std::nullopt);
  // A separate counter is needed because components_ keeps null gaps: its size would count them
  // too.
  size_t componentCount() const { return liveComponents_; }
  size_t objectCount() const;

  // Frame stages, in the order the frame loop calls them.
  void StartPendingComponents();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ProcessDestroyQueue();

  // Scene plumbing for the scene manager.
  Scene* buildTarget() const { return buildTarget_; }
  void SetBuildTarget(Scene* s) { buildTarget_ = s; }
  // Takes the next scene by unique_ptr, so the caller gives up ownership and must not keep using
  // its own pointer as an owner.
  void SwapActiveScene(std::unique_ptr<Scene> next);
  // Hands out 1, then 2 and so on, so 0 is not given to any object short of the 64-bit counter
  // wrapping.
  uint64_t NextObjectId() { return nextObjectId_++; }

  // Object model internals used by GameObject and Component.
  void RefreshActive(GameObject* go);
  void OnComponentAttached(Component* c);
  void OnComponentEnabledChanged(Component* c);
  // Null gives false. Otherwise the flag is read through the pointer, so the Scene must still
  // exist; this is no test for a dangling pointer.
  bool IsLiveScene(const Scene* s) const { return s && s->live_; }

 private:
  void BecameActive(GameObject* go);
  void BecameInactive(GameObject* go);
  void Register(Component* c);
  void QueueStart(Component* c);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void DestroyTreeCallbacks(GameObject* go);
  void UnloadScene(Scene& s);
  std::shared_ptr<GameObject> CloneTree(const GameObject* src, void* map, void* comps);

  Clock clock_;
  Scheduler scheduler_;
  Rng rng_;
  SceneManager scenes_;
  // Declared after the clock, scheduler, random numbers and scene manager: members are destroyed
  // in reverse order, so those four still exist when these two pointers are destroyed. Keep that
  // order.
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* buildTarget_ = nullptr;
  // Loops over this list must skip null entries.
  std::vector<Component*> components_;  // live components in registration order; gaps are nullptr
  size_t liveComponents_ = 0;
  std::vector<Component*> startQueue_;
  // Weak pointers let an entry outlive its object: one freed in the meantime simply fails to lock.
  std::vector<std::weak_ptr<GameObject>> destroyQueue_;
  std::vector<std::weak_ptr<Component>> destroyComponentQueue_;
  struct Timed {
    std::weak_ptr<GameObject> go;
    std::weak_ptr<Component> comp;
    double at;
  };
  std::vector<Timed> timedDestroys_;
  uint64_t nextObjectId_ = 1;
  World* previous_ = nullptr;
};

// The game-facing shortcuts over the current world.
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DontDestroyOnLoad(GameObject* go);
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        GameObject* parent = nullptr);
// Copies the whole object that carries the component, not the component alone, and returns the
// copy's T. The argument must not be null; a failed copy gives nullptr.
template <class T>
T* Instantiate(const T* componentOfTemplate, GameObject* parent = nullptr) {
  GameObject* copy = Instantiate(componentOfTemplate->gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

namespace Time {
// These shortcuts look up the current world at each call, so they follow a change of world and
// must not be used without one.
inline float deltaTime() { return World::Current().clock().deltaTime(); }
// The narrowing to float costs precision in long runs: from 131072 seconds on, neighbouring floats
// are 1/64 s apart, about one frame at 60 Hz.
inline float time() { return static_cast<float>(World::Current().clock().time()); }
inline float unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime(); }
inline float unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime()); }
inline float timeScale() { return World::Current().clock().timeScale(); }
inline void setTimeScale(float s) { World::Current().clock().setTimeScale(s); }
inline float fixedDeltaTime() { return World::Current().clock().fixedDeltaTime(); }
inline uint64_t frameCount() { return World::Current().clock().frameCount(); }
}  // namespace Time

namespace Random {
// The argument types pick the overload: Range(0, 10) draws an int, Range(0.0f, 10.0f) a float.
// Mixing the two, as in Range(0, 1.0f), is ambiguous and does not compile.
inline int Range(int min, int maxExclusive) { return World::Current().random().Range(min, maxExclusive); }
inline float Range(float min, float max) { return World::Current().random().Range(min, max); }
inline float value() { return World::Current().random().value(); }
inline Vector3 insideUnitSphere() { return World::Current().random().insideUnitSphere(); }
// Reseeds the generator shared by all users of this world's random(), not a private sequence for
// the caller.
inline void InitState(uint64_t seed) { World::Current().random().Seed(seed); }
}  // namespace Random

namespace SceneLoader {
inline SceneManager& Get() { return World::Current().scenes(); }
inline void LoadScene(const std::string& name) { Get().LoadScene(name); }
inline void LoadScene(int index) { Get().LoadScene(index); }
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(int index) { return Get().LoadSceneAsync(index); }
inline std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) { return Get().LoadSceneAsync(name); }
inline const Scene& GetActiveScene() { return Get().GetActiveScene(); }
}  // namespace SceneLoader

}  // namespace engine
