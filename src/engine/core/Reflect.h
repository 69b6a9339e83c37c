// Type descriptions of the fields a designer may set on a component, used to load scene
// files and to copy objects from templates. A component lists its fields like this:
//
//   static void Reflect(engine::Fields<WaterCreator>& f) {
//     f("rows", &WaterCreator::rows);
//     f("waterParticle", &WaterCreator::waterParticle);
//   }
//
// and is registered once by name: engine::ComponentRegistry::Add<WaterCreator>("WaterCreator").
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// The kind tells which group of TypeDesc's callbacks is filled. The plain values, Int to
// Quaternion, set only a kind and a name.
enum class FieldKind {
  Int,
  Float,
  Double,
  Bool,
  String,
  Vector2,
  Vector3,
  Color,
  Quaternion,
  Enum,
  ObjectRef,
  TransformRef,
  ComponentRef,
  Asset,
  List,
  Struct
};

struct TypeDesc;

struct FieldDesc {
  std::string name;
  const TypeDesc* type = nullptr;
  // The object comes in as void*, and the cast back to the listing type adjusts nothing. The
  // pointer must therefore have been made from exactly that type, not from a base at another
  // offset.
  std::function<void*(void*)> address;  // owner object -> field
};

// An asset handle type (sprite, clip, material, font) opts in by specialising this
// with `static bool Load(T& field, const std::string& name)` and
// `static std::string Name(const T& field)`.
template <class T>
struct AssetTraits;

// Optional names for an enumeration's values in scene files:
// template <> struct EnumNames<MyEnum> { static std::vector<std::pair<std::string,int>> Get(); };
template <class E>
struct EnumNames;

// One shared description per C++ type. Its callbacks take the address of the field itself, as
// FieldDesc::address yields it, and those that do not belong to the kind stay empty, so check kind
// before calling one.
struct TypeDesc {
  FieldKind kind = FieldKind::Int;
  std::string name;  // for error messages
  // Enum
  std::function<int(const void*)> getInt;
  std::function<void(void*, int)> setInt;
  std::vector<std::pair<std::string, int>> enumNames;
  // References: target object of the field, and re-aiming at another object.
  std::function<GameObject*(const void*)> refTarget;
  // ComponentRef: index of the referenced component among its object's components.
  std::function<int(const void*)> refComponentIndex;
  // Aims the reference at `obj` (component `index` of it for component references; when
  // index < 0 the first component of the right type). Returns false when impossible.
  std::function<bool(void*, GameObject* obj, int index)> retarget;
  std::type_index componentType = typeid(void);
  // Asset
  std::function<bool(void*, const std::string&)> assetLoad;
  std::function<std::string(const void*)> assetName;
  // List
  const TypeDesc* element = nullptr;
  std::function<size_t(const void*)> listSize;
  std::function<void(void*, size_t)> listResize;
  std::function<void*(void*, size_t)> listAt;
  // Struct
  std::vector<FieldDesc> fields;
};

template <class T>
const TypeDesc* TypeOf();

template <class S>
class Fields {
 public:
  explicit Fields(std::vector<FieldDesc>& out) : out_(out) {}
  template <class M>
  Fields& operator()(const char* name, M S::*member) {
    FieldDesc d;
    d.name = name;
    d.type = TypeOf<M>();
    d.address = [member](void* obj) -> void* { return &(static_cast<S*>(obj)->*member); };
    out_.push_back(std::move(d));
    return *this;
  }

 private:
  std::vector<FieldDesc>& out_;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Elem = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
// Holds only if Reflect accepts a Fields of T itself. A class that merely inherits a non-template
// Reflect written for its base does not match.
template <class T>
concept HasReflect = requires(Fields<T>& f) {
  T::Reflect(f);
};
template <class T>
concept HasAsset = requires(T& t, const std::string& s) {
  AssetTraits<T>::Load(t, s);
};
// EnumNames has no general definition, so the test is false for an enum without a specialisation,
// and its enumNames list stays empty.
template <class T>
concept HasEnumNames = requires {
  EnumNames<T>::Get();
};

// Helpers implemented with the object model (GameObject.cpp).
GameObject* ObjectOfComponent(const Component* c);
GameObject* ObjectOfTransform(const Transform* t);
Transform* TransformOfObject(GameObject* go);
int IndexOfComponent(const Component* c);
Component* ComponentAt(GameObject* go, int index);
Component* FirstComponentOfType(GameObject* go, std::type_index t, bool (*is)(Component*));
}  // namespace detail

