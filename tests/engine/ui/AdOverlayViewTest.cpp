// The desktop ad on screen owns the pointer: buttons beneath it do not hear a press, its
// close button works only once the ad may be closed, and it is drawn over everything. A
// banner along the bottom makes room: the interface moves above it.
#include <gtest/gtest.h>

#include <algorithm>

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

TEST_F(AdOverlayViewTest, ABannerAlongTheBottomCoversNoButton) {
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* b = GameObject::CreateUI("BottomButton", canvas);
  b->rectTransform()->anchorMin = b->rectTransform()->anchorMax = {0.5f, 0};
  b->rectTransform()->pivot = {0.5f, 0};
  b->rectTransform()->sizeDelta = {300, 60};
  b->rectTransform()->setAnchoredPosition({0, 0});  // flush with the screen's bottom
  b->AddComponent<Image>();
  int clicks = 0;
  b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Frames(1);

  AdNetworkA& a = eng().platform().adNetworkA();
  auto banner = a.CreateBanner("unit", BannerPosition::Bottom);
  banner->Load();
  Advance(1);
  ASSERT_EQ(eng().platform().sandbox().banners().size(), 1u);
  const int h = eng().renderer().height();
  const float strip = AdOverlayView::BannerHeight(h);
  Vector2 corners[4];
  ASSERT_TRUE(b->GetComponent<Image>()->GetScreenCorners(corners));
  for (Vector2 c : corners) EXPECT_GE(c.y, strip - 0.5f) << "the button reaches into the banner";
  TapPixel({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  Frames(2);
  EXPECT_EQ(clicks, 1) << "the moved button answers where it is drawn";

  banner->Hide();
  Frames(1);
  ASSERT_TRUE(b->GetComponent<Image>()->GetScreenCorners(corners));
  EXPECT_NEAR(std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y}), 0, 0.5f) << "back down";
}

}  // namespace
