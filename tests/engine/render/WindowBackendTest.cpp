// The window backend on SDL's dummy video driver: the same drawing path as headless,
// and window events turned into input in logical, lower-left pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

SDL_Window* OurWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == "Pinfall") return w;
  return nullptr;
}

TEST(WindowBackendTest, DrawsLikeHeadlessAndTurnsMouseEventsIntoLogicalPixels) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EngineConfig cfg;
  cfg.headless = false;
  Engine eng(cfg);
  Renderer& r = eng.renderer();
  ASSERT_FALSE(r.headless()) << "the dummy driver should give us a window";
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->setPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->setBackgroundColor(Color::black());
  auto* sr = GameObject::Create("dot")->AddComponent<SpriteRenderer>();
  sr->setSprite(Sprite::Find("square"));
  sr->setColor(Color::red());
  eng.RunFrames(1);
  EXPECT_EQ(r.ReadPixel(360, 640), Color::red());
  EXPECT_EQ(r.ReadPixel(10, 10), Color::black());

  SDL_Window* win = OurWindow();
  ASSERT_NE(win, nullptr);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(win, &ww, &wh);
  ASSERT_GT(ww, 0);
  // Portrait, phone-shaped.
  EXPECT_NEAR(float(ww) / float(wh), 720.0f / 1280.0f, 0.02f);

  // A press a quarter of the way down the window, in the middle.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(win);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = ww / 2;
  e.button.y = wh / 4;
  SDL_PushEvent(&e);
  EXPECT_TRUE(r.PumpEvents(eng.input()));
  eng.RunFrames(1);
  EXPECT_TRUE(eng.input().GetMouseButtonDown(0));
  Vector3 p = eng.input().mousePosition();
  EXPECT_NEAR(p.x, 360, 3);
  EXPECT_NEAR(p.y, 1280 * 0.75f, 4);

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  r.PumpEvents(eng.input());
  eng.RunFrames(1);
  EXPECT_TRUE(eng.input().GetKeyDown(KeyCode::Escape));

  // Typing reaches the game only while text input is on.
  r.SetTextInputActive(true);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  t.text.windowID = SDL_GetWindowID(win);
  SDL_strlcpy(t.text.text, "7", sizeof(t.text.text));
  SDL_PushEvent(&t);
  r.PumpEvents(eng.input());
  EXPECT_EQ(r.TakeTypedText(), "7");
  r.SetTextInputActive(false);

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  EXPECT_FALSE(r.PumpEvents(eng.input()));
}

// Read from the window itself, not the off-screen picture: two drops side by side show as
// one body of liquid, and far from them is background.
TEST(WindowBackendTest, LiquidSurfacesDrawInTheWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EngineConfig cfg;
  cfg.headless = false;
  Engine eng(cfg);
  ASSERT_FALSE(eng.renderer().headless());
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->setPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->setBackgroundColor(Color::black());
  auto* surface = GameObject::Create("water")->AddComponent<LiquidRenderer>();
  LiquidStyle style;
  style.color = style.deepColor = style.rimColor = style.surfaceColor = {0, 0, 1, 1};
  surface->setStyle(style);
  for (float x : {-0.15f, 0.15f}) {
    GameObject* drop = GameObject::Create("drop");
    drop->transform()->setPosition({x, 0, 0});
    drop->AddComponent<LiquidDrop>();
  }
  eng.RunFrames(1);
  SDL_Window* win = OurWindow();
  ASSERT_NE(win, nullptr);
  SDL_Renderer* sdl = SDL_GetRenderer(win);
  ASSERT_NE(sdl, nullptr);
  // The window shows the 720 x 1280 frame scaled to fit the desktop; read its own pixels.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdl, &ow, &oh);
  auto blueAt = [&](int x, int yDown) {
    uint8_t px[4] = {};
    SDL_Rect r{x * ow / 720, yDown * oh / 1280, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_RGBA32, px, 4), 0) << SDL_GetError();
    return px[2];
  };
  EXPECT_GT(blueAt(360, 640), 200) << "between the drops";
  EXPECT_GT(blueAt(360 + 10, 640), 200);
  EXPECT_LT(blueAt(360 + 60, 640), 20) << "beyond them";
}

// A touch screen sends every touch as a finger and as a mouse copy: the first finger is the
// pointer, once, and other fingers and the copies do nothing. A finger's place is a fraction
// of the window, which may be wider than the picture it shows (bars at the sides).
TEST(WindowBackendTest, TheFirstFingerIsThePointerOnceThroughTheLetterbox) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EngineConfig cfg;
  cfg.headless = false;
  Engine eng(cfg);
  Renderer& r = eng.renderer();
  ASSERT_FALSE(r.headless());
  SDL_Window* win = OurWindow();
  ASSERT_NE(win, nullptr);
  // Twice as wide as high: the 720 x 1280 picture fills the height, centred.
  SDL_SetWindowSize(win, 1000, 500);
  r.PumpEvents(eng.input());
  int ww = 0, wh = 0;
  SDL_GetWindowSize(win, &ww, &wh);
  ASSERT_EQ(ww, 1000);
  const float pictureW = 500.0f * 720 / 1280, left = (1000 - pictureW) / 2;

  auto push = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  };
  auto pushMouseCopy = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(win);
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    SDL_PushEvent(&e);
  };
  // A quarter of the picture's width in, a quarter of the way down.
  float fx = (left + pictureW / 4) / 1000, fy = 0.25f;
  push(SDL_FINGERDOWN, 7, fx, fy);
  pushMouseCopy(SDL_MOUSEBUTTONDOWN);
  push(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger
  r.PumpEvents(eng.input());
  eng.RunFrames(1);
  EXPECT_TRUE(eng.input().GetMouseButtonDown(0));
  Vector3 p = eng.input().mousePosition();
  EXPECT_NEAR(p.x, 180, 4) << "the finger's place, not the mouse copy's or the second finger's";
  EXPECT_NEAR(p.y, 1280 * 0.75f, 4);

  // The first finger moves and the second lifts: the pointer stays down where the first is.
  push(SDL_FINGERMOTION, 7, (left + pictureW / 2) / 1000, 0.5f);
  push(SDL_FINGERUP, 8, 0.9f, 0.9f);
  pushMouseCopy(SDL_MOUSEBUTTONUP);
  r.PumpEvents(eng.input());
  eng.RunFrames(1);
  EXPECT_TRUE(eng.input().GetMouseButton(0)) << "no mouse button is down, yet the finger still touches";
  p = eng.input().mousePosition();
  EXPECT_NEAR(p.x, 360, 4);
  EXPECT_NEAR(p.y, 640, 4);

  // Lifted in the bar beside the picture: up at the picture's edge.
  push(SDL_FINGERUP, 7, 0.02f, 0.5f);
  r.PumpEvents(eng.input());
  eng.RunFrames(1);
  EXPECT_TRUE(eng.input().GetMouseButtonUp(0));
  EXPECT_NEAR(eng.input().mousePosition().x, 0, 1);
}

TEST(WindowBackendTest, HeadlessPumpsNothing) {
  EngineConfig cfg;
  Engine eng(cfg);
  EXPECT_TRUE(eng.renderer().headless());
  EXPECT_TRUE(eng.renderer().PumpEvents(eng.input()));
}

}  // namespace