template <class T>
const TypeDesc* TypeOf() {
  using namespace detail;
  // Built on the first call and kept for the program's life, so pointers to it may be stored. List
  // and struct types call TypeOf again for their parts, so a type must not contain itself, even
  // through a vector: that would re-enter this initialiser.
  static const TypeDesc desc = [] {
    TypeDesc d;
    if constexpr (std::is_same_v<T, int>) {
      d.kind = FieldKind::Int, d.name = "int";
    } else if constexpr (std::is_same_v<T, float>) {
      d.kind = FieldKind::Float, d.name = "float";
    } else if constexpr (std::is_same_v<T, double>) {
      d.kind = FieldKind::Double, d.name = "double";
    } else if constexpr (std::is_same_v<T, bool>) {
      d.kind = FieldKind::Bool, d.name = "bool";
    } else if constexpr (std::is_same_v<T, std::string>) {
      d.kind = FieldKind::String, d.name = "string";
    } else if constexpr (std::is_same_v<T, Vector2>) {
      d.kind = FieldKind::Vector2, d.name = "Vector2";
    } else if constexpr (std::is_same_v<T, Vector3>) {
      d.kind = FieldKind::Vector3, d.name = "Vector3";
    } else if constexpr (std::is_same_v<T, Color>) {
      d.kind = FieldKind::Color, d.name = "Color";
    } else if constexpr (std::is_same_v<T, Quaternion>) {
      d.kind = FieldKind::Quaternion, d.name = "Quaternion";
    } else if constexpr (std::is_enum_v<T>) {
      d.kind = FieldKind::Enum, d.name = "enum";
      d.getInt = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
      d.setInt = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
      if constexpr (HasEnumNames<T>) d.enumNames = EnumNames<T>::Get();
    } else if constexpr (IsRef<T>::value) {
      using Target = typename IsRef<T>::Target;
      if constexpr (std::is_same_v<Target, GameObject>) {
        d.kind = FieldKind::ObjectRef, d.name = "object";
        d.refTarget = [](const void* p) { return static_cast<const T*>(p)->get(); };
        // A null object clears the field and counts as success. The index has no meaning here.
        d.retarget = [](void* p, GameObject* go, int) {
          *static_cast<T*>(p) = T(go);
          return true;
        };
      } else if constexpr (std::is_base_of_v<Transform, Target>) {
        d.kind = FieldKind::TransformRef, d.name = "transform";
        d.refTarget = [](const void* p) {
          auto* t = static_cast<const T*>(p)->get();
          return t ? ObjectOfTransform(t) : nullptr;
        };
        d.retarget = [](void* p, GameObject* go, int) {
          Transform* t = go ? TransformOfObject(go) : nullptr;
          // An object without a transform is refused before the field is touched, while a null
          // object goes on and clears it.
          if (go && !t) return false;
          if constexpr (std::is_same_v<Target, Transform>) {
            *static_cast<T*>(p) = T(t);
          } else {
            auto* rt = dynamic_cast<Target*>(t);
            // A field for a derived transform, such as a Ref to RectTransform, refuses an object
            // whose transform is a plain one and keeps its old target.
            if (go && !rt) return false;
            *static_cast<T*>(p) = T(rt);
          }
          return true;
        };
      } else {
        static_assert(std::is_base_of_v<Component, Target>, "Ref field of an unknown kind");
        d.kind = FieldKind::ComponentRef, d.name = "component";
        d.componentType = typeid(Target);
        d.refTarget = [](const void* p) {
          auto* c = static_cast<const T*>(p)->get();
          return c ? ObjectOfComponent(c) : nullptr;
        };
        // Together with refTarget this pins down one component even when the object holds several
        // of the same type. An empty reference gives -1, which retarget takes as a request to
        // search by type.
        d.refComponentIndex = [](const void* p) {
          auto* c = static_cast<const T*>(p)->get();
          return c ? IndexOfComponent(c) : -1;
        };
        d.retarget = [](void* p, GameObject* go, int index) {
          if (!go) {
            *static_cast<T*>(p) = T();
            return true;
          }
          // An index picks by position, so 2 asks for ComponentAt(go, 2) whatever its type, while
          // -1 searches by type. The lambda captures nothing because the helper takes a plain
          // function pointer.
          Component* c =
              index >= 0 ? ComponentAt(go, index) : FirstComponentOfType(go, typeid(Target), [](Component* x) {
                return dynamic_cast<Target*>(x) != nullptr;
              });
          // The cast also checks the lookup by position: a component of another type, or none,
          // gives null, and the field keeps its old target.
          auto* t = dynamic_cast<Target*>(c);
          if (!t) return false;
          *static_cast<T*>(p) = T(t);
          return true;
        };
      }
    } else if constexpr (IsVector<T>::value) {
      using E = typename IsVector<T>::Elem;
      d.kind = FieldKind::List, d.name = "list";
      d.element = TypeOf<E>();
      d.listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
      d.listResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
      d.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (HasAsset<T>) {
      d.kind = FieldKind::Asset, d.name = "asset";
      d.assetLoad = [](void* p, const std::string& n) { return AssetTraits<T>::Load(*static_cast<T*>(p), n); };
      d.assetName = [](const void* p) { return AssetTraits<T>::Name(*static_cast<const T*>(p)); };
    } else if constexpr (HasReflect<T>) {
      d.kind = FieldKind::Struct, d.name = "struct";
      // Nested fields go straight into this description, in the order Reflect lists them. Their
      // addresses are relative to the struct, not to the component that holds it.
      Fields<T> f(d.fields);
      T::Reflect(f);
    } else {
      // The condition depends on T so that it fires only when a type reaches this branch; a plain
      // false could stop every build.
      static_assert(sizeof(T) == 0, "this field type cannot be set from scene files");
    }
    return d;
  }();
  return &desc;
}

// The argument a scene-wired call passes to a method that takes one.
struct ActionArg {
  int intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  std::string stringValue;
  Ref<GameObject> objectValue;
};

// A method a scene file may call by name: buttons and other scene-wired events.
struct ActionDesc {
  std::string name;
  // The component must be of the type whose Actions listed the method, since the wrapper casts it
  // without a check.
  std::function<void(Component*, const ActionArg&)> call;
};

namespace detail {
Component* FirstComponentDerived(GameObject* go, bool (*is)(Component*));
}

// Lists a component's scene-callable methods, in `static void Actions(engine::Actions<T>& a)`:
//   a("NextLevel", &UiHandler::NextLevel)("ShowPage", &UIHandlerBase::ShowPage);
// Methods take nothing or one int, float, bool, std::string, GameObject*, Transform* or
// component pointer; a pointer argument is the call's object (or its component of that type).
template <class T>
class Actions {
 public:
  explicit Actions(std::vector<ActionDesc>& out) : out_(out) {}
  // B is the class that declares the method and may be a base of T: naming an inherited method
  // through T still gives a pointer to a member of the base.
  template <class B>
  Actions& operator()(const char* name, void (B::*m)()) {
    return Add(name, [m](Component* c, const ActionArg&) { (static_cast<T*>(c)->*m)(); });
  }
  template <class B>
  Actions& operator()(const char* name, void (B::*m)(int)) {
    return Add(name, [m](Component* c, const ActionArg& a) { (static_cast<T*>(c)->*m)(a.intValue); });
  }
  template <class B>
  Actions& operator()(const char* name, void (B::*m)(float)) {
    return Add(name, [m](Component* c, const ActionArg& a) { (static_cast<T*>(c)->*m)(a.floatValue); });
  }
  template <class B>
  Actions& operator()(const char* name, void (B::*m)(bool)) {
    return Add(name, [m](Component* c, const ActionArg& a) { (static_cast<T*>(c)->*m)(a.boolValue); });
  }
  template <class B>
  Actions& operator()(const char* name, void (B::*m)(const std::string&)) {
    return Add(name, [m](Component* c, const ActionArg& a) { (static_cast<T*>(c)->*m)(a.stringValue); });
  }
  // The method receives null when the object reference is empty or the object has no transform or
  // component of type P, so it must accept null.
  template <class B, class P>
  Actions& operator()(const char* name, void (B::*m)(P*)) {
    return Add(name, [m](Component* c, const ActionArg& a) {
      GameObject* go = a.objectValue.get();
      if constexpr (std::is_same_v<P, GameObject>) {
        (static_cast<T*>(c)->*m)(go);
      } else if constexpr (std::is_base_of_v<Transform, P>) {
        (static_cast<T*>(c)->*m)(go ? dynamic_cast<P*>(detail::TransformOfObject(go)) : nullptr);
      } else {
        static_assert(std::is_base_of_v<Component, P>, "a scene-wired argument is an object, transform or component");
        P* p = go ? static_cast<P*>(
                        detail::FirstComponentDerived(go, [](Component* x) { return dynamic_cast<P*>(x) != nullptr; }))
                  : nullptr;
        (static_cast<T*>(c)->*m)(p);
      }
    });
  }

 private:
  Actions& Add(const char* name, std::function<void(Component*, const ActionArg&)> fn) {
    out_.push_back({name, std::move(fn)});
    return *this;
  }
  std::vector<ActionDesc>& out_;
};

// One bit per hook, so a whole set fits in one 16-bit number: Start and Update together are 4 + 16
// = 20.
enum Hook : uint16_t {
  kHookAwake = 1 << 0,
  kHookOnEnable = 1 << 1,
  kHookStart = 1 << 2,
  kHookFixedUpdate = 1 << 3,
  kHookUpdate = 1 << 4,
  kHookLateUpdate = 1 << 5,
  kHookOnDisable = 1 << 6,
  kHookOnDestroy = 1 << 7,
};

struct ComponentInfo {
  std::string name;
  std::type_index type = typeid(void);
  uint16_t hooks = 0;
  std::function<std::shared_ptr<Component>()> create;  // empty if not default-constructible
  // Empty when the type cannot be copied. Copies go through the copy constructor, so members that
  // must start fresh in a copy are wrapped in Transient.
  std::function<std::shared_ptr<Component>(const Component&)> clone;
  std::vector<FieldDesc> fields;
  std::vector<ActionDesc> actions;
  bool HasHook(Hook h) const { return (hooks & h) != 0; }
  // Names are compared exactly, and the first entry wins when a name is listed twice. The result
  // points into actions and stays valid as long as that list is not changed.
  const ActionDesc* FindAction(const std::string& n) const {
    for (auto& a : actions)
      if (a.name == n) return &a;
    return nullptr;
  }
};

namespace detail {
// Finds overrides at compile time: the pointer to a hook that T does not override has the type of
// Component's own, while an override in T or in a class between them changes that type. A hook
// must be accessible and not overloaded in T, or taking its address fails to compile.
template <class T>
uint16_t HooksOf() {
  uint16_t h = 0;
  if (!std::is_same_v<decltype(&T::Awake), decltype(&Component::Awake)>) h |= kHookAwake;
  if (!std::is_same_v<decltype(&T::OnEnable), decltype(&Component::OnEnable)>) h |= kHookOnEnable;
  if (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) h |= kHookStart;
  if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) h |= kHookFixedUpdate;
  if (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) h |= kHookUpdate;
  if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) h |= kHookLateUpdate;
  if (!std::is_same_v<decltype(&T::OnDisable), decltype(&Component::OnDisable)>) h |= kHookOnDisable;
  if (!std::is_same_v<decltype(&T::OnDestroy), decltype(&Component::OnDestroy)>) h |= kHookOnDestroy;
  return h;
}
}  // namespace detail

