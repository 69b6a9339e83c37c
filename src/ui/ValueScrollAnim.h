// Counts a number up on its object's text (scores, coins on the result pages).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

class ValueScrollAnim : public engine::Component {
 public:
  float duation = 2;              // seconds of counting
  float delay = 1;                // seconds before it starts
  engine::Ref<engine::Text> txt;  // the text on this object, taken when a count starts

  // Counts from 0 to `scoreGot`, after the delay, restarting any count under way.
  void ShowValue(int scoreGot);
  // Shows one step of the count as a whole number.
  void OnUpdateVal(float value);

  static void Reflect(engine::Fields<ValueScrollAnim>& f);
};
