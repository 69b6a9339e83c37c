#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Text::DrawUi(DrawContext& ctx, float canvasScale) {
  if (text_.empty() || canvasScale <= 0) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color col = drawColor();
  if (col.a <= 0) return;
  Rect r = rt->rect();
  int a = static_cast<int>(alignment_);
  int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower

  // Drawn at the canvas's pixel size and stretched by any scale below the canvas, so a
  // pulsing label does not make a new picture every frame.
  TextRun run;
  run.text = text_;
  run.pixelSize = std::max(1, int(std::lround(fontSize_ * canvasScale)));
  run.bold = bold_;
  run.wrapWidth = wrap_ ? std::max(1, int(std::lround(r.width * canvasScale))) : 0;
  run.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  Vector2 px = ctx.MeasureText(run);
  if (px.x <= 0 || px.y <= 0) return;
  float w = px.x / canvasScale, h = px.y / canvasScale;
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
  float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
  const Matrix4& m = rt->localToWorld();
  Vector2 q[4] = {m.MultiplyPoint({x, y, 0}).xy(), m.MultiplyPoint({x, y + h, 0}).xy(),
                  m.MultiplyPoint({x + w, y + h, 0}).xy(), m.MultiplyPoint({x + w, y, 0}).xy()};
  ctx.DrawText(run, q, col);
}

void Text::Reflect(Fields<Text>& f) {
  ReflectGraphic(f);
  f("text", &Text::text_)("fontSize", &Text::fontSize_)("bold", &Text::bold_)("alignment", &Text::alignment_)(
      "wrap", &Text::wrap_);
}

}  // namespace engine