// Type information for component type T, built on first use.
template <class T>
ComponentInfo& InfoOf() {
  static ComponentInfo info = [] {
    ComponentInfo i;
    i.type = typeid(T);
    // This text differs between compilers and serves only until Add sets the registered name.
    i.name = typeid(T).name();
    i.hooks = detail::HooksOf<T>();
    if constexpr (std::is_default_constructible_v<T>) i.create = [] { return std::make_shared<T>(); };
    // The argument must really be a T: an object of a further derived type would be cut down to
    // its T part.
    if constexpr (std::is_copy_constructible_v<T>)
      i.clone = [](const Component& c) { return std::make_shared<T>(static_cast<const T&>(c)); };
    if constexpr (detail::HasReflect<T>) {
      Fields<T> f(i.fields);
      T::Reflect(f);
    }
    if constexpr (requires(Actions<T> & a) { T::Actions(a); }) {
      Actions<T> a(i.actions);
      T::Actions(a);
    }
    return i;
  }();
  return info;
}

// Component types by the names scene files use.
class ComponentRegistry {
 public:
  template <class T>
  static void Add(const std::string& name) {
    // The map stores a pointer to the type's one static record. A second name for the same type
    // therefore adds an entry but renames the shared record, and a name used twice goes to the
    // latest type.
    ComponentInfo& i = InfoOf<T>();
    i.name = name;
    Map()[name] = &i;
  }
  static const ComponentInfo* Find(const std::string& name) {
    auto it = Map().find(name);
    return it == Map().end() ? nullptr : it->second;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> n;
    for (auto& [k, v] : Map()) n.push_back(k);
    return n;
  }

 private:
  static std::map<std::string, ComponentInfo*>& Map() {
    // A function-local static exists from the first call on, so types may register from static
    // initialisers in any file, whatever their order.
    static std::map<std::string, ComponentInfo*> m;
    return m;
  }
};

// A member that is never copied from a template: copies start with a default value.
template <class T>
struct Transient {
  T value{};
  Transient() = default;
  // Copying ignores the source and leaves the default value. No move constructor is declared, so
  // moves also come here and drop the value.
  Transient(const Transient&) {}
  // Keeps the target's own value; assigning a plain T, as below, is what changes it.
  Transient& operator=(const Transient&) { return *this; }
  Transient& operator=(T v) {
    value = std::move(v);
    return *this;
  }
  T* operator->() { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
};

}  // namespace engine
