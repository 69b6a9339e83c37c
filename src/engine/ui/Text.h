// UI text in DejaVu Sans, drawn inside its rect: aligned, and wrapped at the rect's width
// unless wrapping is off. The font size is in canvas units, like the rect.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static std::vector<std::pair<std::string, int>> Get() {
    return {{"UpperLeft", 0},   {"UpperCenter", 1}, {"UpperRight", 2},  {"MiddleLeft", 3}, {"MiddleCenter", 4},
            {"MiddleRight", 5}, {"LowerLeft", 6},   {"LowerCenter", 7}, {"LowerRight", 8}};
  }
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int s) { fontSize_ = s < 1 ? 1 : s; }
  bool bold() const { return bold_; }
  void setBold(bool b) { bold_ = b; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  // Breaks lines at the rect's width; off, lines break only at '\n'.
  bool wrap() const { return wrap_; }
  void setWrap(bool w) { wrap_ = w; }

  void DrawUi(DrawContext& ctx, float canvasScale) override;
  static void Reflect(Fields<Text>& f);

 private:
  std::string text_;
  int fontSize_ = 32;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool wrap_ = true;
};

}  // namespace engine
