// One-time tutorial hints in chosen levels; a hint goes for good at the first pin used.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class HelpHandler : public engine::Component {
 public:
  static inline engine::Ref<HelpHandler> Instance;
  static void ResetStatics() { Instance.reset(); }

  // The hint overlays, one for each entry of hintLevels, in that order.
  std::vector<engine::Ref<engine::GameObject>> helps;
  // The level each hint belongs to. The first six are the original tutorial's; later
  // levels add theirs behind, so that each hint keeps its saved "help" + (index + 1) key.
  std::vector<int> hintLevels{1, 2, 3, 5, 11, 21};

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance.get() == this) Instance.reset();
  }
  void ShowHelps();
  void FinishHelp();
  // The hint index for a level, or -1.
  int HintForLevel(int level) const;
  // The saved flag of a hint that has been seen: "help1" for hint 0.
  static std::string SeenKey(int hint) { return "help" + std::to_string(hint + 1); }

  static void Reflect(engine::Fields<HelpHandler>& f) {
    f("helps", &HelpHandler::helps)("hintLevels", &HelpHandler::hintLevels);
  }
};
