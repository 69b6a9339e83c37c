// Liquid surfaces: drops melting into one body, read back from the headless picture, and
// the surface's picture kept right on a backend that receives only what changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/LiquidSurface.h"
#include "engine/render/PictureStretch.h"
#include "engine/render/Renderer.h"
#include "support/ColorMatch.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::NearTol;

const Color kBody{0, 0, 1, 1};
const Color kRim{0.5f, 0, 1, 1};
const Color kSurface{0.6f, 0.9f, 1, 1};
const Color kLava{1, 0.5f, 0, 1};

// Plain colours, so a pixel tells which part of the liquid it is: body, edge band (rim
// underneath, surface colour on top) and no gloss unless asked for. All are full blue, so
// the edge is found the same way all round.
LiquidStyle PlainStyle() {
  LiquidStyle s;
  s.radius = 0.45f, s.threshold = 0.55f;
  s.color = s.deepColor = kBody;
  s.rimColor = kRim;
  s.surfaceColor = kSurface;
  s.rimPixels = 8;
  s.glossColor = Color::clear();
  return s;
}

class LiquidRenderTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EngineFixture::SetUp();
    // 256 pixels per unit: a lone drop is about 117 pixels wide.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->setOrthographicSize(2.5f);
    cam->GetComponent<Camera>()->setBackgroundColor(Color::black());
  }

  LiquidRenderer* MakeSurface(const std::string& liquid, const LiquidStyle& style) {
    auto* r = GameObject::Create(liquid + " surface")->AddComponent<LiquidRenderer>();
    r->setLiquid(liquid);
    r->setStyle(style);
    return r;
  }

  GameObject* MakeDrop(const std::string& liquid, Vector2 at) {
    GameObject* go = GameObject::Create("drop");
    go->transform()->setPosition({at.x, at.y, 0});
    go->AddComponent<LiquidDrop>()->setLiquid(liquid);
    return go;
  }

  Color At(Vector2 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return eng().renderer().ReadPixel(int(s.x), int(s.y));
  }
  static bool IsLiquid(Color c) { return c.b > 0.3f || c.r > 0.3f; }

  // Separate shapes met along a line through the picture, pixel by pixel.
  int ShapesAlong(Vector2 from, Vector2 to) {
    int shapes = 0;
    bool in = false;
    const int steps = 600;
    for (int i = 0; i <= steps; ++i) {
      Vector2 p = from + (to - from) * (float(i) / steps);
      bool liquid = IsLiquid(At(p));
      if (liquid && !in) ++shapes;
      in = liquid;
    }
    return shapes;
  }
};

TEST_F(LiquidRenderTest, DropsCloseTogetherMergeAndDropsFarApartStaySeparate) {
  struct Case {
    const char* what;
    std::vector<float> xs;
    int shapes;
    bool middleIsLiquid;
  };
  const Case cases[] = {
      {"two drops touching", {-0.15f, 0.15f}, 1, true},
      {"two drops a little apart", {-0.25f, 0.25f}, 1, true},
      {"two drops far apart", {-0.6f, 0.6f}, 2, false},
      {"a row of three, the last far off", {-0.9f, -0.6f, 0.5f}, 2, false},
  };
  MakeSurface("water", PlainStyle());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GameObject*> drops;
    for (float x : c.xs) drops.push_back(MakeDrop("water", {x, 0}));
    Frames(1);
    EXPECT_EQ(ShapesAlong({-1.35f, 0}, {1.35f, 0}), c.shapes);
    EXPECT_EQ(IsLiquid(At({(c.xs[c.xs.size() - 2] + c.xs.back()) / 2, 0})), c.middleIsLiquid);
    for (float x : c.xs) EXPECT_TRUE(IsLiquid(At({x, 0}))) << "a drop's centre at " << x;
    for (GameObject* d : drops) world().DestroyImmediate(d);
  }
}

