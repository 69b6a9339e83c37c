// The cost of drawing one headless frame: N world sprites (some turned, some faded) under
// one camera, a line, and a UI canvas of panels, texts, a progress bar and buttons.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

GameObject* UiElement(GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::CreateUI("el", parent);
  go->rectTransform()->sizeDelta = size;
  go->rectTransform()->setAnchoredPosition(pos);
  return go;
}

void BuildScene(int sprites) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform()->setPosition({0, 0, -10});
  cam->AddComponent<Camera>()->setOrthographicSize(9.6f);
  Rng& rng = World::Current().random();
  const char* names[] = {"circle", "soft-dot", "rounded", "triangle"};
  for (int i = 0; i < sprites; ++i) {
    auto* sr = GameObject::Create("drop")->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprite::Find(names[i % 4]));
    sr->transform()->setPosition({rng.Range(-5.0f, 5.0f), rng.Range(-9.0f, 9.0f), 0});
    sr->transform()->setLocalScale({0.35f, 0.35f, 1});
    if (i % 5 == 0) sr->transform()->setLocalEulerAngles({0, 0, rng.Range(0.0f, 360.0f)});
    sr->setColor({0.3f, 0.6f, 1, i % 3 == 0 ? 0.7f : 1});
    sr->setSortingOrder(i % 3);
  }
  auto* line = GameObject::Create("pipe")->AddComponent<LineRenderer>();
  std::vector<Vector3> points;
  for (int k = 0; k < 10; ++k) points.push_back({-4.0f + k, -6.0f + (k % 2), 0});
  line->SetPositions(points);
  line->setWidth(0.4f);

  auto* canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
  GameObject* root = canvas->gameObject();
  UiElement(root, {0, 800}, {1000, 200})->AddComponent<Image>()->setSprite(Sprite::Find("rounded"));
  for (int i = 0; i < 3; ++i) {
    GameObject* b = UiElement(root, {-300.0f + 300 * i, -700}, {260, 120});
    auto* img = b->AddComponent<Image>();
    img->setSprite(Sprite::Find("rounded"));
    img->setType(Image::Type::Sliced);
    b->AddComponent<Button>();
    auto* t = UiElement(b, {0, 0}, {240, 100})->AddComponent<Text>();
    t->setText(i == 0 ? "Retry" : i == 1 ? "Menu" : "Next");
  }
  auto* bar = UiElement(root, {0, 600}, {800, 40})->AddComponent<Image>();
  bar->setType(Image::Type::Filled);
  bar->setFillMethod(Image::FillMethod::Horizontal);
  bar->setFillAmount(0.6f);
  auto* ring = UiElement(root, {400, 800}, {150, 150})->AddComponent<Image>();
  ring->setSprite(Sprite::Find("circle"));
  ring->setType(Image::Type::Filled);
  ring->setFillAmount(0.4f);
  for (int i = 0; i < 4; ++i) {
    auto* t = UiElement(root, {0, 400.0f - 80 * i}, {900, 70})->AddComponent<Text>();
    t->setText("LEVEL " + std::to_string(12 + i));
  }
}

void BM_HeadlessFrameDraw(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine eng(EngineConfig{});
  BuildScene(int(state.range(0)));
  eng.RunFrames(1);
  eng.renderer().DrawFrame();  // fonts and textures made before timing
  for (auto _ : state) eng.renderer().DrawFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrameDraw)->Arg(0)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// A whole engine frame that draws every frame, against one that draws on request.
void BM_EngineFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine eng(EngineConfig{});
  BuildScene(1000);
  eng.renderer().setDrawEveryFrame(state.range(0) != 0);
  eng.RunFrames(2);
  for (auto _ : state) eng.Frame();
  state.SetLabel(state.range(0) ? "drawing every frame" : "drawing on request");
}
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
