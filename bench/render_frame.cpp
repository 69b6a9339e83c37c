// The cost of drawing one headless frame: N world sprites (some turned, some faded) under
// one camera, a line, and a UI canvas of panels, texts, a progress bar and buttons. Then
// the liquid surfaces: N drops piled in containers and falling between them, drawn as two
// liquids, each drop as a sprite, or not at all, in the headless picture and in a window.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/LiquidSurface.h"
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

// Drops as a level leaves them: two thirds water in three containers, one third lava in
// a fourth, packed 0.3 apart, and one in ten of each falling loose. Returns the drops.
std::vector<GameObject*> BuildDrops(int drops) {
  std::vector<GameObject*> out;
  Rng& rng = World::Current().random();
  const Vector2 piles[] = {{-4.5f, 7}, {0.5f, 4}, {-4, -2}, {0.8f, -5}};
  int placed[4] = {0, 0, 0, 0};
  for (int i = 0; i < drops; ++i) {
    GameObject* go = GameObject::Create("drop");
    const bool lava = i % 3 == 2;
    go->AddComponent<LiquidDrop>()->setLiquid(lava ? "lava" : "water");
    Vector3 at;
    if (i % 10 != 9) {
      const int pile = lava ? 3 : i % 3, k = placed[pile]++, perRow = 13;
      at = {piles[pile].x + (k % perRow) * 0.3f + rng.Range(-0.04f, 0.04f),
            piles[pile].y - (k / perRow) * 0.3f + rng.Range(-0.04f, 0.04f), 0};
    } else {
      at = {rng.Range(-5.0f, 5.0f), rng.Range(-9.0f, 9.0f), 0};
    }
    go->transform()->setPosition(at);
    out.push_back(go);
  }
  return out;
}

void BuildLiquids() {
  LiquidStyle water;
  water.radius = 0.45f, water.threshold = 0.55f;
  auto* w = GameObject::Create("water")->AddComponent<LiquidRenderer>();
  w->setLiquid("water");
  w->setStyle(water);
  LiquidStyle lava = water;
  lava.threshold = 0.5f;
  lava.glowColor = {1, 0.5f, 0.1f, 0.55f};
  lava.flowColor = {1, 0.78f, 0.25f, 0.6f};
  lava.flowSpeed = 1;
  auto* l = GameObject::Create("lava")->AddComponent<LiquidRenderer>();
  l->setLiquid("lava");
  l->setStyle(lava);
}

enum DropLook { kSurfaces = 0, kSprites = 1, kUndrawn = 2 };

std::vector<GameObject*> BuildLiquidScene(int drops, int look) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform()->setPosition({0, 0, -10});
  cam->AddComponent<Camera>()->setOrthographicSize(9.6f);
  std::vector<GameObject*> all = BuildDrops(drops);
  if (look == kSurfaces) BuildLiquids();
  if (look == kSprites)
    for (GameObject* go : all) {
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->setSprite(Sprite::Find("soft-dot"));
      go->transform()->setLocalScale({0.5f, 0.5f, 1});
    }
  return all;
}

const char* LookName(int look) {
  return look == kSurfaces ? "liquid surfaces" : look == kSprites ? "a sprite per drop" : "drops undrawn";
}

// Every drop a hair to the side and back each frame, as drops move while they flow; resting
// drops (sleeping bodies) stand still and their surface is drawn again as it was.
void Nudge(const std::vector<GameObject*>& drops, bool moving, int frame) {
  if (!moving) return;
  const float dx = frame % 2 ? 0.01f : -0.01f;
  for (GameObject* go : drops) {
    Vector3 p = go->transform()->position();
    go->transform()->setPosition({p.x + dx, p.y, p.z});
  }
}

const char* Motion(int moving) { return moving ? "moving" : "resting"; }

