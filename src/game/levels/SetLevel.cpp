/*
 * Takes a level number typed by the player, checks it and starts the game there. The start button
 * passes the field to StartWithLevel, which lets ParseLevel decide; on success the number is saved
 * and the game scene loaded, otherwise the reason goes to the page and the log.
 */
#include "game/levels/SetLevel.h"

#include <cctype>
#include <cstdint>
#include <utility>

#include "base/GameEnums.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/levels/GamePages.h"

using namespace engine;

void SetLevel::Start() {
  if (Button* b = startButton.get()) {
    Ref<SetLevel> self(this);
    // The page and its field are looked up at the click, not captured now, so a page that is gone
    // is passed over.
    b->onClick.AddListener([self] {
      if (SetLevel* s = self.get()) s->StartWithLevel(s->inField.get());
    });
  }
}

// On refusal `level` is left untouched. `why` may be null, but `level` must point to an int.
bool SetLevel::ParseLevel(const std::string& text, int levels, int* level, std::string* why) {
  auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (levels <= 0) return refuse("No levels are set up to start.");
  std::string range = "Type a level from 1 to " + std::to_string(levels) + ".";
  // The casts to unsigned char matter: the cctype functions are undefined for negative char
  // values, which non-ASCII text can give.
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  std::string t = text.substr(b, e - b);
  if (t.empty()) return refuse(range);
  size_t digits = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  // A sign with nothing behind it is refused here, since the digit loop below would find nothing
  // wrong with it.
  if (digits == t.size()) return refuse("Only whole numbers work here. " + range);
  for (size_t i = digits; i < t.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return refuse("Only whole numbers work here. " + range);
  // Stop counting once past the last level, so that any length of digits is safe.
  int64_t v = 0;
  // With 50 levels, "123456" stops at 123, already over the limit, and is refused below.
  for (size_t i = digits; i < t.size() && v <= levels; ++i) v = v * 10 + (t[i] - '0');
  if (t[0] == '-' || v < 1 || v > levels)
    return refuse((t.size() > 9 ? std::string("There is no level that high. ") : "There is no level " + t + ". ") +
                  range);
  *level = static_cast<int>(v);
  return true;
}

void SetLevel::StartWithLevel(InputField* field) {
  Text* note = message.get();
  if (!field) {
    Log::Debug("SetLevel: no input field");
    return;
  }
  int level = 0;
  std::string why;
  if (!ParseLevel(field->text(), levelCount, &level, &why)) {
    if (note) note->setText(why);
    Log::Debug("SetLevel: refused \"" + field->text() + "\": " + why);
    return;
  }
  if (note) note->setText("");
  // Saved before the load is asked for, so the new scene finds it. The value replaces the old one
  // even when lower: typing 3 after reaching 20 locks the map from 4 on.
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, level);
  SceneLoader::LoadScene(GamePages::GameSceneName);
}

// The menu scene opens on its level map.
void SetLevel::BackToMenu() { SceneLoader::LoadScene("Menu"); }

void SetLevel::Actions(engine::Actions<SetLevel>& a) {
  a("StartWithLevel", &SetLevel::StartWithLevel)("BackToMenu", &SetLevel::BackToMenu);
}

void SetLevel::Reflect(Fields<SetLevel>& f) {
  f("levelCount", &SetLevel::levelCount)("inField", &SetLevel::inField)("startButton", &SetLevel::startButton)(
      "message", &SetLevel::message);
}
