// A level written as a scene file loads with every level-loop component and field by name.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneFile.h"
#include "game/actors/Fish.h"
#include "game/actors/FishesHandler.h"
#include "game/actors/MoodSprite.h"
#include "game/levels/GameManager.h"
#include "game/liquids/GasPoison.h"
#include "game/liquids/LavaDestroyer.h"
#include "game/liquids/LavaParticle.h"
#include "game/liquids/WaterCollision.h"
#include "game/liquids/WaterCreator.h"
#include "game/liquids/WaterTrigger.h"
#include "game/liquids/WaterTriggerBase.h"
#include "game/mechanisms/PinPuller.h"
#include "game/mechanisms/PinPullerBase.h"
#include "support/GameFixture.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// Builds a small scene from JSON text and checks that the written values reach the fields of the
// live components. The JSON is built inside a scene load, one frame runs, and the checks then find
// the objects by name or through GameManager::Instance. Some checks cover plain loaded values;
// others cover what the components work out from them, such as the fish handed to the manager, the
// area moved under the fish and the drops laid out in the grid.
class SceneFileLevelTest : public testing_support::GameFixture {};

TEST_F(SceneFileLevelTest, ALevelFileLoadsWithItsDesignerFields) {
  // Ids link the objects and may point forward: gm names level1 and fx before either is defined.
  // Enum fields appear both as names ("type2", "dragger") and as a number (PinC's 1). The drop
  // template sits under an inactive parent, where the grid can copy it without the template itself
  // taking part.
  const char* text = R"({"objects": [
    {"id": "gm", "name": "GameManager", "components": [{"$type": "GameManager", "levelsList": ["level1"],
      "type": 1, "distanceToMove": 2.5, "_waterType": "type2", "lavaEffect": "fx"}]},
    {"id": "fx", "name": "fx", "active": false},
    {"id": "fishes", "name": "Fishes", "components": [{"$type": "FishesHandler", "fishes": ["fish"],
       "isFishDynamic": true, "waterTrigger": "area"}],
     "children": [{"id": "fish", "name": "Fish", "components": [
       {"$type": "Rigidbody2D"}, {"$type": "Animator"}, {"$type": "SpriteRenderer"},
       {"$type": "BoxCollider2D"}, {"$type": "BoxCollider2D"},
       {"$type": "Fish", "secondaryCollider": "fish", "burnClr": "#ff8000ff"},
       {"$type": "MoodSprite", "normalSprite": "circle", "happySprite": "rounded", "sadSprite": "triangle"}]}]},
    {"id": "level1", "name": "Level1", "children": [
      {"id": "water", "name": "Water", "children": [{"id": "grid", "name": "Grid", "scale": 0.3,
        "components": [{"$type": "WaterCreator", "waterParticle": "drop", "_liquidType": "water", "rows": 2,
                        "columns": 3, "GScale": 2, "isGasLevel": true, "isPipe": false}]}]},
      {"id": "pinA", "name": "PinA", "tag": "Pin", "components": [{"$type": "BoxCollider2D"},
        {"$type": "PinPuller", "targetPoint": "tA", "linkPin": "pinB", "pinToFreez": "pinB",
         "freezPinToOrigin": true, "carrier": "tB", "carrierTargetPoint": "tA"}]},
      {"id": "pinB", "name": "PinB", "tag": "Pin", "components": [{"$type": "BoxCollider2D"},
        {"$type": "PinPuller", "_pinType": "dragger", "dragOrig": "tA", "dragEnd": "tB", "isCrossMove": true,
         "targetPoint": "tB"}]},
      {"id": "pinC", "name": "PinC", "components": [{"$type": "PinPullerBase", "_pinType": 1}]},
      {"id": "tA", "name": "TargetA", "position": [3, 0]},
      {"id": "tB", "name": "TargetB", "position": [0, -3]},
      {"id": "area", "name": "Area", "components": [{"$type": "BoxCollider2D", "isTrigger": true},
        {"$type": "WaterTrigger"}, {"$type": "WaterTriggerBase"}, {"$type": "LavaDestroyer"}]},
      {"id": "gas", "name": "Gas", "components": [{"$type": "ParticleSystem"}, {"$type": "GasPoison",
        "freezeFish": false}]}]},
    {"id": "shelf", "name": "Templates", "active": false, "children": [
      {"id": "drop", "name": "Drop", "layer": 9, "components": [{"$type": "Rigidbody2D"},
        {"$type": "CircleCollider2D"}, {"$type": "LavaParticle"}, {"$type": "WaterCollision"}]}]}
  ]})";
  std::string error;
  LoadSceneNow("MainGame_New",
               [&] { ASSERT_FALSE(scene::BuildFromJson(text, "level.json", nullptr, &error).empty()); });
  // An ASSERT inside the lambda leaves only the lambda, so this check is what ends the test when
  // the loader reports an error.
  ASSERT_EQ(error, "");
  Frames(1);

  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->type, 1);
  EXPECT_FLOAT_EQ(gm->distanceToMove, 2.5f);
  EXPECT_EQ(gm->_waterType, GameManager::WaterType::type2);
  ASSERT_EQ(gm->levelsList.size(), 1u);
  // fx is inactive and defined after gm, so this reference had to resolve forwards and to an
  // inactive object.
  EXPECT_TRUE(gm->lavaEffect);
  EXPECT_TRUE(gm->fish) << "the holder handed its fish over";

  auto* fish = gm->fish.get();
  // The colour has two hex digits per channel: the green of #ff8000ff is 0x80, which is 128 of
  // 255.
  EXPECT_FLOAT_EQ(fish->burnClr.g, 128 / 255.0f);
  EXPECT_TRUE(fish->secondaryCollider);
  // The JSON puts Area under Level1; the dynamic fish and the waterTrigger link are what move it.
  GameObject* area = GameObject::Find("Area");
  EXPECT_EQ(area->parent(), fish->gameObject()) << "a dynamic fish carries its area";
  EXPECT_EQ(fish->GetComponent<MoodSprite>()->happySprite, "rounded");

  auto* a = GameObject::Find("PinA")->GetComponent<PinPuller>();
  auto* b = GameObject::Find("PinB")->GetComponent<PinPuller>();
  // The JSON gives the id of an object, while the field holds that object's PinPuller component.
  EXPECT_EQ(a->linkPin.get(), b);
  EXPECT_EQ(a->pinToFreez.get(), b);
  EXPECT_TRUE(a->freezPinToOrigin);
  EXPECT_EQ(a->targetPoint->position(), Vector3(3, 0, 0));
  EXPECT_EQ(b->_pinType, PinPuller::pinType::dragger);
  EXPECT_TRUE(b->isCrossMove);
  // PinB has no position in the JSON, so it sits at the origin and its target (0, -3) gives the
  // unit vector (0, -1, 0). The drag line from (3, 0) to (0, -3) would give a diagonal instead.
  EXPECT_EQ(b->moveDirection, Vector3(0, -1, 0));
  EXPECT_EQ(GameObject::Find("PinC")->GetComponent<PinPullerBase>()->_pinType, PinPullerBase::pinType::dragger);

  GameObject* grid = GameObject::Find("Grid");
  // 2 rows of 3 columns.
  EXPECT_EQ(grid->childCount(), 6);
  EXPECT_NE(grid->child(0)->GetComponent<WaterCollision>(), nullptr);
  EXPECT_FALSE(GameObject::Find("Gas")->GetComponent<GasPoison>()->freezeFish);
  EXPECT_NE(area->GetComponent<WaterTriggerBase>(), nullptr);
  EXPECT_NE(area->GetComponent<LavaDestroyer>(), nullptr);
}

}  // namespace
