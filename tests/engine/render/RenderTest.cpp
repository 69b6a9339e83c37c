// Drawing the world: cameras, sprites, lines and materials, read back from the headless picture.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ColorMatch.h"
#include "support/EngineFixture.h"

namespace engine {
// Draws small scenes with the engine in headless mode and compares single pixels of the finished
// picture with colours worked out by hand. The fixture's helpers build cameras and sprites, Frames
// advances the engine, and At turns a world point into a screen pixel through the main camera. A
// change to the scene shows in the picture only after another frame, so the tests change, run a
// frame and then read. The picture is 720 x 1280 with y counted upwards, and an orthographic size
// is half the visible height, which fixes the pixels per unit behind the probe points. Printing a
// colour as its four channels makes a failed comparison readable.
void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

using namespace engine;

namespace {

using testing_support::Near;
using testing_support::NearTol;

const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

class RenderTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so that anything it starts already sees the dummy driver. The
    // final 1 replaces a value already present in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EngineFixture::SetUp();
  }

  // The tag is what makes Camera::main(), and so At, pick this camera. With the default size of 5
  // the view is 10 units high: 1280 / 10 = 128 pixels per unit, and 720 / 128 = 5.625 units wide.
  Camera* MakeCamera(Vector3 pos = {0, 0, -10}, float size = 5, Color bg = Color::black()) {
    GameObject* go = GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->setOrthographicSize(size);
    cam->setBackgroundColor(bg);
    return cam;
  }

  // The sprite's name is also the object's name. It is looked up at once, so a picture made by a
  // test, such as "test-halves", must be registered first.
  SpriteRenderer* MakeSprite(const std::string& sprite, Vector3 pos, Color c, int order = 0) {
    GameObject* go = GameObject::Create(sprite);
    go->transform()->setPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprite::Find(sprite));
    sr->setColor(c);
    sr->setSortingOrder(order);
    return sr;
  }

  // The pixel under a world point, through the main camera, after one more frame.
  Color At(Vector3 world) {
    // Needs a main camera that is switched on, and runs no frame itself. The casts drop fractions:
    // with the default camera, x = 2 lands on column 360 + 2 * 128 = 616.
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return eng().renderer().ReadPixel(int(s.x), int(s.y));
  }
};

// A 64 x 32 sprite, red on the left half and blue on the right, 4 x 2 world units.
Sprite Halves() {
  // Registering a name again would draw it anew, so the check lets several tests call this and
  // share one picture.
  if (!SpriteLibrary::Has("test-halves"))
    SpriteLibrary::Register("test-halves", {.width = 64, .height = 32, .pixelsPerUnit = 16}, [](SpriteCanvas& c) {
      // Rectangles are x, y, width, height. The seam falls on the sprite's centre line, so tests
      // probe well to either side of it.
      c.FillRect({0, 0, 32, 32}, Color::red());
      c.FillRect({32, 0, 32, 32}, kBlue);
    });
  return Sprite::Find("test-halves");
}

