/*
 * Opens and closes the exit confirmation from the Escape key, with open_ deciding which way the
 * next press goes. Only the ExitInNoNet object is switched, so this component has to sit outside
 * it for Update to hear the key while the pop-up is hidden.
 */
#include "app/ExitPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "rewards/PopUpMotion.h"

using namespace engine;

void ExitPopUp::Awake() {
  instance = this;
  // Starts closed whatever the scene saved, so open_ and the object agree.
  Hide();
}

void ExitPopUp::OnDestroy() {
  // A newer pop-up may have taken the static already; its entry must stay.
  if (instance.get() == this) instance.reset();
}

void ExitPopUp::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return;
  if (open_)
    Hide();
  else
    Show();
}

void ExitPopUp::Show() {
  if (GameObject* root = ExitInNoNet.get()) root->SetActive(true);
  PopUpMotion::SlideIn(PopUp.get(), 0, 1000);
  PopUpMotion::PopIn(YesBtn.get(), 0.4f);
  PopUpMotion::PopIn(NoBtn.get(), 0.5f);
  open_ = true;
}

void ExitPopUp::Hide() {
  if (GameObject* root = ExitInNoNet.get()) root->SetActive(false);
  open_ = false;
}

void ExitPopUp::YesClick() { Application::Quit(); }

void ExitPopUp::NoClick() { Hide(); }

void ExitPopUp::Reflect(Fields<ExitPopUp>& f) {
  f("ExitInNoNet", &ExitPopUp::ExitInNoNet)("PopUp", &ExitPopUp::PopUp)("YesBtn", &ExitPopUp::YesBtn)(
      "NoBtn", &ExitPopUp::NoBtn);
}

void ExitPopUp::Actions(engine::Actions<ExitPopUp>& a) {
  a("YesClick", &ExitPopUp::YesClick)("NoClick", &ExitPopUp::NoClick);
}
