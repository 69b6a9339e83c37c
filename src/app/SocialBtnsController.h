// The social-follow area: one network's button at a time, taking turns across openings;
// a network's button is gone for good once its page has been opened (and its coins paid).
// Saved: "ScocialBtnType" (next position to try: 0 Facebook, 1 video channel, 2 Twitter,
// 3 Instagram; a saved 4 counts as spent) and one "...Used" flag a network.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

class SocialBtnsController : public engine::Component {
 public:
  static inline engine::Ref<SocialBtnsController> instance;
  static void ResetStatics() { instance.reset(); }

  static constexpr const char* kTypeKey = "ScocialBtnType";
  static constexpr int kNetworks = 4;
  // The networks' "link opened" flags, in rotation order.
  static const char* UsedKey(int network);

  engine::Ref<engine::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  engine::Ref<engine::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
  int BtnType = 0;
  bool IsFoundPossibility = false;

  void Awake() override { instance = this; }
  void OnEnable() override { Open(); }
  void OnDestroy() override;

  void Open();
  void Close();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();

  static void Reflect(engine::Fields<SocialBtnsController>& f);
  static void Actions(engine::Actions<SocialBtnsController>& a);

 private:
  void ShowNext();
  engine::GameObject* ButtonAt(int network) const;
};