TEST_F(LiquidRenderTest, ALoneDropIsRoundWithItsSurfaceColourOnTopAndItsRimBelow) {
  MakeSurface("water", PlainStyle());
  MakeDrop("water", {0, 0});
  Frames(1);
  // Its edge: about 0.23 units out, the same every way.
  auto reach = [&](Vector2 dir) {
    float r = 0;
    while (r < 1 && IsLiquid(At(dir * r))) r += 1.0f / 256;
    return r;
  };
  const float right = reach({1, 0}), up = reach({0, 1}), left = reach({-1, 0}), down = reach({0, -1});
  EXPECT_NEAR(right, 0.229f, 0.02f);
  for (float r : {up, left, down}) EXPECT_NEAR(r, right, 3.0f / 256);
  // Five pixels inside the edge (the edge band is eight wide): the surface colour on top,
  // the rim underneath, the body in the middle.
  const float in = 5.0f / 256;
  EXPECT_TRUE(NearTol(At({0, up - in}), kSurface, 0.12f));
  EXPECT_TRUE(NearTol(At({0, -down + in}), kRim, 0.12f));
  EXPECT_TRUE(NearTol(At({0, 0}), kBody, 0.05f));
}

TEST_F(LiquidRenderTest, GlossShinesInsideTheUpperLeftAndLavaGlowsOutside) {
  LiquidStyle water = PlainStyle();
  water.glossColor = Color::white();
  water.glossPixels = 10;
  LiquidStyle lava = PlainStyle();
  lava.color = lava.deepColor = lava.rimColor = lava.surfaceColor = kLava;
  lava.glowColor = {1, 0.5f, 0, 0.9f};
  lava.glowPixels = 24;
  MakeSurface("water", water);
  MakeSurface("lava", lava);
  MakeDrop("water", {-0.6f, 0});
  MakeDrop("lava", {0.6f, 0});
  Frames(1);
  // 0.229 units is the surface: the gloss band lies 8 to 18 pixels inside it.
  const Vector2 upLeft{-0.6f, 0.8f}, downRight{0.6f, -0.8f};
  const float glossAt = 0.229f - 13.0f / 256;
  Color shine = At(Vector2{-0.6f, 0} + upLeft * glossAt);
  Color shade = At(Vector2{-0.6f, 0} + downRight * glossAt);
  EXPECT_GT(shine.r, 0.6f) << "white gloss on the upper left";
  EXPECT_LT(shade.r, 0.1f) << "no gloss on the lower right";
  // Outside the surface: lava glows, water does not.
  const float outside = 0.229f + 8.0f / 256;
  Color glow = At({0.6f + outside, 0});
  Color dry = At({-0.6f - outside, 0});
  EXPECT_GT(glow.r, 0.1f);
  EXPECT_LT(glow.r, 0.9f) << "a glow, fainter than the lava";
  EXPECT_TRUE(NearTol(dry, Color::black(), 0.02f));
}

TEST_F(LiquidRenderTest, DrawsOnlyTheActiveDropsOfItsOwnLiquid) {
  LiquidRenderer* water = MakeSurface("water", PlainStyle());
  MakeDrop("water", {-0.7f, 0.7f});
  MakeDrop("lava", {0.7f, 0.7f});
  MakeDrop("water", {-0.7f, -0.7f})->GetComponent<LiquidDrop>()->setEnabled(false);
  MakeDrop("water", {0.7f, -0.7f})->SetActive(false);
  Frames(1);
  EXPECT_TRUE(IsLiquid(At({-0.7f, 0.7f})));
  EXPECT_FALSE(IsLiquid(At({0.7f, 0.7f}))) << "lava has no surface here";
  EXPECT_FALSE(IsLiquid(At({-0.7f, -0.7f}))) << "a switched-off drop";
  EXPECT_FALSE(IsLiquid(At({0.7f, -0.7f}))) << "an inactive drop";
  EXPECT_EQ(water->drawnDrops(), 1);
}

