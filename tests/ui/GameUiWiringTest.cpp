// The shipped game pages with their buttons wired to the game page controller: every call
// finds its action, the pause and resume buttons work when tapped, and the result pages'
// coin labels follow the wallet.
#include <gtest/gtest.h>

#include "base/StoreManager.h"
#include "engine/core/SceneCall.h"
#include "engine/ui/ButtonActions.h"
#include "game/levels/GameManager.h"
#include "ui/UiFixture.h"
#include "ui/UiHandler.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

class GameUiWiringTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    config_.screenWidth = 540;
    config_.screenHeight = 960;
    UiFixture::SetUp();
    std::string err;
    auto roots = BuildGameUi(&err);
    ASSERT_EQ(roots.size(), 1u) << err;
    root = roots[0];
    Frames(2);
    h = dynamic_cast<UiHandler*>(UIHandlerBase::Instance.get());
    ASSERT_TRUE(h) << "the game scene's controller is the game page controller";
  }
  bool Up(int page) const { return h->pages[page] && h->pages[page]->activeSelf(); }
  Button* Named(int page, const std::string& path) {
    GameObject* go = h->pages[page]->FindChild(path);
    return go ? go->GetComponent<Button>() : nullptr;
  }
  // A tap in the middle of the button, through the input and the interface's hit test.
  void Tap(Button* b) {
    Vector3 c[4];
    b->gameObject()->rectTransform()->GetWorldCorners(c);
    TapPixel({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    Frames(3);  // press, release and click, then a page change's first frame
  }
  GameObject* root = nullptr;
  UiHandler* h = nullptr;
};

TEST_F(GameUiWiringTest, EveryButtonCallFindsItsActionOnTheController) {
  // The fish collection and the key chest run their own buttons; every other call goes to
  // the page controller.
  GameObject* own[] = {h->pages[GamePages::kFishSelectionPage].get(), h->pages[8].get()};
  std::vector<ButtonActions*> all;
  root->GetComponentsInChildren(all, true);
  int toController = 0;
  for (ButtonActions* b : all)
    for (const SceneCall& call : b->onClick) {
      Component* c = nullptr;
      const ActionDesc* a = nullptr;
      ASSERT_TRUE(call.Resolve(&c, &a)) << b->name() << " -> " << call.method;
      if (c == h) {
        ++toController;
        continue;
      }
      bool pageOwn = c->gameObject() == own[0] || c->gameObject() == own[1];
      EXPECT_TRUE(pageOwn) << b->name() << " -> " << call.method;
      bool underIt = false;
      for (GameObject* g = b->gameObject(); g; g = g->parent()) underIt = underIt || g == c->gameObject();
      EXPECT_TRUE(underIt) << b->name() << " calls into another page";
    }
  EXPECT_GE(toController, 15);
}

TEST_F(GameUiWiringTest, PauseAndResumeButtonsStopAndRestartTheClock) {
  Advance(1);  // the HUD has settled
  Button* pause = Named(0, "PauseButton");
  ASSERT_TRUE(pause);
  ASSERT_TRUE(pause->interactable());
  Tap(pause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(GameManager::isPause);
  ASSERT_TRUE(Up(4));
  EXPECT_FALSE(Up(0));
  Advance(2);
  Button* resume = Named(4, "Panel/PanelFace/ResumeButton");
  ASSERT_TRUE(resume);
  EXPECT_TRUE(resume->interactable());
  Tap(resume);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(GameManager::isPause);
  Advance(1.5);
  EXPECT_TRUE(Up(0));
  EXPECT_FALSE(Up(4));
  EXPECT_TRUE(pause->interactable());
}

TEST_F(GameUiWiringTest, TheResultPagesCoinLabelsFollowTheWallet) {
  StoreManager::AddCoins(1500, false);
  h->StartCoroutine(h->ShowPageFun(GamePages::kCompletePage, 0));
  Frames(2);
  Text* label = h->pages[GamePages::kCompletePage]->FindChild("LcCoinCounter/LcCounterText")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "1500");
  StoreManager::AddCoins(250, false);
  EXPECT_EQ(label->text(), "1750");
  h->StartCoroutine(h->ShowPageFun(GamePages::kFailedPage, 0));
  Frames(2);
  EXPECT_EQ(h->pages[GamePages::kFailedPage]->FindChild("LfCoinCounter/LfCounterText")->GetComponent<Text>()->text(),
            "1750");
}

}  // namespace
