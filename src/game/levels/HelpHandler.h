// One-time tutorial hints in six chosen levels; a hint goes for good at the first pin used.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class HelpHandler : public engine::Component {
 public:
  static inline engine::Ref<HelpHandler> Instance;
  static void ResetStatics() { Instance.reset(); }

  // The hint overlays of levels 1, 2, 3, 5, 11 and 21, in that order.
  std::vector<engine::Ref<engine::GameObject>> helps;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.get() == this) Instance.reset();
  }
  void ShowHelps();
  void FinishHelp();
  // The hint index for a level, or -1.
  static int HintForLevel(int level);
  // The saved flag of a hint that has been seen: "help1" for hint 0.
  static std::string SeenKey(int hint) { return "help" + std::to_string(hint + 1); }

  static void Reflect(engine::Fields<HelpHandler>& f) { f("helps", &HelpHandler::helps); }
};
