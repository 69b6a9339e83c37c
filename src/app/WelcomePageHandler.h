// The welcome page of a first start: terms of service and privacy policy links, an accept
// button that goes on to the menu, and a button that closes the app. The app manager opens
// it once per installation (it saves "IsGotWelcomeGift" first).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class WelcomePageHandler : public engine::Component {
 public:
  static inline engine::Ref<WelcomePageHandler> instance;
  static void ResetStatics() { instance.reset(); }

  engine::Ref<engine::GameObject> PopUp;  // the panel that slides in

  // Records itself and switches its page off until it is opened.
  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Acceptbuttonclicked();
  void Closeappclicked();
  void Termsbuttonclicked();
  void Privacypolicyclicked();
  // Hides the page and hands back to the app manager's first-scene step.
  void Close();

  static void Reflect(engine::Fields<WelcomePageHandler>& f) { f("PopUp", &WelcomePageHandler::PopUp); }
  static void Actions(engine::Actions<WelcomePageHandler>& a) {
    a("Acceptbuttonclicked", &WelcomePageHandler::Acceptbuttonclicked)("Closeappclicked",
                                                                       &WelcomePageHandler::Closeappclicked)(
        "Termsbuttonclicked", &WelcomePageHandler::Termsbuttonclicked)("Privacypolicyclicked",
                                                                       &WelcomePageHandler::Privacypolicyclicked);
  }
};
