// The full-screen cross-promotion page (the menu ad): one downloaded picture and a close
// button. Opening waits `menuOtherAdDelay` seconds, then the picture fades in over a
// second of real time (a paused game does not hold it) and the close button springs in
// 2.5 seconds later. A tap on the picture opens the promoted game's store link.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Image;
}  // namespace engine

class MenuAdPage : public engine::Component {
 public:
  static inline engine::Ref<MenuAdPage> instance;
  static void ResetStatics() { instance.reset(); }

  engine::Ref<engine::Image> MenuAdImg;  // the picture
  engine::Ref<engine::GameObject> CloseBtn;

  // Records itself and hides its object.
  void Awake() override;
  void OnDestroy() override;

  // Shows the page after the app manager's wait, when ads are on; else nothing.
  void Open();
  void showMenuAd();
  void Close();
  // The picture was tapped: open its store link and close.
  void MenuAdClick();
  // Puts the app manager's downloaded picture on the page.
  void SetMenuAdTexture();

  static void Reflect(engine::Fields<MenuAdPage>& f);
  static void Actions(engine::Actions<MenuAdPage>& a) {
    a("Close", &MenuAdPage::Close)("MenuAdClick", &MenuAdPage::MenuAdClick);
  }
};