// PINFALL_BENCH_FRAMES=N: the liquid cases draw exactly N frames after their set-up and report
// no time, for counting instructions under callgrind, where timing decides nothing. Two runs
// with different N, subtracted, give one frame's count without the set-up (the GL driver's
// own threads included, with --separate-threads=yes).
template <typename DrawOne>
bool DrawCountedFrames(benchmark::State& state, DrawOne&& draw) {
  const char* n = std::getenv("PINFALL_BENCH_FRAMES");
  if (!n) return false;
  for (int i = 0, frames = std::atoi(n); i < frames; ++i) draw();
  state.SkipWithError("frames counted, not timed (PINFALL_BENCH_FRAMES)");
  for (auto _ : state) {
  }
  return true;
}

// The headless picture, drawn on request (a screenshot, a test reading pixels).
void BM_LiquidHeadless(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine eng(EngineConfig{});
  std::vector<GameObject*> drops = BuildLiquidScene(int(state.range(0)), int(state.range(1)));
  eng.RunFrames(1);
  eng.renderer().DrawFrame();
  int frame = 0;
  auto drawOne = [&] {
    Nudge(drops, state.range(2) != 0, ++frame);
    eng.renderer().DrawFrame();
  };
  if (DrawCountedFrames(state, drawOne)) return;
  for (auto _ : state) drawOne();
  state.SetLabel(std::string(LookName(int(state.range(1)))) + ", " + Motion(int(state.range(2))));
}
BENCHMARK(BM_LiquidHeadless)
    ->ArgsProduct({{100, 400, 1000}, {kSurfaces, kSprites, kUndrawn}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// The window: a frame drawn and shown, in wall-clock time (the GL driver may draw on threads
// of its own). Needs a display (xvfb-run); SDL_RENDER_DRIVER=software picks SDL's own
// renderer. The frame with the drops undrawn is the cost of showing a frame, to subtract.
void BM_LiquidWindow(benchmark::State& state) {
  // Frames as fast as they draw, not at the display's pace.
  setenv("SDL_RENDER_VSYNC", "0", 0);
  EngineConfig cfg;
  cfg.headless = false;
  Engine eng(cfg);
  if (eng.renderer().headless()) {
    state.SkipWithError("no window here; run under xvfb-run");
    return;
  }
  std::vector<GameObject*> drops = BuildLiquidScene(int(state.range(0)), int(state.range(1)));
  eng.RunFrames(1);
  int frame = 0;
  auto drawOne = [&] {
    Nudge(drops, state.range(2) != 0, ++frame);
    eng.renderer().Render();
  };
  if (DrawCountedFrames(state, drawOne)) return;
  for (auto _ : state) drawOne();
  std::string backend = SDL_GetCurrentVideoDriver();
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* win = SDL_GetWindowFromID(id))
      if (SDL_Renderer* r = SDL_GetRenderer(win); r && std::string(SDL_GetWindowTitle(win)) == "Pinfall") {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0) backend += std::string(" ") + info.name;
      }
  state.SetLabel(std::string(LookName(int(state.range(1)))) + ", " + Motion(int(state.range(2))) + ", " + backend);
}
BENCHMARK(BM_LiquidWindow)
    ->ArgsProduct({{100, 400, 1000}, {kSurfaces, kSprites, kUndrawn}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The backend-free part of a surface: the field from the drops and its shading.
void BM_LiquidSurfaceShade(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine eng(EngineConfig{});
  std::vector<GameObject*> drops = BuildDrops(int(state.range(0)));
  LiquidStyle style;
  style.radius = 0.45f, style.threshold = 0.55f;
  LiquidSurface surface;
  const float ppu = 1280 / 19.2f;
  for (auto _ : state) {
    surface.Begin(720, 1280, style.cellPixels);
    for (GameObject* go : drops) {
      Vector3 p = go->transform()->position();
      surface.AddDrop({p.x * ppu + 360, p.y * ppu + 640}, style.radius * ppu);
    }
    surface.Shade(style, 1.5f);
    benchmark::DoNotOptimize(surface.Picture(1).rgba);
  }
  LivePicture pic = surface.Picture(1);
  double cells = 0;
  for (int i = 0; i < pic.shownCount; ++i) cells += double(pic.shown[i].part.w) * pic.shown[i].part.h;
  state.counters["cells"] = cells;
  state.counters["patches"] = pic.shownCount;
}
BENCHMARK(BM_LiquidSurfaceShade)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
