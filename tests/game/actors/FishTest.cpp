// The fish and its holder: what touching it does, gas hits, burning, and which fish plays.
#include <gtest/gtest.h>

#include "base/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Fish.h"
#include "game/actors/FishesHandler.h"
#include "game/actors/MoodSprite.h"
#include "game/levels/GameManager.h"
#include "game/liquids/GasPoison.h"
#include "sound/SoundManager.h"
#include "support/LevelFixture.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// Tests call Load themselves rather than from SetUp, because some of them loop over cases and need
// a fresh level for each one.
class FishTest : public testing_support::LevelFixture {
 protected:
  void Load() { LoadLevel(testing_support::LevelOptions::Dry()); }
  // A body dropped onto the fish from just above it.
  GameObject* DropOnFish(const std::string& name, const std::string& tag, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->setTag(tag);
    g->setLayer(layer);
    // With a box 0.4 high, the body's lower edge starts 0.7 above the fish's origin, so it has to
    // fall onto the fish.
    g->transform()->setPosition(scene.fish->transform()->position() + Vector3{0, 0.9f, 0});
    g->AddComponent<Rigidbody2D>()->setGravityScale(2);
    g->AddComponent<BoxCollider2D>()->setSize({0.4f, 0.4f});
    return g;
  }
  int Fails() { return eng().platform().sandbox().vibrations(); }  // one per failed level
  // Gas for tests that call OnParticleCollision by hand. Emission is off, so no real particle adds
  // a hit, and the object is built inactive so that freezeFish is already false when the GasPoison
  // component is switched on.
  GameObject* GasObject() {
    GameObject* g = GameObject::Create("Gas");
    g->SetActive(false);
    g->AddComponent<ParticleSystem>()->emission.enabled = false;
    g->AddComponent<GasPoison>()->freezeFish = false;
    g->SetActive(true);
    return g;
  }
  // The burn fades towards red, which lowers green and leaves red at 1, so the tests read the
  // green channel to see how far it has gone.
  Color BodyColor() const { return scene.fish->GetComponent<SpriteRenderer>()->color(); }
};

TEST_F(FishTest, WhatTouchesTheFishDecides) {
  struct Case {
    const char* name;
    const char* tag;
    int layer;
    bool fails;
    const char* effect;  // spawned at the other object
    bool burns;
  };
  // Octopus and the two boss rows have no enemy tag and sit on layer 0 like Stone, so only their
  // names can mark them as enemies. Stone is the control: it lands and nothing happens.
  const Case cases[] = {
      {"Crab", "Enemy", 0, true, testing_support::kLavaFx, false},
      {"Octopus", "Untagged", 0, true, testing_support::kLavaFx, false},
      {"BossArm", "Untagged", 0, true, testing_support::kLavaFx, false},
      {"Bossbody", "Untagged", 0, true, testing_support::kLavaFx, false},
      {"Bomb", "Bomb", 0, true, testing_support::kBlastFx, true},
      {"lava", "Untagged", 11, false, testing_support::kLavaFx, false},
      {"Stone", "Stone", 0, false, nullptr, false},
  };
  for (const Case& c : cases) {
    Load();
    // Passes the first second of the level, during which an enemy's touch does nothing.
    Advance(1.1);
    // A baseline for this case, so that the check below counts only the failures this body causes.
    int fails = Fails();
    // Both objects are held through Ref, which turns false once its object is destroyed; the
    // checks at the end depend on that.
    Ref<GameObject> other(DropOnFish(c.name, c.tag, c.layer));
    Ref<GameObject> fish(scene.fish->gameObject());
    // Stops at the first sign of contact, so the waits below are timed from the touch. Stone
    // neither fails the level nor has an effect, so its case runs the full second.
    RunUntil([&] { return Fails() > fails || (c.effect && testing_support::CountNamed(c.effect) > 0); }, 1);
    EXPECT_EQ(Fails() - fails, c.fails ? 1 : 0) << c.name;
    if (c.effect) {
      EXPECT_EQ(testing_support::CountNamed(c.effect), 1) << c.name;
    }
    EXPECT_EQ(scene.fish->burnStarted, c.burns) << c.name;
    Advance(0.1);
    EXPECT_EQ(BodyColor().g < 0.99f, c.burns) << c.name << " pulses red";
    EXPECT_EQ(GameManager::isPause, c.fails) << c.name;
    Advance(1.0);
    EXPECT_EQ(!fish, c.burns) << c.name << ": a bombed fish goes a second later";
    // 1.1 seconds after the touch only the bomb has gone, together with the fish. The lava body is
    // still there, as are the enemies and the stone.
    EXPECT_EQ(!other, c.burns) << c.name;
  }
}

