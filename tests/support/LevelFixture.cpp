/*
 * Builds a playable level scene from primitives and drives it through injected pointer input.
 * BuildGameScene makes the shared pieces first, then the levels, whose drop creators point at
 * templates kept on a switched-off shelf. It returns raw pointers into the scene, which
 * LevelFixture keeps in `scene` and replaces at each load. The scene's build function reads the
 * fixture's `options` when it runs, so a reload repeats the last layout. The tap helpers turn
 * world points into pixels with the level camera, and the caller then runs frames to let the game
 * react.
 */
#include "support/LevelFixture.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/actors/Fish.h"
#include "game/actors/FishesHandler.h"
#include "game/actors/MoodSprite.h"
#include "game/levels/HelpHandler.h"
#include "game/liquids/LavaParticle.h"
#include "game/liquids/WaterCreator.h"
#include "game/liquids/WaterTrigger.h"
#include "game/mechanisms/PinPuller.h"
#include "sound/SoundManager.h"
#include "ui/UIHandlerBase.h"

namespace testing_support {

using namespace engine;
using BaseGame::GameManager;

namespace {

constexpr float kSpacing = 0.3f;  // drops of radius 0.15 sit this far apart
constexpr float kPinThickness = 0.3f;

// The size is in world units as long as the parents are unscaled, as they are for the boxes made
// here.
GameObject* Box(const std::string& name, Vector2 center, Vector2 size, GameObject* parent,
                const std::string& tag = "Untagged") {
  GameObject* go = GameObject::Create(name, parent);
  go->setTag(tag);
  go->transform()->setPosition(center);
  go->AddComponent<BoxCollider2D>()->setSize(size);
  return go;
}

GameObject* Point(const std::string& name, Vector2 at, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->setPosition(at);
  return go;
}

// The body and collider sit on the switched-off shelf, so the template itself takes no part in the
// physics.
GameObject* DropTemplate(const std::string& name, int layer, GameObject* shelf) {
  GameObject* d = GameObject::Create(name, shelf);
  d->setLayer(layer);
  d->AddComponent<Rigidbody2D>();
  d->AddComponent<CircleCollider2D>()->setRadius(0.5f);  // 0.15 under a creator scaled 0.3
  return d;
}

GameObject* EffectTemplate(const std::string& name, GameObject* shelf) {
  GameObject* fx = GameObject::Create(name, shelf);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->main.looping = false;
  ps->main.duration = 0.2f;
  ps->main.startLifetime = 0.3f;
  // With a zero rate and no looping, particles come only from the burst, so a spawned effect is
  // brief.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {ParticleBurst{0, 4, 1, 0.01f}};
  return fx;
}

AudioClip Clip(const std::string& name) {
  return AudioClip::FromSamples(name, std::vector<float>(11025, 0.0f), 22050);  // half a second
}

std::vector<AudioClip> Clips(int source, int n) {
  std::vector<AudioClip> out;
  // Clips(3, 4) yields "s3_0" to "s3_3", the names PlayingClip reports back.
  for (int i = 0; i < n; ++i) out.push_back(Clip("s" + std::to_string(source) + "_" + std::to_string(i)));
  return out;
}

AudioSource* Source(const std::string& name, GameObject* parent) {
  auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
  s->playOnAwake = false;
  return s;
}

struct Cup {
  PinPuller* pin = nullptr;
  WaterCreator* creator = nullptr;
};

// A cup whose floor is a puller pin, with a drop grid resting on the pin. The creator sits
// under `holder` ("Water" or "Lava") so the collection area counts its drops.
Cup MakeCup(const CupOptions& c, GameObject* level, GameObject* holder, GameObject* dropTemplate, bool water,
            const LevelOptions& o) {
  Cup cup;
  // An empty grid builds nothing and leaves both pointers null, so a dry level has no water pin to
  // tap.
  if (c.rows <= 0 || c.columns <= 0) return cup;
  // For the default water cup, 10 columns give w = 3 and left = -3.9, so the inside spans -3.9 to
  // -0.9. Four rows give h = 2.2, and the walls run from 2.7 up to 4.9.
  const float w = c.columns * kSpacing;
  const float left = c.centerX - w * 0.5f;
  const float h = c.wallHeight > 0 ? c.wallHeight : c.rows * kSpacing + 1.0f;
  const float wallBottom = c.pinY - kPinThickness * 0.5f;
  GameObject* walls = GameObject::Create(water ? "WaterCup" : "LavaCup", level);
  // The walls are 0.4 thick and centred 0.2 outside the grid, which puts their inner faces exactly
  // at its edges.
  Box("wall", {left - 0.2f, wallBottom + h * 0.5f}, {0.4f, h}, walls);
  Box("wall", {left + w + 0.2f, wallBottom + h * 0.5f}, {0.4f, h}, walls);

  // The extra 0.8 is the thickness of both walls, so the pin reaches their outer faces and leaves
  // no gap at the corners.
  GameObject* pin = Box(water ? "WaterPin" : "LavaPin", {c.centerX, c.pinY}, {w + 0.8f, kPinThickness}, level, "Pin");
  cup.pin = pin->AddComponent<PinPuller>();
  // The pin slides away from the middle of the screen; a cup centred on 0 opens to the left.
  float dir = c.centerX <= 0 ? -1.0f : 1.0f;
  // At least w + 1 of travel takes the pin's trailing end 0.6 past the inner face of the wall, so
  // the floor opens fully. The default cup moves 4.5, from x = -2.4 to -6.9.
  float travel = std::max(c.pinTravel, w + 1.0f);
  cup.pin->targetPoint =
      Point(water ? "WaterPinTarget" : "LavaPinTarget", {c.centerX + dir * travel, c.pinY}, level)->transform();

  GameObject* creatorGo = GameObject::Create(water ? "WaterGrid" : "LavaGrid", holder);
  // The creator stands at the top left drop. For the default cup that is (-3.75, 4.06); three
  // spacings lower, the bottom row is centred at 3.16, so drops of radius 0.15 start 0.01 above
  // the pin's top at 3.0.
  creatorGo->transform()->setPosition(
      {left + kSpacing * 0.5f, c.pinY + kPinThickness * 0.5f + 0.16f + (c.rows - 1) * kSpacing});
  creatorGo->transform()->setLocalScale({kSpacing, kSpacing, 1});
  cup.creator = creatorGo->AddComponent<WaterCreator>();
  cup.creator->waterParticle = dropTemplate;
  cup.creator->_liquidType = water ? WaterCreator::liquidType::water : WaterCreator::liquidType::lava;
  cup.creator->rows = c.rows;
  cup.creator->columns = c.columns;
  cup.creator->isPipe = false;
  cup.creator->GScale = o.waterGScale;
  // Only the water cup follows the gas option; a lava cup in the same level stays liquid.
  cup.creator->isGasLevel = water && o.gasLevel;
  return cup;
}

LevelParts MakeLevel(int n, GameObject* levels, const LevelOptions& o, GameObject* waterDrop, GameObject* lavaDrop) {
  LevelParts p;
  p.root = GameObject::Create("Level" + std::to_string(n), levels);
  // This holder exists even when the water cup is empty, while the lava holder is made only along
  // with a lava cup.
  GameObject* waterHolder = GameObject::Create("Water", p.root);
  Cup w = MakeCup(o.water, p.root, waterHolder, waterDrop, true, o);
  p.waterPin = w.pin;
  p.waterCreator = w.creator;
  if (o.lava.rows > 0 && o.lava.columns > 0) {
    GameObject* lavaHolder = GameObject::Create("Lava", p.root);
    Cup l = MakeCup(o.lava, p.root, lavaHolder, lavaDrop, false, o);
    p.lavaPin = l.pin;
    p.lavaCreator = l.creator;
  }
  // Obstacles carry the pin tag but get no PinPuller, so a tap cannot slide them out.
  for (auto& [center, size] : o.obstacles) Box("obstacle", center, size, p.root, "Pin");

  GameObject* bowl = GameObject::Create("Bowl", p.root);
  const float hw = o.bowlHalfWidth, floorY = o.bowlFloorY, topY = o.bowlTopY;
  Box("floor", {0, floorY - 0.2f}, {2 * hw + 0.8f, 0.4f}, bowl);
  // The walls start at the underside of the floor to close the corners: by default they run from
  // -8.6 to -5.1, which is 3.5 high and centred at -6.85.
  Box("wall", {-hw - 0.2f, (floorY - 0.4f + topY) * 0.5f}, {0.4f, topY - floorY + 0.4f}, bowl);
  Box("wall", {hw + 0.2f, (floorY - 0.4f + topY) * 0.5f}, {0.4f, topY - floorY + 0.4f}, bowl);
  // The area begins 0.05 above the floor so that the two do not touch. By default it covers -8.15
  // to -5.1. It is made a trigger so that drops fall through it instead of landing on it.
  GameObject* area = Box("CollectionArea", {0, (floorY + 0.05f + topY) * 0.5f}, {2 * hw, topY - floorY - 0.05f}, bowl);
  area->GetComponent<BoxCollider2D>()->setIsTrigger(true);
  p.area = area->AddComponent<WaterTrigger>();
  return p;
}

void MakeHolder(GameScene& s, const LevelOptions& o) {
  GameObject* holderGo = GameObject::Create("Fishes");
  s.holder = holderGo->AddComponent<FishesHandler>();
  // Without a fish the holder still exists with an empty list, and the scene's fish, animator and
  // second collider pointers stay null.
  if (!o.fish) return;
  GameObject* fish = GameObject::Create("Fish", holderGo);
  // The first collider is 0.6 high, so a centre 0.31 above the floor leaves it 0.01 clear at the
  // start.
  fish->transform()->setPosition({0, o.bowlFloorY + 0.31f});
  fish->AddComponent<Rigidbody2D>()->setFreezeRotation(true);
  fish->AddComponent<BoxCollider2D>()->setSize({1.2f, 0.6f});
  // Both colliders are of one type, so the second is kept by pointer for the fish and for tests to
  // tell it apart.
  auto* second = fish->AddComponent<BoxCollider2D>();
  second->setSize({1.6f, 1.0f});
  s.fishSecondCollider = second;
  s.fishAnimator = fish->AddComponent<Animator>();
  fish->AddComponent<SpriteRenderer>()->setSprite(Sprite::Find("circle"));
  auto* mood = fish->AddComponent<MoodSprite>();
  mood->normalSprite = "circle";
  mood->happySprite = "rounded";
  mood->sadSprite = "triangle";
  GameObject* fin = GameObject::Create("Fin", fish);
  fin->transform()->setLocalPosition({-0.6f, 0, 0});
  fin->AddComponent<SpriteRenderer>()->setSprite(Sprite::Find("triangle"));
  s.fish = fish->AddComponent<Fish>();
  s.fish->secondaryCollider = second;
  s.holder->fishes.push_back(fish);
}

}  // namespace

GameScene BuildGameScene(const LevelOptions& o) {
  GameScene s;

  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform()->setPosition({0, 0, -10});
  s.camera = camGo->AddComponent<Camera>();
  s.camera->setOrthographicSize(9.6f);

  s.templates = GameObject::Create("Templates");
  // The shelf is switched off before it gets children, so no template is ever active.
  s.templates->SetActive(false);
  GameObject* waterDrop = DropTemplate("WaterDrop", 9, s.templates);
  GameObject* lavaDrop = DropTemplate("LavaDrop", 11, s.templates);
  lavaDrop->AddComponent<LavaParticle>();

  // The page controller with pages 0..7, the HUD's stars and keys, and the result-page buttons.
  GameObject* uiGo = GameObject::CreateUI("UI");
  s.ui = uiGo->AddComponent<UIHandlerBase>();
  // The pages come first because the labels and buttons below are parented to pages 0 and 2.
  for (int i = 0; i < 8; ++i) s.ui->pages.push_back(GameObject::CreateUI("page" + std::to_string(i), uiGo));
  GameObject* hud = GameObject::CreateUI("HUD", uiGo);
  for (int i = 0; i < 3; ++i) s.ui->stars.push_back(GameObject::CreateUI("star" + std::to_string(i), hud));
  for (int i = 0; i < 3; ++i) s.ui->keys.push_back(GameObject::CreateUI("key" + std::to_string(i), hud));
  s.ui->levelTxt = GameObject::CreateUI("LevelText", s.ui->pages[0].get())->AddComponent<Text>();
  s.ui->FishBtn = GameObject::CreateUI("FishBtn", s.ui->pages[0].get());
  s.ui->lcLevelNumTxt = GameObject::CreateUI("LcLevelText", s.ui->pages[2].get())->AddComponent<Text>();
  s.ui->bossLvlBtn = GameObject::CreateUI("BossBtn", s.ui->pages[2].get());
  s.ui->chestBtn = GameObject::CreateUI("ChestBtn", s.ui->pages[2].get());

  GameObject* soundGo = GameObject::Create("Sound");
  s.sound = soundGo->AddComponent<SoundManager>();
  // No music source is wired in this scene, only the four effect channels.
  s.sound->PlayMusicDefault = false;
  s.sound->SORUCE1 = Source("src1", soundGo);
  s.sound->SOURCE2 = Source("src2", soundGo);
  s.sound->SOURCE3 = Source("src3", soundGo);
  s.sound->SOURCE4 = Source("src4", soundGo);
  s.sound->source1clips = Clips(1, 2);
  s.sound->source2clips = Clips(2, 2);
  s.sound->source3clips = Clips(3, 4);
  s.sound->source4clips = Clips(4, 1);

  GameObject* hintsGo = GameObject::Create("Hints");
  s.hints = hintsGo->AddComponent<HelpHandler>();
  for (int i = 0; i < 6; ++i) {
    // The names count from 1 but the list from 0: "help1" is helps[0].
    GameObject* h = GameObject::Create("help" + std::to_string(i + 1), hintsGo);
    h->SetActive(false);
    s.hints->helps.push_back(h);
  }

  // Exactly one of the two MakeHolder calls runs. The option moves the holder to either side of
  // the level controller in creation order, so tests can cover both.
  if (o.holderFirst) MakeHolder(s, o);

  GameObject* gmGo = GameObject::Create("GameManager");
  s.gm = gmGo->AddComponent<GameManager>();
  s.gm->_uiHandler = s.ui;
  s.gm->_helpHandler = s.hints;
  s.gm->PinMoveCamera = s.camera;
  s.gm->type = o.celebration;
  s.gm->_waterType = o.waterType;
  // Copies keep the template's name, so CountNamed finds spawned effects by these names while the
  // switched-off originals are left out.
  s.gm->lavaEffect = EffectTemplate(kLavaFx, s.templates);
  s.gm->lavaWaterContactEffect = EffectTemplate(kLavaWaterFx, s.templates);
  s.gm->blastEffect = EffectTemplate(kBlastFx, s.templates);
  s.gm->waterSplashEffect = EffectTemplate(kSplashFx, s.templates);

  if (!o.holderFirst) MakeHolder(s, o);

  GameObject* levels = GameObject::Create("Levels");
  // All levels are identical and stand in the same place. Entry i of `s.levels` and of the
  // controller's list is the same object, which lets level() index by the current level number
  // minus one.
  for (int i = 0; i < o.levels; ++i) {
    s.levels.push_back(MakeLevel(i + 1, levels, o, waterDrop, lavaDrop));
    s.gm->levelsList.push_back(s.levels.back().root);
  }
  return s;
}

int CountNamed(const std::string& name) {
  int n = 0;
  std::function<void(const std::vector<std::shared_ptr<GameObject>>&)> walk = [&](auto& list) {
    for (auto& g : list) {
      // An object that is marked destroyed but still listed in the tree is not counted.
      if (g->name() == name && g->activeInHierarchy() && !g->destroyed()) ++n;
      walk(g->children());
    }
  };
  walk(World::Current().activeScene().roots());
  return n;
}

std::string PlayingClip(AudioSource* source) {
  // A null source gives the same empty answer as a silent one.
  if (!source || !source->isPlaying()) return "";
  return source->clip.name();
}

// ---- the fixture ----

void LevelFixture::LoadLevel(const LevelOptions& o) {
  // The options are stored before loading because the build function reads this member rather than
  // a copy. A second call with other options therefore changes the layout without registering the
  // scene again.
  options = o;
  if (sceneIndex_ < 0)
    sceneIndex_ = world().scenes().AddScene(
        UIHandlerBase::GameSceneName, [this] { return MakeFunctionJob([this] { scene = BuildGameScene(options); }); });
  ReloadLevel();
}

// Loading runs the build function again and overwrites `scene`, so pointers a test took from it
// earlier must be fetched anew.
void LevelFixture::ReloadLevel() {
  std::string err;
  ASSERT_TRUE(world().scenes().LoadNow(sceneIndex_, &err)) << err;
}

Vector2 LevelFixture::PixelOf(Vector3 w) const { return scene.camera->WorldToScreenPoint(w).xy(); }

void LevelFixture::TapWorld(Vector3 w) { TapPixel(PixelOf(w)); }

void LevelFixture::PressWorld(Vector3 w) { eng().input().PointerDown(PixelOf(w)); }

void LevelFixture::MoveToPixel(Vector2 px) { eng().input().PointerMove(px); }

// The release happens at the last pointer position, so a drag ends where MoveToPixel left it.
void LevelFixture::Release() { eng().input().PointerUp(eng().input().mousePosition().xy()); }

double LevelFixture::RunUntil(const std::function<bool()>& done, double seconds) {
  double start = world().clock().time();
  // Adding 0.5 rounds to the nearest frame: 1.1 s becomes 66 frames. The condition is tested
  // before each frame, so one that already holds costs no frame and returns 0. Running out of time
  // is not reported; the caller has to check the condition itself.
  int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames && !done(); ++i) Frames(1);
  return world().clock().time() - start;
}

void LevelFixture::TapPin(PinPuller* pin) {
  TapWorld(pin->transform()->position());
  // The tap only queues input, so a frame must run before the pin can respond.
  Frames(1);
}

void LevelFixture::StartAndPullWater() {
  Advance(1.1);
  // A failed assertion leaves only this helper, before the tap; the calling test carries on.
  ASSERT_TRUE(GameManager::gameActive);
  TapPin(level().waterPin);
}

bool LevelFixture::PageShown(int i) const {
  // This reads the page's own switch, not its parents', and a missing page counts as hidden. The
  // index must lie within the page list.
  GameObject* p = scene.ui->pages[i].get();
  return p && p->activeSelf();
}

}  // namespace testing_support
