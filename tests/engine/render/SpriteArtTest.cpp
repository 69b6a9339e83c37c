// Procedural sprites: the canvas's shapes and paints, and the library that names them.
#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

TEST(SpriteCanvasTest, ShapesHaveSolidInsidesClearOutsidesAndSoftEdges) {
  SpriteCanvas c(64, 64);
  c.FillCircle({16.5f, 16.5f}, 10, Color::red());
  EXPECT_EQ(c.GetPixel(16, 16), Color::red());
  EXPECT_EQ(c.GetPixel(16, 30).a, 0);
  // The pixel whose centre lies on the edge is half covered.
  EXPECT_NEAR(c.GetPixel(26, 16).a, 0.5f, 0.05f);
  EXPECT_GT(c.GetPixel(25, 16).a, 0.95f);
  EXPECT_LT(c.GetPixel(27, 16).a, 0.05f);

  c.FillRoundedRect({36, 36, 24, 24}, 8, Color::white());
  EXPECT_EQ(c.GetPixel(48, 36).a, 1);  // the middle of an edge is solid
  EXPECT_EQ(c.GetPixel(36, 36).a, 0);  // the rounded-off corner is not
  EXPECT_EQ(c.GetPixel(48, 48).a, 1);

  c.FillPolygon({{34, 2}, {62, 2}, {48, 30}}, Color::white());
  EXPECT_EQ(c.GetPixel(48, 10).a, 1);
  EXPECT_EQ(c.GetPixel(35, 28).a, 0);

  // Outlines cover only a band around the edge.
  SpriteCanvas ring(32, 32);
  ring.StrokeCircle({16, 16}, 12, 2, Color::white());
  EXPECT_EQ(ring.GetPixel(16, 16).a, 0);
  EXPECT_GT(ring.GetPixel(16, 28).a, 0.9f);
}

TEST(SpriteCanvasTest, GradientsBlendModesAndTransforms) {
  SpriteCanvas c(100, 10);
  c.FillRect({0, 0, 100, 10}, Paint::Linear({0, 0}, {100, 0}, Color::red(), Color{0, 0, 1, 1}));
  EXPECT_GT(c.GetPixel(2, 5).r, 0.95f);
  EXPECT_GT(c.GetPixel(97, 5).b, 0.95f);
  EXPECT_NEAR(c.GetPixel(50, 5).r, 0.5f, 0.02f);

  // A fade to clear keeps its colour while it thins (no darkening on the way).
  SpriteCanvas g(64, 64);
  g.FillCircle({32, 32}, 30, Paint::Radial({32, 32}, 30, Color::white(), Color{0, 0, 0, 0}));
  Color mid = g.GetPixel(47, 32);
  EXPECT_GT(mid.a, 0.3f);
  EXPECT_LT(mid.a, 0.7f);
  EXPECT_GT(mid.r, 0.97f);

  // Atop shades only what is drawn; Erase cuts through it.
  SpriteCanvas s(32, 32);
  s.FillCircle({16, 16}, 8, Color::white());
  s.SetBlend(BlendMode::Atop);
  s.FillRect({0, 0, 32, 16}, Color::black());
  EXPECT_EQ(s.GetPixel(16, 10), Color::black());
  EXPECT_EQ(s.GetPixel(2, 2).a, 0);
  s.SetBlend(BlendMode::Erase);
  s.FillCircle({16, 16}, 3, Color::white());
  EXPECT_EQ(s.GetPixel(16, 16).a, 0);
  EXPECT_EQ(s.GetPixel(16, 22), Color::white());

  // Transforms move and turn shapes; Restore brings the old state back.
  SpriteCanvas t(40, 40);
  t.Save();
  t.RotateAround({20, 20}, 90);
  t.FillRect({10, 18, 20, 4}, Color::white());  // a flat bar, drawn standing up
  t.Restore();
  EXPECT_EQ(t.GetPixel(20, 28).a, 1);
  EXPECT_EQ(t.GetPixel(28, 20).a, 0);
  t.FillRect({0, 0, 4, 4}, Color::red());
  EXPECT_EQ(t.GetPixel(1, 1), Color::red());
}

