/*
 * Keeps an input field's text, filters what goes into it, and reports changes and the end of
 * editing. Typed input is applied to a copy and stored through setText, so a batch raises at most
 * one onValueChanged. Typing counts only while the field is focused, and Refresh carries the text
 * to the visible elements.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the top bits 10, so counting the other bytes
// counts code points.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

void PopCodePoint(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

std::string InputField::Filter(const std::string& t) const {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '\n' || c == '\r' || c == '\b') continue;
    // A minus is kept only as the first kept character: "-5" stays, "1-2" becomes "12".
    if (contentType_ == ContentType::IntegerNumber && !((c >= '0' && c <= '9') || (c == '-' && out.empty()))) continue;
    out += c;
  }
  if (characterLimit_ > 0)
    while (CodePoints(out) > size_t(characterLimit_)) PopCodePoint(out);
  return out;
}

void InputField::setText(const std::string& t) {
  std::string f = Filter(t);
  // Compared after filtering, so setting "12a" on an integer field holding "12" raises no event.
  if (f == text_) return;
  text_ = std::move(f);
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || *focused_) return;
  // One field has the keyboard at a time.
  ForEach([this](Selectable* s) {
    if (s != this)
      if (auto* f = dynamic_cast<InputField*>(s)) f->DeactivateInputField();
  });
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!*focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::ProcessTyping(const std::string& typed) {
  if (!*focused_ || typed.empty()) return;
  std::string t = text_;
  for (char c : typed) {
    if (c == '\b') {
      PopCodePoint(t);
    } else if (c == '\n' || c == '\r') {
      // A line break stores the text, then ends editing, so onValueChanged comes before onEndEdit.
      // The rest of the batch is dropped: "12\n3" adds just 12.
      setText(t);
      DeactivateInputField();
      return;
    } else {
      t = Filter(t + c);  // a refused character leaves no trace for a later backspace
    }
  }
  setText(t);
}

void InputField::Refresh() {
  if (Text* t = textComponent_.get(); t && t->text() != text_) t->setText(text_);
  if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::Reflect(Fields<InputField>& f) {
  ReflectSelectable(f);
  f("text", &InputField::text_)("characterLimit", &InputField::characterLimit_)(
      "contentType", &InputField::contentType_)("textComponent", &InputField::textComponent_)(
      "placeholder", &InputField::placeholder_);
}

}  // namespace engine
