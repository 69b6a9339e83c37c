// The level-entry page: a typed level number becomes the highest unlocked level and the
// game opens at it. Only a level that exists is taken; anything else is explained on the
// page and changes nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class SetLevel : public engine::Component {
 public:
  // How many levels the game scene's level list holds; keep the two equal. With 0 no
  // number is accepted.
  int levelCount = 0;
  engine::Ref<engine::InputField> inField;
  engine::Ref<engine::Button> startButton;  // wired to StartWithLevel(inField) when the page starts
  engine::Ref<engine::Text> message;        // why a number was refused

  void Start() override;
  // Saves the typed level under "challangesDone" and loads the game scene, or explains
  // in `message` why not.
  void StartWithLevel(engine::InputField* field);
  // Leaves the page for the menu, nothing saved.
  void BackToMenu();

  // The level number in `text` (spaces around it allowed) when it is a whole number from
  // 1 to `levels`; otherwise false and the reason for the player in `why`.
  static bool ParseLevel(const std::string& text, int levels, int* level, std::string* why);

  static void Reflect(engine::Fields<SetLevel>& f);
  static void Actions(engine::Actions<SetLevel>& a);
};
