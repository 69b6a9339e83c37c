// The share pop-up: sharing hands the link to the phone's share plug-in, then pays the
// sharing coins. On the desktop the plug-in is missing, so the share fails before any coins
// are paid and the player is told so.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

class SharePage : public engine::Component {
 public:
  static inline engine::Ref<SharePage> instance;
  static void ResetStatics() { instance.reset(); }

  static constexpr const char* kSharedKey = "IsFBShared";

  engine::Ref<engine::GameObject> PopUp, CloseBtn;
  engine::Ref<engine::Text> Desc;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void ShareClick();
  void Close();

  static void Reflect(engine::Fields<SharePage>& f);
  static void Actions(engine::Actions<SharePage>& a);
};