TEST_F(LiquidRenderTest, ADropThatMovesOrGoesLeavesNothingBehind) {
  MakeSurface("water", PlainStyle());
  GameObject* drop = MakeDrop("water", {-0.8f, 0.8f});
  GameObject* edge = MakeDrop("water", {1.3f, -2.3f});  // half off the screen's corner
  Frames(1);
  ASSERT_TRUE(IsLiquid(At({-0.8f, 0.8f})));
  ASSERT_TRUE(IsLiquid(At({1.3f, -2.3f})));
  // Resting, the surface is drawn again as it was.
  Frames(1);
  ASSERT_TRUE(IsLiquid(At({-0.8f, 0.8f})));
  drop->transform()->setPosition({0.8f, -0.8f, 0});
  world().DestroyImmediate(edge);
  Frames(1);
  EXPECT_FALSE(IsLiquid(At({-0.8f, 0.8f})));
  EXPECT_FALSE(IsLiquid(At({1.3f, -2.3f})));
  EXPECT_TRUE(IsLiquid(At({0.8f, -0.8f})));
  world().DestroyImmediate(drop);
  Frames(1);
  EXPECT_FALSE(IsLiquid(At({0.8f, -0.8f})));
}

// A backend keeps its own copy of the picture and receives only the parts that changed
// (or all of it after a missed frame): its copy must match the picture every frame.
TEST(LiquidSurfaceTest, ABackendSentOnlyTheChangedPartsKeepsTheWholePicture) {
  LiquidSurface surface;
  LiquidStyle style = PlainStyle();
  const int w = 200, h = 300, cell = 3, reach = 30;
  std::vector<uint8_t> copy;
  uint64_t held = 0;
  auto send = [&](bool missed) {
    LivePicture p = surface.Picture(7);
    if (copy.empty() || missed || held + 1 != p.generation) {
      copy.assign(p.rgba, p.rgba + size_t(p.width) * p.height * 4);
    } else {
      for (int i = 0; i < p.changedCount; ++i) {
        const LivePicture::Part& c = p.changed[i];
        for (int y = c.y; y < c.y + c.h; ++y)
          std::copy_n(p.rgba + (size_t(y) * p.width + c.x) * 4, c.w * 4,
                      copy.begin() + (size_t(y) * p.width + c.x) * 4);
      }
    }
    held = p.generation;
    return std::equal(copy.begin(), copy.end(), p.rgba);
  };
  // Drops that wander, scatter and gather, then leave; one frame the backend misses.
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    surface.Begin(w, h, cell);
    const int drops = frame == 9 ? 0 : 1 + frame % 4;
    for (int i = 0; i < drops; ++i)
      surface.AddDrop({20.0f + 37 * ((i * 5 + frame * 3) % 5), 25.0f + 41 * ((i * 3 + frame) % 7)}, float(reach));
    surface.Shade(style, 0.1f * frame);
    if (frame == 6) continue;  // not drawn this frame
    EXPECT_TRUE(send(false));
  }
}

TEST(PictureStretchTest, StretchesSmoothlyAndPartsStretchedApartFitTogether) {
  // Black then white, stretched four times: pixel centres sample a quarter of the way
  // along, the ends hold their colour.
  const uint8_t ramp[] = {0, 0, 0, 255, 255, 255, 255, 255};
  uint8_t out[8 * 4];
  detail::StretchPicture(ramp, 2, 1, 4, {0, 0, 8, 1}, out, 8 * 4);
  const int expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i * 4], expected[i], 1) << "pixel " << i;

  // A 5 x 4 picture of varied pixels, stretched by three whole and in four parts.
  const int pw = 5, ph = 4, f = 3;
  std::vector<uint8_t> pic(size_t(pw) * ph * 4);
  for (size_t i = 0; i < pic.size(); ++i) pic[i] = uint8_t((i * 73 + 19) % 251);
  const int ow = pw * f, oh = ph * f;
  std::vector<uint8_t> whole(size_t(ow) * oh * 4), parts(whole.size());
  detail::StretchPicture(pic.data(), pw, ph, f, {0, 0, ow, oh}, whole.data(), ow * 4);
  for (detail::StretchRegion r : {detail::StretchRegion{0, 0, 7, 5}, detail::StretchRegion{7, 0, ow - 7, 5},
                                  detail::StretchRegion{0, 5, 4, oh - 5}, detail::StretchRegion{4, 5, ow - 4, oh - 5}})
    detail::StretchPicture(pic.data(), pw, ph, f, r, parts.data() + (size_t(r.y) * ow + r.x) * 4, ow * 4);
  EXPECT_EQ(parts, whole);
}

}  // namespace
