// Pieces the page tests share: a game scene by name, a canvas with the page controller, pages
// with or without their animation, the ad reports the app manager hears, and the game scene's
// shipped interface file; the sound player comes from the sound fixture.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sound/SoundFixture.h"
#include "sound/SoundManager.h"
#include "support/GameFixture.h"
#include "ui/UIBase.h"
#include "ui/UIHandlerBase.h"

namespace ui_testing {

class UiFixture : public sound_testing::SoundFixture {
 protected:
  void TearDown() override {
    engine::Log::SetSink(nullptr);
    engine::Log::SetDebugEnabled(false);
    engine::Log::SetDebugForced(false);
    SoundFixture::TearDown();
  }

  // An empty scene of this name becomes the active scene.
  void EnterScene(const std::string& name) {
    LoadSceneNow(name, [] {});
  }

  // The game scene's interface file, built in the game scene under a camera, as the game
  // scene includes it. Empty, with `err` set, when it does not load.
  std::vector<engine::GameObject*> BuildGameUi(std::string* err) {
    EnterScene("MainGame_New");
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    const std::string path = "pages/game_ui.json";
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
      *err = "no " + path;
      return {};
    }
    return engine::scene::BuildFromJson(*text, path, nullptr, err);
  }

  engine::GameObject* MakeCanvas() {
    engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
    go->AddComponent<engine::Canvas>();
    return go;
  }

  // A controller with `n` switched-off pages; pages listed in `animated` carry a UIBase.
  UIHandlerBase* MakeController(int n, std::vector<int> animated = {}) {
    engine::GameObject* root = MakeCanvas();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* p = engine::GameObject::CreateUI("page" + std::to_string(i), root);
      p->SetActive(false);
      for (int a : animated)
        if (a == i) p->AddComponent<UIBase>();
      pageObjects.push_back(p);
    }
    auto* h = root->AddComponent<UIHandlerBase>();
    for (auto* p : pageObjects) h->pages.push_back(p);
    return h;
  }

  // An element with an image and a text child under `parent`.
  engine::Transform* Element(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->AddComponent<engine::Image>();
    engine::GameObject::CreateUI(name + "-label", go)->AddComponent<engine::Text>()->setText(name);
    return go->transform();
  }

  engine::Text* MakeText(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Text>();
  }

  // The persistent app manager, and the page reports it hears ("LCPage 3 61": page, level, score).
  AdManager* MakeAppManager() {
    // Forced: the app manager switches the game's own log output by configuration.
    engine::Log::SetDebugForced(true);
    engine::Log::SetSink([this](engine::Log::Level, std::string_view line) {
      const std::string prefix = "page report ";
      if (line.substr(0, prefix.size()) == prefix) reports.emplace_back(line.substr(prefix.size()));
    });
    AdManager* am = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    am->IsMenuLoaded = true;  // past start-up: it loads no menu of its own
    return am;
  }
  static std::string Report(AdManager::PageType t, int level, int score) {
    return std::to_string(static_cast<int>(t)) + " level " + std::to_string(level) + " score " + std::to_string(score);
  }

  std::vector<engine::GameObject*> pageObjects;
  std::vector<std::string> reports;
};

}  // namespace ui_testing
