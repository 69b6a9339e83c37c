/*
 * Ties each concrete UI component class to a string key; a changed key would no longer match scene
 * files that already use the old one.
 */
#include "engine/ui/Register.h"

#include "engine/ui/Button.h"
#include "engine/ui/ButtonActions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
  ComponentRegistry::Add<Canvas>("Canvas");
  ComponentRegistry::Add<ButtonActions>("ButtonActions");
  ComponentRegistry::Add<Image>("Image");
  ComponentRegistry::Add<Text>("Text");
  ComponentRegistry::Add<Button>("Button");
  ComponentRegistry::Add<InputField>("InputField");
}

}  // namespace engine
