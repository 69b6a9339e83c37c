// Animator: named boolean parameters and triggers that game code sets and that the
// components drawing an object's look (its states) read.
//
// A trigger stays set until a reader consumes it or it is reset. Readers either poll
// version(), which changes with every change of a parameter or trigger (and of the enabled
// flag), or add a listener owned by a component; a listener ends with its owner.
// Parameters and triggers can be set while the animator is disabled or its object is off.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

struct AnimatorBool {
  std::string name;
  bool value = false;
  static void Reflect(Fields<AnimatorBool>& f) {
    f("name", &AnimatorBool::name);
    f("value", &AnimatorBool::value);
  }
};

class Animator : public Component {
 public:
  // Designer-set starting values; a name not listed starts false.
  std::vector<AnimatorBool> parameters;

  static void Reflect(Fields<Animator>& f) { f("parameters", &Animator::parameters); }

  Animator() = default;
  // Copies carry the designer's starting values only.
  Animator(const Animator& o) : Component(o), parameters(o.parameters) {}

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  // True once for a set trigger, which is cleared.
  bool ConsumeTrigger(const std::string& name);

  uint64_t version() const { return version_; }
  // `fn` gets the name of the parameter or trigger that changed ("" for the enabled flag).
  // It ends with `owner` (nullptr: only RemoveListener ends it). Returns an id for RemoveListener.
  int AddListener(Component* owner, std::function<void(const std::string&)> fn);
  void RemoveListener(int id);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed(const std::string& name);

  struct Listener {
    int id;
    bool owned;
    std::weak_ptr<Component> owner;
    std::function<void(const std::string&)> fn;
  };
  std::map<std::string, bool> bools_;  // values set at run time
  std::set<std::string> triggers_;
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
  int notifying_ = 0;
  uint64_t version_ = 0;
};

}  // namespace engine