TEST_F(RenderTest, HeadlessFrameWritesAPngWithTheSpriteAtItsWorldPoint) {
  ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
  EXPECT_TRUE(eng().renderer().headless());
  MakeCamera({1, -2, -10}, 4, Color::black());
  SpriteRenderer* sr = MakeSprite("square", {2, 1, 0}, Color::red());
  sr->transform()->setLocalScale({2, 2, 1});  // "square" is one unit; this one is two
  Frames(1);

  auto path = (TempDir() / "frame.png").string();
  ASSERT_TRUE(eng().renderer().SaveScreenshot(path));
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels fixes the stride at four bytes per pixel whatever the file holds; n
  // receives the file's own channel count.
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  ASSERT_EQ(w, 720);
  ASSERT_EQ(h, 1280);
  // 160 pixels per unit; the camera's centre (1, -2) is the screen's centre (360, 640).
  auto pixel = [&](int x, int yUp) {
    // PNG rows come top first while the test counts y upwards, so the row is flipped: yUp 1120
    // reads row 1280 - 1 - 1120 = 159.
    const unsigned char* p = px + (size_t(h - 1 - yUp) * w + x) * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
  };
  // The sprite lies (1, 3) units from the camera: 360 + 160 = 520 and 640 + 480 = 1120. It reaches
  // one unit, 160 pixels, from its centre, so 150 is inside and 170 outside.
  EXPECT_TRUE(Near(pixel(520, 1120), Color::red()));          // the sprite's centre
  EXPECT_TRUE(Near(pixel(520 + 150, 1120), Color::red()));    // inside its right edge
  EXPECT_TRUE(Near(pixel(520 + 170, 1120), Color::black()));  // past it
  EXPECT_TRUE(Near(pixel(520, 1120 - 170), Color::black()));
  EXPECT_TRUE(Near(pixel(100, 300), Color::black()));
  EXPECT_EQ(pixel(100, 300).a, 1.0f);
  stbi_image_free(px);
}

TEST_F(RenderTest, CameraConversionsAgreeAndRoundTrip) {
  struct Case {
    Vector3 camPos;
    float size;
  };
  // The sizes 5, 9.6 and 1 give 128, about 66.7 and 640 pixels per unit, and the off-centre
  // cameras show up a conversion that forgets the camera's position.
  for (Case c : {Case{{0, 0, -10}, 5}, Case{{3, -7, -10}, 9.6f}, Case{{-2.5f, 4, -1}, 1}}) {
    Camera* cam = MakeCamera(c.camPos, c.size);
    SCOPED_TRACE("camera at " + std::to_string(c.camPos.x) + ", size " + std::to_string(c.size));
    float ppu = 1280 / (2 * c.size);
    // The camera's point is the screen's centre; the screen's corners are size * aspect away.
    Vector3 centre = cam->WorldToScreenPoint({c.camPos.x, c.camPos.y, 0});
    EXPECT_NEAR(centre.x, 360, 1e-3);
    EXPECT_NEAR(centre.y, 640, 1e-3);
    EXPECT_NEAR(centre.z, -c.camPos.z, 1e-4);
    Vector3 corner = cam->ViewportToWorldPoint({1, 1, 0});
    // The half width is the size times 720 / 1280 = 0.5625, so size 5 reaches 2.8125 units
    // sideways.
    EXPECT_NEAR(corner.x, c.camPos.x + c.size * 720.0f / 1280.0f, 1e-3);
    EXPECT_NEAR(corner.y, c.camPos.y + c.size, 1e-3);
    EXPECT_NEAR(cam->WorldToScreenPoint({c.camPos.x + 1, c.camPos.y, 0}).x - 360, ppu, 1e-2);
    // A screen point's z is its distance in front of the camera.
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 10}).z, c.camPos.z + 10, 1e-4);

    // The last point is far outside the view and off the z = 0 plane, so the conversions may
    // neither clamp to the screen nor drop the depth.
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{1.25f, -3.5f, 0}, Vector3{-40, 17, 2}}) {
      Vector3 s = cam->WorldToScreenPoint(w);
      // The round trip relies on s.z: from a camera at z -10, a point at z 2 has depth 12, and -10
      // + 12 gives 2 back.
      Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, w.x, 1e-3);
      EXPECT_NEAR(back.y, w.y, 1e-3);
      EXPECT_NEAR(back.z, w.z, 1e-3);
      Vector3 v = cam->WorldToViewportPoint(w);
      EXPECT_NEAR(v.x, s.x / 720, 1e-5);
      EXPECT_NEAR(v.y, s.y / 1280, 1e-5);
      Vector3 sv = cam->ScreenToViewportPoint(s);
      EXPECT_NEAR(sv.x, v.x, 1e-5);
      EXPECT_NEAR(sv.y, v.y, 1e-5);
      Vector3 wv = cam->ViewportToWorldPoint(v);
      EXPECT_NEAR(wv.x, w.x, 1e-3);
      EXPECT_NEAR(wv.y, w.y, 1e-3);
    }
    // The next case makes another camera with the same tag, so this one has to be gone first.
    Destroy(cam->gameObject());
    Frames(1);
  }
}

