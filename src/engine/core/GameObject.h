// Scene objects: a name, a tag, a physics layer, an active flag, a transform, a place in
// the hierarchy and a list of components.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Creates an object at the root of the active scene, or under `parent`.
  static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
  // Creates an object whose transform is a RectTransform (interface elements).
  static GameObject* CreateUI(const std::string& name, GameObject* parent = nullptr);
  // The first active object with this name in the loaded scenes (a name or a path "a/b").
  static GameObject* Find(const std::string& name);
  // Every active object with this tag.
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(const std::string& n) { name_ = n; }
  const std::string& tag() const { return tag_; }
  void setTag(const std::string& t) { tag_ = t; }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l < 0 ? 0 : (l > 31 ? 31 : l); }
  uint64_t instanceId() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform* transform() const { return transform_.get(); }
  RectTransform* rectTransform() const;
  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int i) const { return children_[i].get(); }
  // A direct child by name or a path "a/b" below this object; inactive ones included.
  GameObject* FindChild(const std::string& path) const;
  // Moves this object under `p` (nullptr: the root of its scene).
  void SetParent(GameObject* p, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  bool IsChildOf(const GameObject* ancestor) const;
  // True while the object sits in a loaded scene (not a detached template or copy under construction).
  bool live() const;
  bool destroyed() const { return destroyed_; }
  bool persistent() const { return persistent_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), &InfoOf<T>());
    return raw;
  }
  // Adds a copy-less instance of a registered type (scene loading).
  Component* AddComponent(const ComponentInfo& info);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string name);
  void Attach(std::shared_ptr<Component> c, const ComponentInfo* info);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint64_t id_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // active here and up the chain, and live
  bool destroyed_ = false;          // destruction requested
  bool persistent_ = false;
  std::unique_ptr<Transform> transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // the scene holding this object's root
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return go_ ? go_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return go_ ? go_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace engine
