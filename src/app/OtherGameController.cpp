/*
 * Walks through the app manager's pictures, one for each enable, with the position kept in the
 * preferences. OtherGameIndex carries that position from OnEnable to the click, which looks it up
 * in the separate list of links.
 */
#include "app/OtherGameController.h"

#include "app/AdManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {
const char* kLastShown = "LastShownMGIndex";
}  // namespace

void OtherGameController::OnEnable() {
  AdManager* m = AdManager::instance.get();
  if (!m || m->MgImgLinkList.empty() || m->MgImgList.empty()) {
    Close();
    return;
  }
  // With nothing saved this gives 0, the first picture. With three pictures and 2 saved it gives
  // 3, which is past the end and becomes 0.
  int position = PlayerPrefs::GetInt(kLastShown, -1) + 1;
  // A saved position from a longer list of an earlier start (or a damaged one) starts over.
  if (position < 0 || position >= static_cast<int>(m->MgImgList.size())) position = 0;
  // Saved before the picture is checked, so a missing one is passed over next time and does not
  // hold up the list.
  PlayerPrefs::SetInt(kLastShown, position);
  OtherGameIndex = position;
  const Sprite& picture = m->MgImgList[position];
  if (!picture) {
    Close();
    return;
  }
  if (Image* img = OtherGameImage.get()) img->setSprite(picture);
  Transform* t = transform();
  Tween::Kill(t);
  t->setLocalScale({0, 0, 1});
  Tween::Scale(t, Vector3{1, 1, 1}, 1).SetDelay(0.3f).SetEase(Ease::Spring);
}

void OtherGameController::MGBtnClick() {
  AdManager* m = AdManager::instance.get();
  // OnEnable bounds the index by the picture list only, so the link list needs its own check.
  if (m && OtherGameIndex >= 0 && OtherGameIndex < static_cast<int>(m->MgLinkToList.size()))
    Application::OpenURL(m->MgLinkToList[OtherGameIndex]);
  Close();
}

void OtherGameController::Close() { gameObject()->SetActive(false); }

void OtherGameController::Reflect(Fields<OtherGameController>& f) {
  f("OtherGameImage", &OtherGameController::OtherGameImage);
}
