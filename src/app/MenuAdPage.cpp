/*
 * Shows the promotion picture held by the app manager. Open checks that ads are on and schedules
 * showMenuAd, which sets the picture, switches the object on and starts the tweens; Close only
 * switches the object off.
 */
#include "app/MenuAdPage.h"

#include "app/AdManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"

using namespace engine;

void MenuAdPage::Awake() {
  // Recorded before the object goes inactive, so the page can still be found and opened later.
  instance = this;
  gameObject()->SetActive(false);
}

void MenuAdPage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void MenuAdPage::Open() {
  AdManager* m = AdManager::instance.get();
  if (!m || m->IsAdsOn == 0) return;
  Invoke("showMenuAd", m->menuOtherAdDelay, [this] { showMenuAd(); });
}

void MenuAdPage::showMenuAd() {
  SetMenuAdTexture();
  gameObject()->SetActive(true);
  if (Image* img = MenuAdImg.get()) {
    Color c = img->color();
    // The fade runs from the current alpha up to 1, so a second showing must start from 0 again.
    c.a = 0;
    img->setColor(c);
    Tween::Kill(img);
    Tween::Fade(img, 1, 1).SetUnscaled(true).SetEase(Ease::Linear);
  }
  if (GameObject* close = CloseBtn.get()) {
    Transform* t = close->transform();
    Tween::Kill(t);
    // From() takes the given scale as the start and the current one as the end, so full size must
    // be set first, after any half-done tween is killed.
    t->setLocalScale({1, 1, 1});
    // Hidden at scale 0 until it springs in.
    Tween::Scale(t, Vector3{0, 0, 1}, 0.4f).From().SetDelay(2.5f).SetEase(Ease::Spring);
  }
}

void MenuAdPage::Close() { gameObject()->SetActive(false); }

void MenuAdPage::MenuAdClick() {
  AdManager* m = AdManager::instance.get();
  if (m && !m->MenuAdLinkTo.empty()) Application::OpenURL(m->MenuAdLinkTo);
  Close();
}

void MenuAdPage::SetMenuAdTexture() {
  AdManager* m = AdManager::instance.get();
  if (Image* img = MenuAdImg.get(); img && m) img->setSprite(m->menuAdImg);
}

void MenuAdPage::Reflect(Fields<MenuAdPage>& f) {
  f("MenuAdImg", &MenuAdPage::MenuAdImg)("CloseBtn", &MenuAdPage::CloseBtn);
}
