// The rate pop-up: a row of stars; four or five lead to the store page (and the rating
// coins), fewer only thank the player. Leaving it either way saves "IsRated".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Signal.h"

namespace engine {
class Text;
}

class RatePage : public engine::Component {
 public:
  static inline engine::Ref<RatePage> instance;
  // Raised when the player has rated (either button).
  using RateSuccessCheck = engine::Signal<>;
  static inline RateSuccessCheck RateSuccessCallBack;
  static void ResetStatics();

  static constexpr const char* kRatedKey = "IsRated";
  static constexpr int kStoreStars = 4;

  engine::Ref<engine::GameObject> PopUp, RateBtn, ThankYouBtn;
  std::vector<engine::Ref<engine::GameObject>> FillStars;
  engine::Ref<engine::Text> Desc;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void StarClick(int StarCount);
  void RateClick();
  void ThankYouClick();
  void Close();

  static void Reflect(engine::Fields<RatePage>& f);
  static void Actions(engine::Actions<RatePage>& a);
};
