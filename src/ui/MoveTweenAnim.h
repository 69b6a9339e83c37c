// Flies its object in from one side each time it is switched on, ending on its resting place.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class MoveTweenAnim : public engine::Component {
 public:
  enum class eMOVE_MODE { Up = 0, Down = 1, Left = 2, Right = 3 };

  eMOVE_MODE _moveMode = eMOVE_MODE::Up;  // the side it comes from
  float moveTime = 0.5f;
  float moveDelay = 0;
  float defaultValue = 1000;  // how far off the resting place it starts
  // The resting local position; zero means "where the object is when first switched on".
  engine::Vector3 _InitialPosition;
  engine::Ease tweenType = engine::Ease::Spring;

  void OnEnable() override;

  static void Reflect(engine::Fields<MoveTweenAnim>& f);

 private:
  engine::Transient<bool> captured_;  // the resting place is known
};

template <>
struct engine::EnumNames<MoveTweenAnim::eMOVE_MODE> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}}; }
};
