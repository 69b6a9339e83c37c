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

  // Shared state; lives as long as the process. Each default is written once, here, and
  // ResetStatics puts every one back by assigning a fresh Statics; the names below are
  // the fields themselves, so callers keep their spelling.
  struct Statics {
    engine::Ref<GameManager> Instance;  // the game scene's level controller, set when it is created
    // Play.
    bool gameActive = false;  // the level takes input and the fish reacts to hazards
    bool isPause = false;     // the level timer and the enemies hold
    GameMode _mode = GameMode::Classic;
    bool alwaysResume = false;  // the fail page offers resume instead of the tap button
    bool isBonusLevel = false;  // the next scene is a bonus level: its timer counts down
    int bonusLevelIndex = 0;
    // The result page.
    int Score = 0;           // of the last completed level
    int coinsCollected = 0;  // granted on the current result page
    // Cadences and the completions counted toward them.
    int bossLevel = 4;            // a boss level follows every this many completions; 7 after the first
    bool isBossLevel = false;     // the boss level is due
    int chestToOpenLevels = 3;    // a key every this many completions
    int totalCompletes = 0;       // since the last key
    int completesCount = 0;       // toward the fish progress bar
    int completesForChest = 0;    // toward the next boss level
    int completesForUpgrade = 0;  // toward the fish selection page
  };
  static Statics statics_;
  static inline engine::Ref<GameManager>& Instance = statics_.Instance;
  static inline bool& gameActive = statics_.gameActive;
  static inline bool& isPause = statics_.isPause;
  static inline GameMode& _mode = statics_._mode;
  static inline bool& alwaysResume = statics_.alwaysResume;
  static inline bool& isBonusLevel = statics_.isBonusLevel;
  static inline int& bonusLevelIndex = statics_.bonusLevelIndex;
  static inline int& Score = statics_.Score;
  static inline int& coinsCollected = statics_.coinsCollected;
  static inline int& bossLevel = statics_.bossLevel;
  static inline bool& isBossLevel = statics_.isBossLevel;
  static inline int& chestToOpenLevels = statics_.chestToOpenLevels;
  static inline int& totalCompletes = statics_.totalCompletes;
  static inline int& completesCount = statics_.completesCount;
  static inline int& completesForChest = statics_.completesForChest;
  static inline int& completesForUpgrade = statics_.completesForUpgrade;
  static void ResetStatics() { statics_ = Statics{}; }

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

inline GameManager::Statics GameManager::statics_;

}  // namespace BaseGame

template <>
struct engine::EnumNames<BaseGame::GameManager::WaterType> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"type1", 0}, {"type2", 1}}; }
};
