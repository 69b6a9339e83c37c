/*
 * Builds and rearranges the tree of scene objects and looks things up in it. Ownership runs
 * downward: a scene's root list or a parent's child list holds the shared pointer, while parent
 * links, scene links and the pointers returned to callers are plain. The code here gives a scene
 * pointer to roots only, so a question about the scene climbs to the root first. Changing the
 * parent or the active flag ends with a refresh by the World, which has to come after the links
 * are in order.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
std::shared_ptr<GameObject> SharedOf(GameObject* go) { return go->shared_from_this(); }
std::shared_ptr<Component> SharedOf(Component* c) { return c->shared_from_this(); }
// The aliasing constructor shares the object's reference count but points at the transform, so
// holding the result keeps the whole object alive.
std::shared_ptr<Transform> SharedOf(Transform* t) {
  // The transform lives exactly as long as its object.
  return std::shared_ptr<Transform>(t->gameObject()->shared_from_this(), t);
}
GameObject* ObjectOfComponent(const Component* c) { return c->gameObject(); }
GameObject* ObjectOfTransform(const Transform* t) { return t->gameObject(); }
Transform* TransformOfObject(GameObject* go) { return go->transform(); }
int IndexOfComponent(const Component* c) {
  auto& list = c->gameObject()->components();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == c) return static_cast<int>(i);
  return -1;
}
Component* ComponentAt(GameObject* go, int index) {
  auto& list = go->components();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
Component* FirstComponentDerived(GameObject* go, bool (*is)(Component*)) {
  for (auto& c : go->components())
    if (is(c.get())) return c.get();
  return nullptr;
}
Component* FirstComponentOfType(GameObject* go, std::type_index, bool (*is)(Component*)) {
  for (auto& c : go->components())
    if (is(c.get())) return c.get();
  return nullptr;
}
}  // namespace detail

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(std::make_unique<Transform>(this)) {
  // With no current World the id stays 0.
  if (auto* w = World::CurrentOrNull()) id_ = w->NextObjectId();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  World& w = World::Current();
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<GameObject> go(new GameObject(name));
  GameObject* raw = go.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(go));
  } else {
    // A build target, when the World has one, receives new roots instead of the active scene.
    Scene* s = w.buildTarget() ? w.buildTarget() : &w.activeScene();
    raw->scene_ = s;
    s->roots_.push_back(std::move(go));
  }
  w.RefreshActive(raw);
  return raw;
}

GameObject* GameObject::CreateUI(const std::string& name, GameObject* parent) {
  World& w = World::Current();
  std::shared_ptr<GameObject> go(new GameObject(name));
  // Swapped before the object is linked into the tree; the plain Transform made by the constructor
  // is destroyed here.
  go->transform_ = std::make_unique<RectTransform>(go.get());
  GameObject* raw = go.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(go));
  } else {
    Scene* s = w.buildTarget() ? w.buildTarget() : &w.activeScene();
    raw->scene_ = s;
    s->roots_.push_back(std::move(go));
  }
  w.RefreshActive(raw);
  return raw;
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_.get()); }

// Depth first: an object is tested before its children, and those before its next sibling. An
// inactive object hides its whole subtree.
static GameObject* FindIn(const std::vector<std::shared_ptr<GameObject>>& list, const std::string& name) {
  for (auto& g : list) {
    if (!g->activeInHierarchy()) continue;
    if (g->name() == name) return g.get();
    if (GameObject* f = FindIn(g->children(), name)) return f;
  }
  return nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
  World& w = World::Current();
  if (name.find('/') != std::string::npos) {
    // A path: the first part names a root object.
    std::string first = name.substr(0, name.find('/'));
    // For "a/b/c" the first part is "a" and the rest is "b/c".
    std::string rest = name.substr(name.find('/') + 1);
    for (Scene* s : {&w.activeScene(), &w.persistentScene()})
      for (auto& r : s->roots())
        if (r->activeInHierarchy() && r->name() == first)
          if (GameObject* g = r->FindChild(rest); g && g->activeInHierarchy()) return g;
    // A path that finds nothing is not retried as a plain name.
    return nullptr;
  }
  if (GameObject* g = FindIn(w.activeScene().roots(), name)) return g;
  return FindIn(w.persistentScene().roots(), name);
}

static void CollectTag(const std::vector<std::shared_ptr<GameObject>>& list, const std::string& tag,
                       std::vector<GameObject*>& out) {
  for (auto& g : list) {
    if (!g->activeInHierarchy()) continue;
    if (g->tag() == tag) out.push_back(g.get());
    CollectTag(g->children(), tag, out);
  }
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  World& w = World::Current();
  std::vector<GameObject*> out;
  CollectTag(w.activeScene().roots(), tag, out);
  CollectTag(w.persistentScene().roots(), tag, out);
  return out;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  World::Current().RefreshActive(this);
}

// Walks one path part per round. For "a/b" the first round takes part "a" and moves start to 2;
// the second finds no further slash and returns the child "b", or null.
GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  while (cur) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    // The first sibling with the name is taken for good: if it lacks the next part, a later
    // sibling of the same name is not tried.
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next || slash == std::string::npos) return const_cast<GameObject*>(next);
    cur = next;
    start = slash + 1;
  }
  return nullptr;
}

// An object counts as its own child, which lets SetParent refuse both itself and its descendants
// with one test.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

bool GameObject::live() const {
  const GameObject* r = this;
  while (r->parent_) r = r->parent_;
  return !destroyed_ && r->scene_ && r->scene_->live();
}

int GameObject::GetSiblingIndex() const {
  // With neither parent nor scene, children_ only gives the reference something to bind to; the
  // search misses and the result is 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int cur = GetSiblingIndex();
  // This copy owns the object between erase and insert; without it the erase could destroy the
  // object.
  auto keep = list[cur];
  list.erase(list.begin() + cur);
  // Clamped after the erase, so the index is the final position. In [A, B, C], moving A to 1 gives
  // [B, A, C], and 99 becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(keep));
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
  if (p == parent_ && (p || scene_)) return;
  if (p && p->IsChildOf(this)) {
    Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant '" + p->name_ + "'");
    return;
  }
  // The world pose has to be read while the old parent still applies.
  Vector3 wp = transform_->position();
  Quaternion wr = transform_->rotation();
  Vector3 ws = transform_->lossyScale();

  // Take the owning pointer out of the old place.
  std::shared_ptr<GameObject> self;
  Scene* oldScene = nullptr;
  {
    // A child has no scene of its own, so the scene it may become a root of is looked up before
    // the link is cut.
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    oldScene = r->scene_;
  }
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& s) { return s.get() == this; });
  if (it == from.end()) return;
  // Copied before the erase, so the object survives while it is in no list.
  self = *it;
  from.erase(it);

  if (p) {
    parent_ = p;
    scene_ = nullptr;
    p->children_.push_back(self);
  } else {
    parent_ = nullptr;
    scene_ = oldScene;
    oldScene->roots_.push_back(self);
  }
  if (worldPositionStays) {
    transform_->setPosition(wp);
    transform_->setRotation(wr);
    // Local scale is world scale over parent scale: world 6 under a parent of 2 gives 3. An axis
    // where the parent's scale is 0 takes the world value undivided.
    Vector3 ps = p ? p->transform()->lossyScale() : Vector3::one();
    transform_->setLocalScale(
        {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
  } else {
    // The local values stay as they are, so the world pose now follows the new parent.
    transform_->MarkDirty();
  }
  World::Current().RefreshActive(this);
}

void GameObject::Attach(std::shared_ptr<Component> c, const ComponentInfo* info) {
  Component* raw = c.get();
  // Owner and info are set before the World hears of the component, so its handler can already use
  // them.
  raw->go_ = this;
  raw->info_ = info;
  components_.push_back(std::move(c));
  if (auto* w = World::CurrentOrNull()) w->OnComponentAttached(raw);
}

Component* GameObject::AddComponent(const ComponentInfo& info) {
  if (!info.create) return nullptr;
  auto c = info.create();
  Component* raw = c.get();
  // The component keeps the address of info, which must therefore outlive it.
  Attach(std::move(c), &info);
  return raw;
}

}  // namespace engine
