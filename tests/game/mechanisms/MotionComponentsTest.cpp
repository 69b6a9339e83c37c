// The self-driven decoration parts: turning, sliding, scrolling, timed removal, random
// backgrounds and pulsing buttons.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/mechanisms/AutoDestroy.h"
#include "game/mechanisms/BgController.h"
#include "game/mechanisms/PingPongMove.h"
#include "game/mechanisms/Rotator.h"
#include "game/mechanisms/ScaleTween.h"
#include "game/mechanisms/TileOffsetMove.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// These tests build bare objects on the plain game fixture and start no level, so each part runs
// on engine time alone.
class MotionTest : public testing_support::GameFixture {
 protected:
  // Degrees turned about z so far, unwrapped from 0..360 for small angles.
  static float TurnedZ(GameObject* go) {
    float z = go->transform()->eulerAngles().z;
    // An angle a hair below zero reads as about 359.9 and becomes -0.1, which still passes a check
    // against 0. This holds for turns under 180 degrees; the largest here is 5 + 50 = 55.
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(MotionTest, RotatorWaitsOutItsDelayThenTurnsForEverUnlessTiedToTheGame) {
  struct Case {
    bool gameDepended;
    float turnedAt1_9, turnedAt3;  // degrees
  };
  // 0.1 x 50 = 5 degrees a second once the 2 s delay is over.
  for (Case c : {Case{false, 0, 5}, Case{true, 0, 0}}) {
    GameObject* go = GameObject::Create("Wheel");
    auto* r = go->AddComponent<Rotator>();
    r->rotationSpeed = 0.1f;
    r->Axis = {0, 0, 1};
    r->beginDelay = 2;
    r->gameDepended = c.gameDepended;
    // This stops 0.1 s short of the delay. The next advance reaches 3 s, which leaves one second
    // of turning, or 5 degrees.
    Advance(1.9);
    EXPECT_NEAR(TurnedZ(go), c.turnedAt1_9, 1e-3) << c.gameDepended;
    EXPECT_FALSE(r->_enabled);
    Advance(1.1);
    // One frame at 60 a second turns the wheel 5 / 60 = 0.083 degrees, so the tolerance forgives
    // the delay ending a frame early or late.
    EXPECT_NEAR(TurnedZ(go), c.turnedAt3, 0.1) << c.gameDepended;
    float before = TurnedZ(go);
    Advance(10);  // still turning long after
    EXPECT_NEAR(TurnedZ(go) - before, c.gameDepended ? 0 : 50, 0.1) << c.gameDepended;
    Destroy(go);
    Frames(1);
  }
}

TEST_F(MotionTest, PingPongMoveSlidesToItsEndAndBackAtAnEvenPace) {
  GameObject* go = GameObject::Create("Slider");
  go->transform()->setPosition({-1, 2, 0});
  auto* m = go->AddComponent<PingPongMove>();
  // The end value is an absolute x, not a distance: from -1 the slider is expected at 3, where an
  // offset would give 2.
  m->endVal = 3;
  m->duration = 1;
  struct Sample {
    double after;
    float x;
  };
  double t = 0;
  // The slide covers 4 units in a second. At 1.25 s it has come back a quarter of the way, 3 - 1 =
  // 2, which an eased motion would miss though it could pass the halfway sample. The last sample
  // shows that the cycle repeats.
  for (Sample s : {Sample{0.5, 1}, Sample{1.0, 3}, Sample{1.25, 2}, Sample{2.0, -1}, Sample{3.0, 3}}) {
    // Sample times count from the start, while Advance takes an interval, so only the difference
    // is passed.
    Advance(s.after - t);
    t = s.after;
    EXPECT_NEAR(go->transform()->position().x, s.x, 0.01) << s.after;
    EXPECT_FLOAT_EQ(go->transform()->position().y, 2);
  }
}

TEST_F(MotionTest, TileOffsetMoveScrollsTheSharedMaterial) {
  Material mat = Material::Create("conveyor");
  // The offset is read through a second renderer holding the same material, which proves that the
  // scroll reaches every user of it and not a private copy.
  auto* other = GameObject::Create("OtherBelt")->AddComponent<SpriteRenderer>();
  other->setMaterial(mat);
  auto* belt = GameObject::Create("Belt")->AddComponent<TileOffsetMove>();
  belt->thisMat = mat;
  belt->speed = 0.25f;
  Advance(2);
  EXPECT_NEAR(other->material().mainTextureOffset().x, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(other->material().mainTextureOffset().y, 0);
}

TEST_F(MotionTest, AutoDestroyRemovesItsObjectAfterItsDuration) {
  // The Ref tests false once its object is gone, where a raw pointer would be left dangling.
  Ref<GameObject> splash(GameObject::Create("Splash"));
  splash->AddComponent<AutoDestroy>();  // 5 s by default
  Advance(4.9);
  EXPECT_TRUE(splash);
  Advance(0.2);
  EXPECT_FALSE(splash);
}

TEST_F(MotionTest, BgControllerPicksAMatchingSpriteAndMaterialAndNeverOneTooFar) {
  std::vector<Sprite> sprites = {Sprite::Find("rounded"), Sprite::Find("circle"), Sprite::Find("square")};
  std::vector<Material> mats = {Material::Create("bg0"), Material::Create("bg1"), Material::Create("bg2")};
  std::vector<SpriteRenderer*> bgs;
  // With even picks among three sprites, the chance that 200 backgrounds miss one is below 1 in
  // 10^30, so the check that all were seen does not fail by luck.
  for (int i = 0; i < 200; ++i) {
    GameObject* go = GameObject::Create("Background");
    auto* c = go->AddComponent<BgController>();
    c->Bg = go->AddComponent<SpriteRenderer>();
    c->AllSprites = sprites;
    c->AllMat = mats;
    bgs.push_back(c->Bg.get());
  }
  Frames(1);
  std::set<size_t> seen;
  for (SpriteRenderer* bg : bgs) {
    size_t k = 0;
    while (k < sprites.size() && !(sprites[k] == bg->sprite())) ++k;
    // The search ends at k == size when nothing matches, so this must stop the test before k
    // indexes the materials.
    ASSERT_LT(k, sprites.size()) << "a sprite from outside the list";
    EXPECT_TRUE(bg->material() == mats[k]);
    seen.insert(k);
  }
  EXPECT_EQ(seen.size(), sprites.size());  // every background is in use
}

TEST_F(MotionTest, BgControllerWithAShortMaterialListKeepsItsOwnMaterial) {
  GameObject* go = GameObject::Create("Background");
  auto* c = go->AddComponent<BgController>();
  c->Bg = go->AddComponent<SpriteRenderer>();
  Material own = Material::Create("own");
  c->Bg->setMaterial(own);
  c->AllSprites = {Sprite::Find("circle"), Sprite::Find("square")};
  // With no materials, either sprite index is past the end of this list, so the result does not
  // depend on the random pick.
  c->AllMat = {};
  Frames(1);
  EXPECT_TRUE(c->Bg->sprite());
  EXPECT_TRUE(c->Bg->material() == own);
}

TEST_F(MotionTest, ScaleTweenPulsesUnlessItsButtonCannotBePressedAtStart) {
  enum class Btn { None, Pressable, Locked, LockedThenPressable };
  for (Btn kind : {Btn::None, Btn::Pressable, Btn::Locked, Btn::LockedThenPressable}) {
    GameObject* go = GameObject::CreateUI("Play");
    Button* b = kind == Btn::None ? nullptr : go->AddComponent<Button>();
    // Both locked kinds start out not pressable; they differ only after the first frame.
    if (b) b->setInteractable(kind == Btn::Pressable);
    go->AddComponent<ScaleTween>();  // to 1.2 in 1 s and back
    // The tween decides during this frame whether to pulse, so unlocking the button afterwards
    // must not start it.
    Frames(1);
    if (kind == Btn::LockedThenPressable) b->setInteractable(true);
    bool pulses = kind == Btn::None || kind == Btn::Pressable;
    Advance(1);
    EXPECT_NEAR(go->transform()->localScale().x, pulses ? 1.2f : 1.0f, 0.01) << static_cast<int>(kind);
    Advance(1);
    EXPECT_NEAR(go->transform()->localScale().y, 1.0f, 0.01) << static_cast<int>(kind);
    Advance(1);
    // The third second checks for a second rise, which a single pulse out and back would fail.
    EXPECT_NEAR(go->transform()->localScale().y, pulses ? 1.2f : 1.0f, 0.01) << static_cast<int>(kind);
  }
}

}  // namespace