TEST(SpriteCanvasTest, PixelsComeOutTopRowFirstAndClearPixelsBorrowNeighbourColour) {
  SpriteCanvas c(2, 2);
  c.SetPixel(0, 1, Color::red());       // top left
  c.SetPixel(1, 0, Color{0, 0, 1, 1});  // bottom right
  std::vector<uint8_t> px = c.ToRGBA8();
  ASSERT_EQ(px.size(), 16u);
  EXPECT_EQ(px[0], 255);  // the first pixel is the top-left one
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ(px[12 + 2], 255);
  // The clear top-right pixel carries its drawn neighbours' colour at zero alpha.
  EXPECT_EQ(px[4 + 3], 0);
  EXPECT_GT(px[4 + 0] + px[4 + 2], 0);
}

TEST(SpriteLibraryTest, GeneratorsRunOnceOnFirstUseAndNamesLoadFromScenes) {
  for (const char* name : {"square", "circle", "rounded", "triangle", "soft-dot"}) {
    Sprite s = Sprite::Find(name);
    ASSERT_TRUE(s) << name;
    Color centre = s.GetPixel(s.width() / 2, s.height() / 2);
    EXPECT_GT(centre.a, 0.4f) << name;
    EXPECT_EQ(centre.r, 1) << name;  // white, so colours tint it
  }
  EXPECT_FALSE(Sprite::Find("rounded").border().empty());
  EXPECT_NEAR(Sprite::Find("circle").size().x, 1, 1e-6);

  int runs = 0;
  SpriteLibrary::Register("test-once", {.width = 8, .height = 4, .pixelsPerUnit = 4, .pivot = {0, 0}},
                          [&](SpriteCanvas& c) {
                            ++runs;
                            c.Clear(Color::red());
                          });
  EXPECT_EQ(runs, 0);
  Sprite a = Sprite::Find("test-once");
  Sprite b = Sprite::Find("test-once");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.size().x, 2);
  EXPECT_EQ(a.pivot().x, 0);
  EXPECT_EQ(a.GetPixel(7, 3), Color::red());
  // Registering again draws anew; old handles keep the old picture.
  SpriteLibrary::Register("test-once", {.width = 8, .height = 4}, [](SpriteCanvas& c) { c.Clear(Color::white()); });
  EXPECT_EQ(Sprite::Find("test-once").GetPixel(0, 0), Color::white());
  EXPECT_EQ(a.GetPixel(0, 0), Color::red());

  // Scene files: the "sprite" field of a sprite renderer loads by name.
  const FieldDesc* field = nullptr;
  for (auto& f : InfoOf<SpriteRenderer>().fields)
    if (f.name == "sprite") field = &f;
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->type->kind, FieldKind::Asset);
  SpriteRenderer sr;
  EXPECT_TRUE(field->type->assetLoad(field->address(&sr), "circle"));
  EXPECT_TRUE(sr.sprite() == Sprite::Find("circle"));
  EXPECT_EQ(field->type->assetName(field->address(&sr)), "circle");
  EXPECT_FALSE(field->type->assetLoad(field->address(&sr), "no-such-sprite"));
  EXPECT_TRUE(field->type->assetLoad(field->address(&sr), ""));
  EXPECT_FALSE(sr.sprite());

  Material m;
  EXPECT_FALSE(AssetTraits<Material>::Load(m, "test-never-made"));
  Material::Create("test-made").setMainTextureOffset({0.25f, 0});
  EXPECT_TRUE(AssetTraits<Material>::Load(m, "test-made"));
  EXPECT_EQ(m.mainTextureOffset().x, 0.25f);
  EXPECT_TRUE(m == Material::Create("test-made"));
}

TEST(SpriteLibraryTest, PixelsOfTheWrongSizeMakeNoSprite) {
  EXPECT_FALSE(Sprite::FromPixels("bad", 4, 4, std::vector<uint8_t>(10)));
  EXPECT_TRUE(Sprite::FromPixels("good", 1, 1, {1, 2, 3, 4}));
}

}  // namespace
