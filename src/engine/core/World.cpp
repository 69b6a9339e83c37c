/*
 * Carries objects and components through their life: waking, frame callbacks, destruction, scene
 * changes and copying from templates. RefreshActive decides whether an object is awake and passes
 * changes down its tree; waking registers components and queues their Start, and the Run stages
 * call those already started. Destroy only queues a request, which ProcessDestroyQueue carries out
 * later. Callbacks can change the structures being walked, so loops work on copies or fixed counts
 * and check flags again after each callback.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

namespace engine {

namespace {
// The most recently created world; each one remembers its predecessor, so nested worlds must be
// destroyed in reverse order of creation.
World* g_current = nullptr;
constexpr double kTimeSlack = 1e-5;
}  // namespace

Scene::~Scene() = default;

World::World() : scheduler_(clock_), scenes_(*this) {
  // An empty live scene lets objects be created and woken before a scene is loaded.
  active_ = std::make_unique<Scene>("", -1);
  active_->live_ = true;
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  persistent_->live_ = true;
  previous_ = g_current;
  g_current = this;
}

World::~World() {
  // Objects go first, with their callbacks, while every service is still there.
  UnloadScene(*active_);
  UnloadScene(*persistent_);
  // Restored last, so that callbacks run by the unloading still find this world through Current().
  g_current = previous_;
}

World& World::Current() {
  assert(g_current && "no engine world is running");
  return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

// Counts inactive objects too, but not those of a scene still being built.
size_t World::objectCount() const {
  size_t n = 0;
  std::function<void(const std::vector<std::shared_ptr<GameObject>>&)> count = [&](auto& list) {
    for (auto& g : list) {
      ++n;
      count(g->children());
    }
  };
  count(active_->roots());
  count(persistent_->roots());
  return n;
}

// ---- activation ----

void World::RefreshActive(GameObject* go) {
  // A child follows its parent's state, a root that of its scene. Objects in a scene under
  // construction therefore stay asleep until it goes live.
  bool should =
      go->activeSelf_ && !go->destroyed_ && (go->parent_ ? go->parent_->activeInHierarchy_ : IsLiveScene(go->scene_));
  // No change here means none below, so the walk ends.
  if (should == go->activeInHierarchy_) return;
  if (should)
    BecameActive(go);
  else
    BecameInactive(go);
}

void World::BecameActive(GameObject* go) {
  go->activeInHierarchy_ = true;
  // A copy, because callbacks may add or remove components; the shared pointers also keep removed
  // ones alive during the loop.
  std::vector<std::shared_ptr<Component>> comps = go->components_;
  for (auto& c : comps) {
    if (!go->activeInHierarchy_) return;  // a callback switched the object off again
    if (c->destroyed_) continue;
    Register(c.get());
    if (!c->awoken_) {
      // Set before the call and not reset, so Awake runs once even if the object is switched off
      // and on.
      c->awoken_ = true;
      if (c->info_->HasHook(kHookAwake)) c->Awake();
    }
    // Checked after Awake, which may have disabled or destroyed the component or switched the
    // object off. `enableCalled_` pairs each OnEnable with one OnDisable.
    if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy_ && !c->destroyed_) {
      c->enableCalled_ = true;
      if (c->info_->HasHook(kHookOnEnable)) c->OnEnable();
      QueueStart(c.get());
    }
  }
  std::vector<std::shared_ptr<GameObject>> kids = go->children_;
  for (auto& k : kids) {
    if (!go->activeInHierarchy_) return;
    // A callback may have moved the child to another parent, which then decides its state.
    if (k->parent_ == go) RefreshActive(k.get());
  }
}

void World::BecameInactive(GameObject* go) {
  // Cleared before the callbacks and the children, since both may read it.
  go->activeInHierarchy_ = false;
  std::vector<std::shared_ptr<Component>> comps = go->components_;
  for (auto& c : comps) {
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      if (c->info_->HasHook(kHookOnDisable)) c->OnDisable();
    }
    // Deactivating the object ends its routines, while delayed calls stay queued. Disabling just
    // the component, in OnComponentEnabledChanged, leaves its routines alone.
    scheduler_.StopAll(c.get());
  }
  std::vector<std::shared_ptr<GameObject>> kids = go->children_;
  for (auto& k : kids)
    if (k->parent_ == go) RefreshActive(k.get());
}

void World::Register(Component* c) {
  // The slot is the component's index in `components_` and is kept while it is inactive. Frame
  // callbacks thus follow the order of first registration.
  if (c->slot_ >= 0) return;
  c->slot_ = static_cast<int32_t>(components_.size());
  components_.push_back(c);
  ++liveComponents_;
}

void World::QueueStart(Component* c) {
  // Start runs once in a lifetime, and a component waits in the queue at most once.
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.push_back(c);
}

void World::OnComponentAttached(Component* c) {
  GameObject* go = c->go_;
  // On an inactive object nothing happens yet; BecameActive makes these calls when it wakes.
  if (!go->activeInHierarchy_) return;
  Register(c);
  c->awoken_ = true;
  if (c->info_->HasHook(kHookAwake)) c->Awake();
  // Awake may have toggled `enabled_`, in which case OnEnable has already been called through
  // OnComponentEnabledChanged.
  if (c->enabled_ && go->activeInHierarchy_ && !c->destroyed_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    if (c->info_->HasHook(kHookOnEnable)) c->OnEnable();
    QueueStart(c);
  }
}

void World::OnComponentEnabledChanged(Component* c) {
  GameObject* go = c->go_;
  // For an inactive object the new flag is merely stored, and BecameActive reads it later.
  if (!go || !go->activeInHierarchy_ || c->destroyed_) return;
  if (c->enabled_ && !c->enableCalled_) {
    Register(c);
    c->enableCalled_ = true;
    if (c->info_->HasHook(kHookOnEnable)) c->OnEnable();
    QueueStart(c);
  } else if (!c->enabled_ && c->enableCalled_) {
    c->enableCalled_ = false;
    if (c->info_->HasHook(kHookOnDisable)) c->OnDisable();
  }
}

// ---- frame stages ----

void World::StartPendingComponents() {
  // Components created by a Start are started in the same stage, a bounded number of rounds.
  for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
    std::vector<Component*> batch;
    // Swapping leaves an empty queue for components added by the Start calls; they form the next
    // round. What remains after 16 rounds waits for the next stage.
    batch.swap(startQueue_);
    // Queued pointers stay valid: destruction happens only in the destroy stage, which
    // removes its components from this queue.
    for (Component* c : batch) {
      c->startQueued_ = false;
      // A component skipped for being inactive leaves the queue, and its next OnEnable queues it
      // again.
      if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      if (c->info_->HasHook(kHookStart)) c->Start();
    }
  }
}

void World::RunFixedUpdate() {
  // Components registered during the pass wait for the next one. Destroyed ones leave null slots
  // instead of shifting the list, so the index stays right while callbacks destroy things.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->info_->HasHook(kHookFixedUpdate) && c->isActiveAndEnabled()) c->FixedUpdate();
  }
}

// Walks the list like RunFixedUpdate; a component whose Start has not run yet is passed over.
void World::RunUpdate() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->info_->HasHook(kHookUpdate) && c->isActiveAndEnabled()) c->Update();
  }
}

void World::RunLateUpdate() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->info_->HasHook(kHookLateUpdate) && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

// ---- destruction ----

void World::Destroy(GameObject* go, float delay) {
  if (!go) return;
  // Delays count in scaled game time. The queues hold weak pointers, so a request neither keeps
  // the object alive nor matters once it is gone.
  if (delay > 0)
    timedDestroys_.push_back({go->weak_from_this(), {}, clock_.time() + delay});
  else
    destroyQueue_.push_back(go->weak_from_this());
}

void World::Destroy(Component* c, float delay) {
  if (!c) return;
  if (delay > 0)
    timedDestroys_.push_back({{}, c->weak_from_this(), clock_.time() + delay});
  else
    destroyComponentQueue_.push_back(c->weak_from_this());
}

// Runs the callbacks and unlinks the object before returning, without waiting for the destroy
// stage.
void World::DestroyImmediate(GameObject* go) {
  if (go) DestroyNow(go);
}

void World::ProcessDestroyQueue() {
  double now = clock_.time();
  for (auto& t : timedDestroys_) {
    if (now + kTimeSlack < t.at) continue;
    if (auto g = t.go.lock()) destroyQueue_.push_back(g);
    if (auto c = t.comp.lock()) destroyComponentQueue_.push_back(c);
    // Marks the entry as handed over, for the erase below.
    t.at = -1e300;  // done
  }
  timedDestroys_.erase(
      std::remove_if(timedDestroys_.begin(), timedDestroys_.end(), [](const Timed& t) { return t.at == -1e300; }),
      timedDestroys_.end());
  // OnDestroy may destroy more; those go in the same stage, a bounded number of rounds.
  for (int round = 0; round < 8 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++round) {
    // The queue is emptied before the callbacks run, so their requests land in it for the next
    // round. Requests left after 8 rounds wait for the next stage.
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& w : comps)
      if (auto c = w.lock()) DestroyComponentNow(c.get());
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& w : objs)
      if (auto g = w.lock()) DestroyNow(g.get());
  }
  // Close the gaps in the component list now and then.
  size_t gaps = components_.size() - liveComponents_;
  // 80 gaps in 300 slots are closed (80 > 64 and 320 > 300), but 80 in 400 are left, as 320 is
  // below 400.
  if (gaps > 64 && gaps * 4 > components_.size()) {
    size_t j = 0;
    for (size_t i = 0; i < components_.size(); ++i)
      if (components_[i]) {
        components_[j] = components_[i];
        // The slot must follow the move, because destruction clears the list entry through it.
        components_[j]->slot_ = static_cast<int32_t>(j);
        ++j;
      }
    components_.resize(j);
  }
}

void World::DestroyTreeCallbacks(GameObject* go) {
  // Set first, so a callback that destroys this object again returns early in DestroyNow. Children
  // get their callbacks before the parent's components.
  go->destroyed_ = true;
  std::vector<std::shared_ptr<GameObject>> kids = go->children_;
  for (auto& k : kids) DestroyTreeCallbacks(k.get());
  std::vector<std::shared_ptr<Component>> comps = go->components_;
  for (auto& c : comps) {
    if (c->destroyed_) continue;
    // A component that was never awake gets no OnDestroy.
    if (c->awoken_ && c->info_->HasHook(kHookOnDestroy)) c->OnDestroy();
    c->destroyed_ = true;
    scheduler_.StopAll(c.get());
    scheduler_.CancelInvoke(c.get(), "");
    if (c->slot_ >= 0) {
      // Nulled and not erased, since a frame stage may be in the middle of this list.
      components_[c->slot_] = nullptr;
      c->slot_ = -1;
      --liveComponents_;
    }
    if (c->startQueued_) {
      // The start queue holds raw pointers, so the component must leave it before it is freed.
      startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c.get()), startQueue_.end());
      c->startQueued_ = false;
    }
  }
}

void World::DestroyNow(GameObject* go) {
  if (go->destroyed_) return;
  // Keeps the object alive past its removal from the list that owns it.
  auto keep = go->shared_from_this();
  // OnDisable reaches the whole tree before the first OnDestroy.
  if (go->activeInHierarchy_) BecameInactive(go);
  DestroyTreeCallbacks(go);
  // Unlink; the last owner goes with it.
  auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
  list.erase(std::remove_if(list.begin(), list.end(), [go](auto& s) { return s.get() == go; }), list.end());
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // The erase at the end may drop the last other owner while `c` is still in use.
  auto keep = c->shared_from_this();
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    if (c->info_->HasHook(kHookOnDisable)) c->OnDisable();
  }
  if (c->awoken_ && c->info_->HasHook(kHookOnDestroy)) c->OnDestroy();
  c->destroyed_ = true;
  scheduler_.StopAll(c);
  scheduler_.CancelInvoke(c, "");
  if (c->slot_ >= 0) {
    components_[c->slot_] = nullptr;
    c->slot_ = -1;
    --liveComponents_;
  }
  if (c->startQueued_) {
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c), startQueue_.end());
    c->startQueued_ = false;
  }
  auto& list = c->go_->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [c](auto& s) { return s.get() == c; }), list.end());
}

void World::UnloadScene(Scene& s) {
  // DestroyNow erases from `roots_`, so the loop needs its own copy.
  std::vector<std::shared_ptr<GameObject>> roots = s.roots_;
  for (auto& r : roots) DestroyNow(r.get());
  s.roots_.clear();
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->parent_) {
    // Only whole root objects move between scenes; take the root.
    while (go->parent_) go = go->parent_;
  }
  go->persistent_ = true;
  if (go->scene_ == persistent_.get()) return;
  auto& from = go->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [go](auto& s) { return s.get() == go; });
  if (it == from.end()) return;
  // Holds ownership between the two lists; without it the erase could free the object.
  auto keep = *it;
  from.erase(it);
  go->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(keep));
  // The persistent scene is live, so an object taken from a scene under construction wakes up
  // here.
  RefreshActive(go);
}

void World::SwapActiveScene(std::unique_ptr<Scene> next) {
  // The old scene is torn down completely, callbacks included, before anything in the new one
  // wakes.
  UnloadScene(*active_);
  active_ = std::move(next);
  // Must precede the loop, as RefreshActive wakes a root only in a live scene.
  active_->live_ = true;
  std::vector<std::shared_ptr<GameObject>> roots = active_->roots_;
  for (auto& r : roots) RefreshActive(r.get());
}

// ---- copying from a template ----

namespace {
using ObjMap = std::unordered_map<const GameObject*, GameObject*>;

// Redirects references that point inside the template to the matching copies, descending into
// lists and structs down to the single references.
void RemapValue(const TypeDesc* t, void* p, const ObjMap& map) {
  switch (t->kind) {
    case FieldKind::ObjectRef:
    case FieldKind::TransformRef:
    case FieldKind::ComponentRef: {
      GameObject* target = t->refTarget(p);
      if (!target) return;
      auto it = map.find(target);
      if (it == map.end()) return;  // outside the template: keep pointing there
      // A component reference also needs its position on the object, to pick the counterpart on
      // the copy.
      int index = t->kind == FieldKind::ComponentRef ? t->refComponentIndex(p) : -1;
      t->retarget(p, it->second, index);
      return;
    }
    case FieldKind::List: {
      size_t n = t->listSize(p);
      for (size_t i = 0; i < n; ++i) RemapValue(t->element, t->listAt(p, i), map);
      return;
    }
    case FieldKind::Struct:
      for (auto& f : t->fields) RemapValue(f.type, f.address(p), map);
      return;
    default:
      return;
  }
}
}  // namespace

GameObject* World::Instantiate(const GameObject* original, GameObject* parent, std::optional<Vector3> worldPos,
                               std::optional<Quaternion> worldRot) {
  if (!original) {
    Log::Error("Instantiate: the template is missing");
    return nullptr;
  }
  ObjMap map;
  std::vector<std::pair<Component*, Component*>> comps;
  std::shared_ptr<GameObject> root = CloneTree(original, &map, &comps);
  // Runs after the whole tree is cloned, because a field may refer to an object copied later than
  // its holder.
  for (auto& [from, to] : comps)
    for (auto& f : to->info().fields) RemapValue(f.type, f.address(to), map);

  GameObject* raw = root.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(root));
  } else {
    // While a scene is being built, new roots go into it instead of the active scene.
    Scene* s = buildTarget_ ? buildTarget_ : active_.get();
    raw->scene_ = s;
    s->roots_.push_back(std::move(root));
  }
  // The root was linked directly, without SetParent, so cached world values are invalidated by
  // hand.
  raw->transform()->MarkDirty();
  // A position without a rotation means identity rotation. With neither, a root takes the
  // template's world pose, while a child keeps the copied local values relative to its new parent.
  if (worldPos) {
    raw->transform()->setPosition(*worldPos);
    raw->transform()->setRotation(worldRot.value_or(Quaternion::identity()));
  } else if (!parent) {
    raw->transform()->setPosition(original->transform()->position());
    raw->transform()->setRotation(original->transform()->rotation());
  }
  // Comes last, so Awake sees the copy linked, placed and with its references redirected.
  RefreshActive(raw);
  return raw;
}

// Builds a detached, sleeping copy and runs no life-cycle callbacks. The untyped pointers stand
// for the map and the component pairs, as ObjMap is local to this source file.
std::shared_ptr<GameObject> World::CloneTree(const GameObject* src, void* mapPtr, void* compsPtr) {
  auto& map = *static_cast<ObjMap*>(mapPtr);
  auto& comps = *static_cast<std::vector<std::pair<Component*, Component*>>*>(compsPtr);
  std::shared_ptr<GameObject> copy(new GameObject(src->name_));
  if (const RectTransform* srt = src->rectTransform()) {
    auto rt = std::make_unique<RectTransform>(copy.get());
    rt->anchorMin = srt->anchorMin;
    rt->anchorMax = srt->anchorMax;
    rt->pivot = srt->pivot;
    rt->sizeDelta = srt->sizeDelta;
    copy->transform_ = std::move(rt);
  }
  copy->transform_->setLocalPosition(src->transform_->localPosition());
  copy->transform_->setLocalRotation(src->transform_->localRotation());
  copy->transform_->setLocalScale(src->transform_->localScale());
  copy->tag_ = src->tag_;
  copy->layer_ = src->layer_;
  copy->activeSelf_ = src->activeSelf_;
  // Filled for each object on the way down, so the map covers the whole tree when the outermost
  // call returns.
  map[src] = copy.get();
  for (auto& c : src->components_) {
    if (c->destroyed_) continue;
    const ComponentInfo& info = *c->info_;
    if (!info.clone) {
      Log::Error("Instantiate: component " + info.name + " on '" + src->name_ + "' cannot be copied");
      continue;
    }
    std::shared_ptr<Component> cc = info.clone(*c);
    // The copy gets its own object and type info here, before the pair is recorded for redirecting
    // references.
    cc->go_ = copy.get();
    cc->info_ = &info;
    comps.emplace_back(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& ch : src->children_) {
    auto kid = CloneTree(ch.get(), mapPtr, compsPtr);
    // The parent link is a plain pointer; ownership runs downwards through `children_`.
    kid->parent_ = copy.get();
    copy->children_.push_back(std::move(kid));
  }
  return copy;
}

// ---- shortcuts ----

void Destroy(GameObject* go, float delay) { World::Current().Destroy(go, delay); }
void Destroy(Component* c, float delay) { World::Current().Destroy(c, delay); }
void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  return World::Current().Instantiate(original, parent);
}
// Position and rotation are world values even when a parent is given.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, GameObject* parent) {
  return World::Current().Instantiate(original, parent, position, rotation);
}

}  // namespace engine