TEST_F(RenderTest, MainCameraIsTheTaggedOneThatIsSwitchedOn) {
  Camera* plain = GameObject::Create("plain")->AddComponent<Camera>();
  plain->setDepth(-5);
  EXPECT_EQ(Camera::main(), plain);  // nothing tagged: the first that draws
  Camera* tagged = MakeCamera();
  // The tagged camera has the higher depth and would draw last, yet it is still chosen: the tag
  // counts before depth.
  tagged->setDepth(3);
  EXPECT_EQ(Camera::main(), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
  // An inactive object rules its camera out just as a disabled component does, which leaves none
  // to return.
  plain->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
  MakeCamera();
  struct Case {
    int first, second;  // sorting orders of the sprite made first and the one made second
    bool firstOnTop;
  };
  // The higher order wins, negative ones included (-1 covers -5), and on a tie the sprite made
  // second is on top.
  for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, false}, Case{-1, -5, true}, Case{7, 7, false}}) {
    SpriteRenderer* a = MakeSprite("square", {0, 0, 0}, Color::red(), c.first);
    SpriteRenderer* b = MakeSprite("square", {0, 0, 0}, kBlue, c.second);
    Frames(1);
    EXPECT_TRUE(Near(At({0, 0, 0}), c.firstOnTop ? Color::red() : kBlue))
        << "orders " << c.first << " and " << c.second;
    // All pairs share one spot, so a leftover sprite would cover or show through in the next case.
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Frames(1);
  }
  // Lines and sprites share one order.
  SpriteRenderer* s = MakeSprite("square", {0, 0, 0}, Color::red(), 2);
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
  line->setWidth(0.5f);
  line->setColor(kGreen);
  // Order 1 keeps the line under the sprite's 2 although the line was made later, and puts it on
  // top once the sprite drops to 0.
  line->setSortingOrder(1);
  Frames(1);
  EXPECT_TRUE(Near(At({0, 0, 0}), Color::red()));
  s->setSortingOrder(0);
  Frames(1);
  EXPECT_TRUE(Near(At({0, 0, 0}), kGreen));
}

TEST_F(RenderTest, WorldRotationAndScaleShapeTheSprite) {
  MakeCamera();
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->setLocalScale({2, 2, 1});
  SpriteRenderer* sr = MakeSprite("square", {0, 0, 0}, Color::red());
  sr->gameObject()->SetParent(parent);
  // 4 x 0.5 locally, doubled by the parent, turned to stand upright: 1 wide and 8 tall.
  sr->transform()->setLocalScale({4, 0.5f, 1});
  // Set after parenting, so the scale and angle count relative to the parent.
  sr->transform()->setLocalEulerAngles({0, 0, 90});
  Frames(1);
  // The half height is 4 and the half width 0.5, so 3.5 and 0.4 are inside and 0.7 is outside. The
  // point at x = 2 would be red if the turn were lost.
  EXPECT_TRUE(Near(At({0, 3.5f, 0}), Color::red()));
  EXPECT_TRUE(Near(At({0, -3.5f, 0}), Color::red()));
  EXPECT_TRUE(Near(At({0.4f, 0, 0}), Color::red()));
  EXPECT_TRUE(Near(At({0.7f, 0, 0}), Color::black()));
  EXPECT_TRUE(Near(At({2, 0, 0}), Color::black()));
  Rect b = sr->bounds();
  // The bounds follow the turned shape; unturned they would be 8 wide and 1 tall.
  EXPECT_NEAR(b.width, 1, 1e-3);
  EXPECT_NEAR(b.height, 8, 1e-3);
}

