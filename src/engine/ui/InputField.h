// A one-line text entry. A click focuses it; while focused it takes the characters typed
// into the window, '\b' (backspace) deletes the last one and Return ends editing. Pressing
// anywhere else ends editing too. Code may set the text directly at any time.
// Each frame it shows its text in `textComponent`, and `placeholder` while the text is empty.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
 public:
  enum class ContentType {
    Standard,
    IntegerNumber,  // digits, with an optional leading '-'
  };

  const std::string& text() const { return text_; }
  // Filtered by the content type and cut to the character limit.
  void setText(const std::string& t);
  // Characters allowed; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }
  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType c) { contentType_ = c; }
  Text* textComponent() const { return textComponent_.get(); }
  void setTextComponent(Text* t) { textComponent_ = t; }
  Graphic* placeholder() const { return placeholder_.get(); }
  void setPlaceholder(Graphic* g) { placeholder_ = g; }

  bool isFocused() const { return *focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Applies typing while focused: UTF-8 characters, '\b' deletes, '\n' ends editing.
  void ProcessTyping(const std::string& typed);

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  void OnPointerClick() override { ActivateInputField(); }
  void LateUpdate() override { Refresh(); }
  void OnDisable() override { DeactivateInputField(); }
  static void Reflect(Fields<InputField>& f);

 private:
  void Refresh();
  std::string Filter(const std::string& t) const;

  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Transient<bool> focused_;
};

template <>
struct EnumNames<InputField::ContentType> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"Standard", 0}, {"IntegerNumber", 1}}; }
};

}  // namespace engine
