// Draws the game scene's pages headless and writes a PNG: by default the level-complete
// page at the end of a won level, with its score, coins and progress in place.
//
//   pagesnap --out out_complete.png
//   pagesnap --page failed --out out_failed.png
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "base/GameEnums.h"
#include "base/StoreManager.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/Resources.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelSelectionHandler.h"
#include "game/levels/Timer.h"
#include "registry/GameRegistry.h"
#include "ui/UIHandlerBase.h"
#include "ui/UiHandler.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// Copies the wallet total into the coin label of both result pages. A label whose object or Text
// can't be found is skipped, so it works with whatever the layout holds. It serves as a listener
// for coin changes and is also called directly, the last time just before the picture.
void SetCounters() {
  for (const char* n : {"LcCounterText", "LfCounterText"})
    if (GameObject* go = GameObject::Find(n))
      if (Text* t = go->GetComponent<Text>()) t->setText(std::to_string(StoreManager::GetCoins()));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Headless screenshots of the game pages"};
  std::string out = "out_complete.png", page = "complete";
  int width = 1080, height = 1920, level = 12, stars = 3;
  // Added to the last wait of the chosen page only. With 0, a complete page is captured after 1.5
  // + 0.5 + 1.2 + 2.5 + 8 = 13.7 seconds of running, plus the two start-up frames.
  double extra = 0;
  bool resultButtons = false;
  app.add_option("--out", out, "PNG file to write");
  app.add_option("--page", page,
                 "complete, failed, hud, pause, celebration, fish, unlocked, chest, or a notice: comingsoon, "
                 "skipped, help")
      ->check(CLI::IsMember({"complete", "failed", "hud", "pause", "celebration", "fish", "unlocked", "chest",
                             "comingsoon", "skipped", "help"}));
  app.add_option("--width", width, "screen width in pixels");
  app.add_option("--height", height, "screen height in pixels");
  app.add_option("--level", level, "level number shown");
  app.add_option("--stars", stars, "stars earned (0..3)");
  app.add_option("--extra", extra, "seconds to run before the picture");
  app.add_flag("--boss-chest", resultButtons, "complete page: show the boss-level and chest buttons");
  // Returns from main by itself on bad arguments or --help, before an engine exists. An unknown
  // page name ends here too, so the final else below is reached only by complete and celebration.
  CLI11_PARSE(app, argc, argv);

  EngineConfig cfg;
  cfg.headless = true;
  cfg.screenWidth = width;
  cfg.screenHeight = height;
  Engine eng(cfg);
  RegisterGameComponents();
  ResetGameStatics();
  auto& sm = eng.world().scenes();
  // The scene itself holds nothing but a camera with a sky-blue background. The pages are built
  // from JSON once it has been loaded.
  int index = sm.AddScene(UIHandlerBase::GameSceneName, [] {
    return MakeFunctionJob([] {
      Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
      cam->setBackgroundColor(Color::FromBytes(64, 156, 214));
    });
  });
  std::string err;
  if (!sm.LoadNow(index, &err)) {
    std::fprintf(stderr, "scene: %s\n", err.c_str());
    return 1;
  }
  std::optional<std::string> layout = Resources::LoadText("pages/game_ui.json");
  if (!layout || scene::BuildFromJson(*layout, "pages/game_ui.json", nullptr, &err).empty()) {
    std::fprintf(stderr, "pages: %s\n", err.c_str());
    return 1;
  }
  StoreManager::coinsUpdatedEvent.Add(SetCounters);
  StoreManager::AddCoins(1250, false);
  // Two frames pass between building the layout and reading the handler's Instance, which
  // everything below goes through.
  eng.RunFrames(2);
  UIHandlerBase* h = UIHandlerBase::Instance.get();

  // A level starts, as the level controller does it.
  BaseGame::LevelSelectionHandler::currentLevel = level;
  for (auto* t : {h->levelTxt.get(), h->lcLevelNumTxt.get()})
    if (t) t->setText("LEVEL " + std::to_string(level));
  PlayerPrefs::SetInt(GameEnums::keysCollected, 1);
  h->HideStars();
  h->ShowStoredKeys();
  h->FadeInGame();
  h->ShowFishBtn(true);
  SetCounters();
  eng.RunFor(1.5);
  if (page == "hud") {
    // This page shows two stars at most: --stars 3 still lights only indices 0 and 1.
    for (int i = 0; i < stars && i < 2; ++i) h->ShowStar(i);
    h->ShowScoreIngame("");
    eng.RunFor(1 + extra);
  } else if (page == "fish") {
    // Two fish reached by play, one of them bought.
    PlayerPrefs::SetInt(GameEnums::fishesAvailable, 2);
    PrefsX::SetBoolArray(GameEnums::charactersBought, {true, true, false, false, false, false, false, false, false});
    h->ShowFishSelection();
    eng.RunFor(1.5 + extra);
  } else if (page == "unlocked") {
    PlayerPrefs::SetInt(GameEnums::fishesAvailable, 1);
    h->ShowFishUnlock(true);
    eng.RunFor(1.5 + extra);
  } else if (page == "chest") {
    // Replaces the single key stored during the common setup, before the page opens.
    PlayerPrefs::SetInt(GameEnums::keysCollected, 3);
    h->ShowPage(8);
    eng.RunFor(1.5 + extra);
  } else if (page == "comingsoon" || page == "skipped" || page == "help") {
    h->PauseGame();
    eng.RunFor(1.5);
    // The conditional operator evaluates only the chosen branch, so the cast to UiHandler, needed
    // to reach helpPanel, happens for the help page alone.
    const auto& notice = page == "comingsoon" ? h->comingSoonPopup
                         : page == "skipped"  ? h->lvlSkippedInfo
                                              : dynamic_cast<UiHandler*>(h)->helpPanel;
    if (GameObject* g = notice.get()) g->SetActive(true);
    eng.RunFor(0.1 + extra);
  } else if (page == "pause") {
    h->PauseGame();
    eng.RunFor(1.5 + extra);
  } else if (page == "failed") {
    // Score and time are set before the coroutine starts, so they are in place when the page runs.
    GameManager::Score = 0;
    BaseGame::Timer::timeSpend = 27;
    h->StartCoroutine(h->ShowRetryPage(0.3f));
    eng.RunFor(4 + extra);
  } else {
    // Won: stars shown during play, then the result sequence.
    for (int i = 0; i < stars; ++i) h->ShowStar(i);
    UIHandlerBase::starsCollected = stars;
    GameManager::completesCount = 4;
    GameManager::completesForChest = 3;
    BaseGame::Timer::timeSpend = 34.4f;
    eng.RunFor(0.5);
    h->FadeOutGame();
    eng.RunFor(1.2);
    h->StartCoroutine(h->ShowPageFun(7, 0));
    // Both results open page 7 first. Celebration stops there for its picture, while complete lets
    // it run for 2.5 seconds and then goes on to page 2.
    if (page == "celebration") {
      eng.RunFor(1.2 + extra);
    } else {
      eng.RunFor(2.5);
      // The score is 50 plus a random part cut to a whole number, set before the score coroutine
      // starts.
      GameManager::Score = 50 + static_cast<int>(eng.world().random().Range(0, 50));
      h->StartCoroutine(h->ShowPageFun(2, 0));
      h->StartCoroutine(h->ShowScores());
      h->ShowResultButtons(resultButtons, resultButtons);
      // Long enough for page 2 and the score coroutine, started together, to play on before the
      // capture.
      eng.RunFor(8 + extra);
    }
  }
  SetCounters();  // the pages' own coin labels arrive with the UI animation components
  if (!eng.renderer().SaveScreenshot(out)) return 1;
  std::printf("%s: %s page, score %d, coins %d, wallet %d\n", out.c_str(), page.c_str(), GameManager::Score,
              GameManager::coinsCollected, StoreManager::GetCoins());
  return 0;
}