// A quarter-turned picture is drawn turned, also where its corners come out on exactly the
// pixel columns and rows of an upright rectangle (a position on whole pixels, as here).
TEST_F(RenderTest, QuarterTurnedSpritesTurnTheirPicture) {
  MakeCamera({0, 0, -10}, 5);  // 128 pixels per unit
  Halves();
  SpriteRenderer* sr = MakeSprite("test-halves", {0, 0, 0}, Color::white());
  struct Case {
    float angle;
    Vector2 at;
    bool flipX, mirrored;  // mirrored: a negative width scale
    Color low, high;       // half a unit below and above the centre
  };
  // At 128 pixels per unit this is 240 and 360 whole pixels. The last case, at 0.3 * 128 = 38.4,
  // covers a position between pixels.
  const Vector2 onPixels{1.875f, 2.8125f};
  // A turn of 90 is counter-clockwise and brings the red left half to the bottom; -90 and 270
  // bring it to the top. A flip or a negative scale alone swaps the ends, and both together cancel
  // out.
  for (Case c :
       {Case{90, onPixels, false, false, Color::red(), kBlue}, Case{-90, onPixels, false, false, kBlue, Color::red()},
        Case{270, {-1.875f, 2.8125f}, false, false, kBlue, Color::red()},
        Case{-90, onPixels, true, false, Color::red(), kBlue}, Case{-90, onPixels, false, true, Color::red(), kBlue},
        Case{90, onPixels, true, true, Color::red(), kBlue},
        Case{90, {0.3f, -1.1f}, false, false, Color::red(), kBlue}}) {
    sr->transform()->setPosition({c.at.x, c.at.y, 0});
    sr->transform()->setLocalEulerAngles({0, 0, c.angle});
    sr->transform()->setLocalScale({c.mirrored ? -0.5f : 0.5f, 0.5f, 1});  // 2 x 1 units
    sr->setFlipX(c.flipX);
    Frames(1);
    SCOPED_TRACE("turned " + std::to_string(c.angle) + " at x " + std::to_string(c.at.x) + (c.flipX ? " flipped" : "") +
                 (c.mirrored ? " mirrored" : ""));
    EXPECT_TRUE(Near(At({c.at.x, c.at.y - 0.5f, 0}), c.low));
    EXPECT_TRUE(Near(At({c.at.x, c.at.y + 0.5f, 0}), c.high));
    EXPECT_TRUE(Near(At({c.at.x + 0.4f, c.at.y + 0.5f, 0}), c.high));  // 1 wide and 2 tall
    EXPECT_TRUE(Near(At({c.at.x + 0.6f, c.at.y, 0}), Color::black()));
    EXPECT_TRUE(Near(At({c.at.x, c.at.y + 1.1f, 0}), Color::black()));
  }
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndOnlyWhileSwitchedOn) {
  Camera* back = MakeCamera({0, 0, -10}, 5, Color::red());
  Camera* front = MakeCamera({0, 0, -10}, 5, kBlue);
  front->gameObject()->setTag("Untagged");
  back->setDepth(0);
  front->setDepth(1);
  SpriteRenderer* sr = MakeSprite("square", {2, 2, 0}, kGreen);
  // Converts through the back camera directly, because At needs a main camera and the last step
  // switches it off. Both cameras stand in the same place, so the result holds for either.
  auto pixel = [&](Vector3 w) {
    Vector3 s = back->WorldToScreenPoint(w);
    return eng().renderer().ReadPixel(int(s.x), int(s.y));
  };
  Frames(1);
  EXPECT_TRUE(Near(pixel({-2, -2, 0}), kBlue));  // the front camera cleared last
  EXPECT_TRUE(Near(pixel({2, 2, 0}), kGreen));
  // Without its own clear the front camera draws over what the back one left, so the back one's
  // red shows.
  front->setClearFlags(Camera::ClearFlags::Nothing);
  Frames(1);
  EXPECT_TRUE(Near(pixel({-2, -2, 0}), Color::red()));
  front->setEnabled(false);
  back->setDepth(5);
  Frames(1);
  EXPECT_TRUE(Near(pixel({-2, -2, 0}), Color::red()));
  // A camera skips layers outside its mask.
  sr->gameObject()->setLayer(9);
  // Clears bit 9 alone, so every layer but the sprite's is still drawn.
  back->setCullingMask(~(1u << 9));
  Frames(1);
  EXPECT_TRUE(Near(pixel({2, 2, 0}), Color::red()));
  back->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Near(pixel({-2, -2, 0}), Color::black()));  // no camera draws
}

