// The desktop ad on screen owns the pointer: buttons beneath it do not hear a press, its
// close button works only once the ad may be closed, and it is drawn over everything.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AdOverlayView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using AdOverlayViewTest = testing_support::EngineFixture;

TEST_F(AdOverlayViewTest, AnAdOnScreenTakesThePointerUntilItIsClosed) {
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* b = GameObject::CreateUI("Button", canvas);
  b->rectTransform()->anchorMin = {0, 0};
  b->rectTransform()->anchorMax = {1, 1};
  b->rectTransform()->sizeDelta = {0, 0};
  b->AddComponent<Image>();
  int clicks = 0;
  b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  PlatformSandbox& sb = eng().platform().sandbox();
  SandboxAdSettings& st = sb.adSettings(AdNetworkId::A, AdKind::RewardedVideo);
  st.loadSeconds = 0.1f;
  st.adSeconds = 5;
  st.closableAfter = 2;
  AdNetworkA& a = eng().platform().adNetworkA();
  a.Initialize("app");
  a.rewardedVideo().Load("unit");
  Advance(0.3);
  ASSERT_TRUE(a.rewardedVideo().IsLoaded());
  a.rewardedVideo().Show();
  Advance(0.1);
  AdOverlay& ad = eng().platform().adOverlay();
  ASSERT_TRUE(ad.showing());

  TapPixel({360, 640});  // on the button, under the ad
  Frames(2);
  EXPECT_EQ(clicks, 0);
  Rect close = AdOverlayView::CloseButtonRect(720, 1280);
  Vector2 x{close.x + close.width / 2, close.y + close.height / 2};
  TapPixel(x);  // too early: the ad cannot be closed yet
  Frames(2);
  EXPECT_TRUE(ad.showing());
  Color dim = eng().renderer().ReadPixel(360, 100);
  EXPECT_LT(dim.r + dim.g + dim.b, 0.5f);  // the ad covers the screen
  Advance(2.0);
  TapPixel(x);
  Frames(2);
  EXPECT_FALSE(ad.showing());
  TapPixel({360, 640});
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
