// A game scene built in code: camera, page controller, sound player, tutorial hints, the fish
// holder with one fish, the level controller and a list of identical levels. Each level has
// a water cup closed by a pin, the drop grid under an object named "Water" (optionally a lava
// cup under "Lava"), and a bowl below with the collection area. Taps go through the real
// input path: world point -> screen pixels through the level camera -> injected pointer.
//
// Layout in world units (the screen is 10.8 x 19.2, origin at its centre): cups hang at
// y ~ 3 with their pins as floors; the bowl spans x -4.3..4.3 above a floor at y = -8.2,
// and the fish sits on that floor.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelSelectionHandler.h"
#include "sound/SoundManager.h"
#include "support/GameFixture.h"

namespace engine {
class Camera;
class Animator;
class Rigidbody2D;
class Collider2D;
class AudioSource;
}  // namespace engine
class UIHandlerBase;
class HelpHandler;
class FishesHandler;
class Fish;
class PinPuller;
class WaterCreator;
class WaterTrigger;

namespace testing_support {

struct CupOptions {
  int rows = 0, columns = 0;  // no cup when either is 0
  float centerX = 0;
  float pinY = 2.85f;      // centre of the pin that closes the cup
  float pinTravel = 4.5f;  // how far the pin slides out (sideways, away from the centre)
  float wallHeight = 0;    // 0: the grid's height plus one unit
};

struct LevelOptions {
  int levels = 3;  // identical entries of the level list
  CupOptions water{4, 10, -2.4f};
  CupOptions lava{0, 0, 1.8f};
  bool gasLevel = false;
  int waterGScale = 1;
  // Static pins tagged "Pin" in the fall path: centre and size.
  std::vector<std::pair<engine::Vector2, engine::Vector2>> obstacles;
  float bowlHalfWidth = 4.3f;  // interior
  float bowlFloorY = -8.2f;    // top of the floor
  float bowlTopY = -5.1f;      // top of the collection area and the walls
  bool holderFirst = false;    // the fish holder comes before the level controller in the scene
  int celebration = 2;         // GameManager::type
  BaseGame::GameManager::WaterType waterType = BaseGame::GameManager::WaterType::type1;
  bool fish = true;

  // A level without drops: for tests that bring their own pieces, or only the sequences.
  static LevelOptions Dry() {
    LevelOptions o;
    o.water = {};
    return o;
  }
};

// Handles into the loaded scene; valid until the next load.
struct LevelParts {
  engine::GameObject* root = nullptr;
  PinPuller* waterPin = nullptr;
  PinPuller* lavaPin = nullptr;
  WaterCreator* waterCreator = nullptr;
  WaterCreator* lavaCreator = nullptr;
  WaterTrigger* area = nullptr;
};

struct GameScene {
  engine::Camera* camera = nullptr;
  UIHandlerBase* ui = nullptr;
  SoundManager* sound = nullptr;
  HelpHandler* hints = nullptr;
  FishesHandler* holder = nullptr;
  Fish* fish = nullptr;
  engine::Animator* fishAnimator = nullptr;
  engine::Collider2D* fishSecondCollider = nullptr;
  BaseGame::GameManager* gm = nullptr;
  engine::GameObject* templates = nullptr;  // switched-off holder of drop and effect templates
  std::vector<LevelParts> levels;
};

// Builds the scene into the scene under construction (or the active scene).
GameScene BuildGameScene(const LevelOptions& o);

// Effect template names; copies carry the same name.
inline const char* kLavaFx = "fx_lava";
inline const char* kLavaWaterFx = "fx_lava_water";
inline const char* kBlastFx = "fx_blast";
inline const char* kSplashFx = "fx_splash";
// A gas emitter at `at` that emits nothing by itself (a test emits from it or hands it to a
// collision): poison that leaves the fish free to move, or with `poison` false a plain
// particle object named "Splash".
engine::GameObject* StillGas(engine::Vector2 at, bool poison = true);
// How a sprayed gas emitter sprays.
struct GasSpray {
  float speed = 8;
  float lifetime = 2;
  float angle = 0;  // of the spray cone
  float radius = 0.05f;
  float rate = 30;  // particles a second
  int collidesWith = 0;
};
// A poison gas emitter two units above `target`, pointing down at it and spraying as told;
// its particles die on their first hit.
engine::GameObject* SprayedGas(engine::Vector3 target, const GasSpray& spray);

// Switched-on objects with this name in the active scene (templates do not count).
int CountNamed(const std::string& name);

// Sound clips of the fixture's sound player are named "s<source>_<index>", e.g. "s3_1".
std::string ClipName(int source, int index);
std::string PlayingClip(engine::AudioSource* source);

class LevelFixture : public GameFixture {
 protected:
  // Registers the game scene "MainGame_New" (once) and loads it now, built with `o`.
  void LoadLevel(const LevelOptions& o = {});
  // Loads the game scene again, as retry and next level do.
  void ReloadLevel();

  engine::Vector2 PixelOf(engine::Vector3 world) const;
  // Press and release on a world point (the release lands a frame later); runs no frame.
  void TapWorld(engine::Vector3 world);
  void PressWorld(engine::Vector3 world);
  void MoveToPixel(engine::Vector2 px);
  void Release();
  // Runs frames until `done` holds, at most `seconds`; returns the game time it took.
  double RunUntil(const std::function<bool()>& done, double seconds);

  // Taps the middle of a pin and runs the frame that sees it.
  void TapPin(PinPuller* pin);
  // Plays past the level start (input on) and taps the water pin of the current level.
  void StartAndPullWater();

  LevelParts& level() { return scene.levels[BaseGame::LevelSelectionHandler::currentLevel - 1]; }
  bool PageShown(int i) const;

  GameScene scene;
  LevelOptions options;

 private:
  int sceneIndex_ = -1;
};

}  // namespace testing_support