TEST_F(RenderTest, MaterialOffsetScrollsTheRepeatingTextureAndFlipMirrorsIt) {
  MakeCamera();
  Halves();
  Material mat = Material::Create("test-scroll");
  SpriteRenderer* sr = MakeSprite("test-halves", {0, 0, 0}, Color::white());
  sr->setMaterial(mat);
  // A second user of the same material, two units higher.
  SpriteRenderer* other = MakeSprite("test-halves", {0, 3, 0}, Color::white());
  // Loads by name into the renderer's own handle, so both sprites share one material and must
  // scroll together.
  ASSERT_TRUE(AssetTraits<Material>::Load(*const_cast<Material*>(&other->material()), "test-scroll"));
  struct Case {
    float offset;
    bool flipX;
    Color left, right;  // at a quarter and three quarters of the sprite's width
  };
  // Offsets count in texture widths: 0.5 or -0.5 swaps the halves, and 1.0 wraps round to the
  // start. A flip swaps them too, so with 0.5 it gives the plain picture.
  for (Case c : {Case{0, false, Color::red(), kBlue}, Case{0.5f, false, kBlue, Color::red()},
                 Case{1.0f, false, Color::red(), kBlue}, Case{-0.5f, false, kBlue, Color::red()},
                 Case{0, true, kBlue, Color::red()}, Case{0.5f, true, Color::red(), kBlue}}) {
    // Goes through the name rather than through mat, so the lookup must reach the same shared
    // material.
    Material::Find("test-scroll").setMainTextureOffset({c.offset, 0});
    sr->setFlipX(c.flipX);
    Frames(1);
    SCOPED_TRACE("offset " + std::to_string(c.offset) + (c.flipX ? " flipped" : ""));
    EXPECT_TRUE(Near(At({-1, 0, 0}), c.left));
    EXPECT_TRUE(Near(At({1, 0, 0}), c.right));
    // The flip belongs to the first sprite alone, so the expected colours fit the other one only
    // in unflipped cases.
    if (!c.flipX) {
      EXPECT_TRUE(Near(At({-1, 3, 0}), c.left));
      EXPECT_TRUE(Near(At({1, 3, 0}), c.right));
    }
  }
}

TEST_F(RenderTest, SpriteColourTintsAndItsAlphaFades) {
  MakeCamera();
  SpriteRenderer* sr = MakeSprite("square", {0, 0, 0}, Color{1, 0, 0, 0.5f});
  Frames(1);
  // Half-transparent red over black gives 0.5 red in an opaque picture; the tolerance is wider
  // because 0.5 falls between two byte values. The brackets keep the macro from splitting the
  // colour at its commas.
  EXPECT_TRUE(NearTol(At({0, 0, 0}), (Color{0.5f, 0, 0, 1}), 0.02f));
  sr->setColor({0.2f, 0.4f, 0.6f, 1});
  Frames(1);
  EXPECT_TRUE(Near(At({0, 0, 0}), (Color{0.2f, 0.4f, 0.6f, 1})));
  sr->setColor({1, 1, 1, 0});
  Frames(1);
  EXPECT_TRUE(Near(At({0, 0, 0}), Color::black()));
}

