// The level controller of the game scene: switches on the level to play, turns input on a
// second later, runs the won and failed sequences, awards keys, draws the score and sets
// the fish's mood. Its statics are the progress shared across scene reloads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "game/levels/GameMode.h"
#include "game/levels/GamePages.h"

namespace engine {
class Camera;
}
class HelpHandler;
class Fish;
class FishesHandler;
class WaterTrigger;

namespace BaseGame {

class GameManager : public engine::Component {
 public:
  enum class WaterType { type1 = 0, type2 = 1 };

  // Designer fields.
  std::vector<engine::Ref<engine::GameObject>> levelsList;
  std::vector<engine::Ref<engine::GameObject>> bLevelsList;
  engine::Ref<GamePages> _uiHandler;
  engine::Ref<HelpHandler> _helpHandler;
  engine::Ref<engine::GameObject> lavaEffect;
  engine::Ref<engine::GameObject> lavaWaterContactEffect;
  engine::Ref<engine::GameObject> blastEffect;
  engine::Ref<engine::GameObject> waterSplashEffect;
  engine::Ref<engine::Camera> PinMoveCamera;
  int type = 2;
  float distanceToMove = 3;
  WaterType _waterType = WaterType::type1;
  // Set at level start.
  engine::Ref<Fish> fish;
  engine::Ref<FishesHandler> currentFHandler;

  // Shared state; lives as long as the process.
  static inline engine::Ref<GameManager> Instance;
  static inline bool gameActive = false;
  static inline bool isPause = false;
  static inline int Score = 0;
  static inline int coinsCollected = 0;
  static inline GameMode _mode = GameMode::Classic;
  static inline bool alwaysResume = false;
  static inline bool isBonusLevel = false;
  static inline int bonusLevelIndex = 0;
  static inline int bossLevel = 4;
  static inline bool isBossLevel = false;
  static inline int totalCompletes = 0;
  static inline int chestToOpenLevels = 3;
  static inline int completesCount = 0;
  static inline int completesForChest = 0;
  static inline int completesForUpgrade = 0;
  static void ResetStatics() {
    Instance.reset();
    gameActive = isPause = false;
    Score = coinsCollected = 0;
    _mode = GameMode::Classic;
    alwaysResume = isBonusLevel = isBossLevel = false;
    bonusLevelIndex = 0;
    bossLevel = 4;
    totalCompletes = completesCount = completesForChest = completesForUpgrade = 0;
    chestToOpenLevels = 3;
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void InitLevel();
  engine::Routine BeginGame();
  void LevelFail();
  engine::Routine LevelComplete();
  engine::Routine ShowLCUI();
  // The complete page up again as the won level left it (after the key chest page), with
  // the chest button following the keys still held.
  void ShowLevelCompleteAgain();
  void BonusLevelComplete();
  void RemoveKeys();
  void MakeFishSad();
  void MakeFishHappy();
  void MakeFishVerySad();
  void NextDirection1();
  void NextDirection2();
  void DeactivateGame();
  void ActivateGame();
  void DisableLevels();

  // The page controller: the scene-wired one, else the scene's Instance.
  GamePages* uiHandler() const;
  // The level object being played, or null when the level list has no such entry.
  engine::GameObject* activeLevel() const;
  // The collection area among the children of the level being played, or null.
  WaterTrigger* levelWaterTrigger() const;
  // Copies an effect template to a world point (nothing without a template). A copy whose
  // particle system plays once is removed when it has played out, as effect templates
  // expect; looping effects stay until their level goes.
  static engine::GameObject* SpawnEffect(const engine::Ref<engine::GameObject>& effect, engine::Vector3 at);

  static void Reflect(engine::Fields<GameManager>& f);
  static void Actions(engine::Actions<GameManager>& a);

 private:
  // One leg of the back-and-forth swim: the fish turns round, swims distanceToMove along
  // `way` times its right direction in a second, then `next` starts the other leg.
  void SwimLeg(float way, void (GameManager::*next)());
};

}  // namespace BaseGame

template <>
struct engine::EnumNames<BaseGame::GameManager::WaterType> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"type1", 0}, {"type2", 1}}; }
};