TEST_F(FishTest, EnemiesDoNothingBeforeTheLevelIsLiveOrAfterItsResult) {
  Load();
  DropOnFish("Crab", "Enemy");
  Advance(0.8);  // lands during the first second
  // Carries the level past its first second with the crab already landed: a touch that came too
  // early is not made up for once the level is live.
  Advance(1.0);
  EXPECT_EQ(Fails(), 0);
  EXPECT_EQ(testing_support::CountNamed(testing_support::kLavaFx), 0);
  scene.gm->LevelFail();
  DropOnFish("Octopus", "Untagged");
  Advance(1);
  // The one failure is the direct LevelFail call above; the octopus adds neither a second one nor
  // an effect.
  EXPECT_EQ(Fails(), 1);
  EXPECT_EQ(testing_support::CountNamed(testing_support::kLavaFx), 0);
}

// Four gas hits leave the fish alive; the fifth fails the level and saddens the fish; more
// hits fail nothing more. Gas counts after a win too.
TEST_F(FishTest, TheFifthGasHitKills) {
  for (bool afterWin : {false, true}) {
    Load();
    Advance(1.1);
    if (afterWin) {
      scene.gm->MakeFishHappy();
      GameManager::gameActive = false;  // as the won area leaves it
    }
    GameObject* gas = GasObject();
    int fails = Fails();
    // Calling the handler directly gives exactly one hit per call, with no dependence on particle
    // timing.
    for (int i = 0; i < 4; ++i) scene.fish->OnParticleCollision(gas);
    EXPECT_EQ(Fails(), fails);
    EXPECT_FALSE(scene.fish->burnStarted);
    scene.fish->OnParticleCollision(gas);
    EXPECT_EQ(Fails(), fails + 1) << afterWin;
    EXPECT_TRUE(scene.fishAnimator->GetBool("Sad"));
    EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE3.get()), "s3_3");
    EXPECT_TRUE(scene.fish->burnStarted);
    scene.fish->OnParticleCollision(gas);
    EXPECT_EQ(Fails(), fails + 1);
    // Four hits, the fatal fifth and one more: the counter goes on after the fish's death, though
    // the level fails only once.
    EXPECT_EQ(scene.fish->hits, 6);
  }
}

TEST_F(FishTest, OnlyGasParticlesCount) {
  Load();
  Advance(1.1);
  GameObject* splash = GameObject::Create("Splash");
  splash->AddComponent<ParticleSystem>();
  // Eight hits would be well past the fatal fifth if they counted, but this system has no
  // GasPoison component.
  for (int i = 0; i < 8; ++i) scene.fish->OnParticleCollision(splash);
  EXPECT_EQ(scene.fish->hits, 0);
}

// Real gas on the fish: it holds the fish still, and the fifth hit frame kills it. The
// burning fish pulses to red in a second and back, for as long as it stays.
TEST_F(FishTest, GasAimedAtTheFishKillsItAndItBurns) {
  Load();
  Advance(1.1);
  GameObject* g = GameObject::Create("Gas");
  g->transform()->setPosition(scene.fish->transform()->position() + Vector3{0, 2, 0});
  // Half a turn points the emission down at the fish, two units below.
  g->transform()->setEulerAngles({0, 0, 180});
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->main.startSpeed = 6;
  ps->main.startSize = 0.1f;
  ps->shape.angle = 5;
  ps->shape.radius = 0.1f;
  ps->emission.rateOverTime = 20;
  ps->collision.enabled = true;
  ps->collision.collidesWith = 1 << 0;
  // A particle loses its whole lifetime on its first collision, so it cannot bounce and hit again.
  ps->collision.lifetimeLoss = 1;
  // freezeFish keeps its default here, unlike in GasObject, and the fish's body turns kinematic
  // within a frame.
  g->AddComponent<GasPoison>();
  Frames(1);
  EXPECT_TRUE(scene.fish->GetComponent<Rigidbody2D>()->isKinematic());
  double t = RunUntil([this] { return scene.fish->burnStarted; }, 3);
  EXPECT_LT(t, 3);
  EXPECT_EQ(Fails(), 1);
  ps->Stop(true, true);
  // Green is followed from the start of the burn: 0.5 at half a second, 0 at one second, back to 1
  // at two, and 0.5 again at 2.5, which shows that a second pulse has begun.
  Advance(0.5);
  EXPECT_NEAR(BodyColor().g, 0.5f, 0.05f);
  Advance(0.5);
  EXPECT_NEAR(BodyColor().g, 0.0f, 0.05f);
  Advance(1.0);
  EXPECT_NEAR(BodyColor().g, 1.0f, 0.05f);
  Advance(0.5);
  EXPECT_NEAR(BodyColor().g, 0.5f, 0.05f) << "keeps pulsing";
  EXPECT_FLOAT_EQ(BodyColor().r, 1);
}

TEST_F(FishTest, ASwitchedOnFishGathersItsRenderersAndHidesItsSecondCollider) {
  Load();
  EXPECT_EQ(scene.fish->bodies.size(), 2u);
  EXPECT_FALSE(scene.fishSecondCollider->enabled());
  scene.fish->EnableSecondCollider();
  scene.fish->AlphaFish(0.3f);
  EXPECT_FLOAT_EQ(scene.fish->GetComponent<SpriteRenderer>()->color().a, 0.3f);
  // The collider was enabled just above, so finding it disabled after this off and on shows that
  // each switching on hides it again, not just the first.
  scene.fish->gameObject()->SetActive(false);
  scene.fish->gameObject()->SetActive(true);
  EXPECT_FALSE(scene.fishSecondCollider->enabled());
}

