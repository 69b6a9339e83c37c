// Shows the sprite of a mood on the object's SpriteRenderer (or, on a page, its Image),
// following the "Happy" and "Sad" switches of an animator ("Sad" wins when both are on).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
}

class MoodSprite : public engine::Component {
 public:
  // Sprite names from the sprite library; an empty happy or sad name shows the normal one.
  std::string normalSprite, happySprite, sadSprite;
  // The animator to follow; empty: the nearest one on this object or a parent.
  engine::Ref<engine::Animator> animator;

  // Makes all three pictures while the scene loads: drawing one on the frame its mood
  // changes (the win) would stall that frame.
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  // The sprite name for the animator's current switches.
  std::string CurrentName() const;

  static void Reflect(engine::Fields<MoodSprite>& f);

 private:
  void Apply();
  engine::Animator* Source() const;
  engine::Transient<uint64_t> seen_;
  engine::Transient<bool> applied_;
};