TEST_F(RenderTest, LineRendererDrawsAThickPolylineThroughItsPoints) {
  MakeCamera();
  auto* line = GameObject::Create("pipe")->AddComponent<LineRenderer>();
  line->setPositionCount(2);
  line->SetPosition(0, {-2, 0, 0});
  line->SetPosition(1, {2, 0, 0});
  line->SetPosition(5, {9, 9, 0});  // out of range: ignored
  line->setWidth(1);
  line->setColor(kGreen);
  Frames(1);
  EXPECT_TRUE(Near(At({0, 0, 0}), kGreen));
  EXPECT_TRUE(Near(At({0, 0.4f, 0}), kGreen));
  EXPECT_TRUE(Near(At({0, 0.6f, 0}), Color::black()));
  EXPECT_TRUE(Near(At({2.2f, 0, 0}), Color::black()));  // square ends

  line->setNumCapVertices(6);
  line->setPositionCount(3);
  // A grown line repeats its last point, so the new point starts at (2, 0, 0) until it is set.
  EXPECT_EQ(line->GetPosition(2), (Vector3{2, 0, 0}));
  line->SetPosition(2, {2, 3, 0});
  Frames(1);
  EXPECT_TRUE(Near(At({2, 1.5f, 0}), kGreen));
  // The corner's tip is at (2.5, -0.5). This point is about 0.64 from the joint, beyond the 0.5
  // radius of a round join, so only a mitre covers it.
  EXPECT_TRUE(Near(At({2.45f, -0.45f, 0}), kGreen));  // the mitred corner
  // The round cap reaches half the width past the start, to x = -2.5.
  EXPECT_TRUE(Near(At({-2.35f, 0, 0}), kGreen));      // round start
  EXPECT_TRUE(Near(At({0, 1.5f, 0}), Color::black()));

  // Local points follow the object.
  line->setUseWorldSpace(false);
  line->transform()->setPosition({0, -3, 0});
  Frames(1);
  EXPECT_TRUE(Near(At({0, -3, 0}), kGreen));
  EXPECT_TRUE(Near(At({0, 0, 0}), Color::black()));
  // Width and colour run from start to end.
  line->SetPositions({{-2.7f, 2, 0}, {2.7f, 2, 0}});
  // The object still sits at y = -3; in world space the points no longer follow it.
  line->setUseWorldSpace(true);
  line->setStartWidth(0.2f);
  line->setEndWidth(2);
  line->setStartColor(Color::red());
  line->setEndColor(kBlue);
  Frames(1);
  EXPECT_TRUE(NearTol(At({-2.6f, 2, 0}), Color::red(), 0.05f));
  EXPECT_TRUE(NearTol(At({2.6f, 2, 0}), kBlue, 0.05f));
  // A tenth of a unit from the start the line is about 0.23 wide, so 0.5 above it is clear. As
  // close to the other end it is about 1.97 wide, and 0.8 above is covered.
  EXPECT_TRUE(Near(At({-2.6f, 2.5f, 0}), Color::black()));
  EXPECT_TRUE(NearTol(At({2.6f, 2.8f, 0}), kBlue, 0.05f));
}

TEST_F(RenderTest, DrawingEveryFrameMatchesDrawingOnRequest) {
  MakeCamera();
  SpriteRenderer* sr = MakeSprite("circle", {1, 1, 0}, Color::red());
  Frames(1);
  std::vector<uint8_t> onRequest = eng().renderer().CaptureFrame();
  eng().renderer().setDrawEveryFrame(true);
  Frames(1);
  // Compares every byte, the circle's soft edge included, so both ways of drawing must blend
  // alike.
  EXPECT_EQ(eng().renderer().CaptureFrame(), onRequest);
  // The picture shows the frame, not later changes.
  sr->setColor(kBlue);
  EXPECT_TRUE(Near(At({1, 1, 0}), Color::red()));
  Frames(1);
  EXPECT_TRUE(Near(At({1, 1, 0}), kBlue));
}

}  // namespace