class FishHolderTest : public FishTest {
 protected:
  // A holder with `n` fish, switched on at once.
  FishesHandler* Holder(int n, bool inGame, bool unlockPage) {
    // The holder is returned still inactive, because it picks its fish when switched on. Callers
    // set selectedFish or the saved count, and any extra fields, before they activate it.
    GameObject* h = GameObject::Create("Holder");
    h->SetActive(false);
    auto* holder = h->AddComponent<FishesHandler>();
    holder->isInagame = inGame;
    holder->fishUnlockPage = unlockPage;
    for (int i = 0; i < n; ++i) {
      GameObject* f = GameObject::Create("fish" + std::to_string(i), h);
      f->AddComponent<Rigidbody2D>()->setGravityScale(0);
      f->AddComponent<Animator>();
      f->AddComponent<Fish>();
      holder->fishes.push_back(f);
    }
    return holder;
  }
  // Returns the index of the active fish, or -1 if none is active, and reports a test failure if
  // it finds more than one.
  static int Shown(FishesHandler* h) {
    int shown = -1;
    for (size_t i = 0; i < h->fishes.size(); ++i)
      if (h->fishes[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one fish at a time";
        shown = static_cast<int>(i);
      }
    return shown;
  }
};

TEST_F(FishHolderTest, TheSelectedFishPlaysAndAMissingOneFallsBackToTheFirst) {
  Load();
  struct Case {
    int selected, shown;
  };
  // With three fish the valid indexes are 0 to 2. Both 8 and -1 fall outside and give fish 0; a
  // high index is not clamped to the last fish.
  for (Case c : {Case{2, 2}, Case{0, 0}, Case{8, 0}, Case{-1, 0}}) {
    FishesHandler::selectedFish = c.selected;
    FishesHandler* h = Holder(3, true, false);
    h->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(h), c.shown) << c.selected;
    // The holder also hands the chosen fish to the game manager, replacing the level's own.
    EXPECT_EQ(scene.gm->fish.get(), h->fishes[c.shown]->GetComponent<Fish>());
    Animator* a = h->fishes[c.shown]->GetComponent<Animator>();
    EXPECT_TRUE(a->GetBool("Happy"));
    EXPECT_FALSE(a->GetBool("Sad"));
    // Removes this holder and its fish before the next case builds a new one.
    Destroy(h->gameObject());
    Frames(1);
  }
}

TEST_F(FishHolderTest, ADynamicFishCarriesTheCollectionArea) {
  Load();
  FishesHandler::selectedFish = 1;
  FishesHandler* h = Holder(2, true, false);
  GameObject* area = GameObject::Create("Area");
  h->waterTrigger = area;
  h->isFishDynamic = true;
  h->gameObject()->SetActive(true);
  // The area becomes a child of the selected fish, index 1, and so moves along with it.
  EXPECT_EQ(area->parent(), h->fishes[1].get());
  EXPECT_TRUE(h->fishes[1]->GetComponent<Rigidbody2D>()->freezeRotation());
}

TEST_F(FishHolderTest, TheUnlockPageShowsTheNewestEarnedFish) {
  Load();
  struct Case {
    int saved, shown;
  };
  // Here the saved number is clamped to the five fish: 7 becomes 4, the last index, and -3 becomes
  // 0. In the game a number that is too high gives the first fish instead.
  for (Case c : {Case{7, 4}, Case{2, 2}, Case{-3, 0}}) {
    PlayerPrefs::SetInt(GameEnums::fishesAvailable, c.saved);
    FishesHandler* h = Holder(5, false, true);
    h->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(h), c.shown) << c.saved;
    EXPECT_TRUE(h->fishes[c.shown]->GetComponent<Animator>()->GetBool("Happy"));
    Destroy(h->gameObject());
    Frames(1);
  }
}

TEST_F(FishTest, TheMoodSpriteFollowsTheAnimator) {
  Load();
  Frames(1);
  auto* r = scene.fish->GetComponent<SpriteRenderer>();
  struct Case {
    bool happy, sad;
    const char* sprite;
  };
  // Sad wins when both flags are set, and with neither set the sprite is the plain circle.
  for (Case c : {Case{true, false, "rounded"}, Case{true, true, "triangle"}, Case{false, false, "circle"},
                 Case{false, true, "triangle"}}) {
    scene.fishAnimator->SetBool("Happy", c.happy);
    scene.fishAnimator->SetBool("Sad", c.sad);
    // The sprite is updated from the flags during a frame, not by SetBool itself.
    Frames(1);
    EXPECT_EQ(r->sprite().name(), c.sprite) << c.happy << c.sad;
  }
}

}  // namespace
