/*
 * Paints the banner strips and the full-screen ad card, and turns presses into close or click
 * calls on the ad. The view keeps no state: the platform's sandbox lists the banners, and its ad
 * overlay holds the ad on show. Hit test and drawing share CloseButtonRect, as strip and inset
 * share BannerHeight, so what is seen and what is reserved or pressed agree. Sizes are written for
 * a screen 1280 pixels high and scaled by height / 1280, with y running up.
 */
#include "engine/ui/AdOverlayView.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {
const char* NetworkName(AdNetworkId n) {
  switch (n) {
    case AdNetworkId::A:
      return "Network A";
    case AdNetworkId::B:
      return "Network B";
    case AdNetworkId::C:
      return "Network C";
  }
  return "Network";
}

// Corners go lower-left, upper-left, upper-right, lower-right, the order Graphic::GetScreenCorners
// uses too.
void Box(DrawContext& ctx, Rect r, Color c) {
  Vector2 q[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  ctx.DrawQuad(q, c);
}

// Measures the text first, then centres a quad of exactly that size on `centre`, so the text is
// not stretched.
void Label(DrawContext& ctx, const std::string& text, Vector2 centre, int px, bool bold, Color c) {
  TextRun run;
  run.text = text;
  run.pixelSize = px;
  run.bold = bold;
  run.align = TextAlign::Center;
  Vector2 size = ctx.MeasureText(run);
  if (size.x <= 0) return;
  Vector2 q[4] = {{centre.x - size.x / 2, centre.y - size.y / 2},
                  {centre.x - size.x / 2, centre.y + size.y / 2},
                  {centre.x + size.x / 2, centre.y + size.y / 2},
                  {centre.x + size.x / 2, centre.y - size.y / 2}};
  ctx.DrawText(run, q, c);
}
}  // namespace

Rect AdOverlayView::CloseButtonRect(int w, int h) {
  // On a 720 x 1280 screen this gives x 610, y 1170 and a side of 90, which leaves 20 pixels to
  // the right and top edges.
  float s = h / 1280.0f;
  return {w - 110 * s, h - 110 * s, 90 * s, 90 * s};
}

float AdOverlayView::BannerHeight(int h) { return 100 * (h / 1280.0f); }

float AdOverlayView::BottomBannerInset(int h) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return 0;
  // Several bottom banners still count as one strip, because DrawOverlay puts them all in the same
  // place.
  for (const BannerInfo& b : e->platform().sandbox().banners())
    if (b.position == BannerPosition::Bottom) return BannerHeight(h);
  return 0;
}

bool AdOverlayView::HandlePointer(Platform& platform, InputState& input) {
  AdOverlay& ad = platform.adOverlay();
  if (!ad.showing()) return false;
  if (input.GetMouseButtonDown(0)) {
    Vector3 p = input.mousePosition();
    if (CloseButtonRect(input.screenWidth(), input.screenHeight()).Contains({p.x, p.y}))
      ad.Close();  // ignored until the ad may be closed
    else
      ad.Click();
  }
  // Runs on every frame an ad shows, not just on a press, and also on the frame whose press closes
  // the ad, so that press does not reach a button beneath.
  input.ConsumePointer();
  return true;
}

void AdOverlayView::DrawOverlay(DrawContext& ctx) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return;
  Platform& platform = e->platform();
  const int w = ctx.width(), h = ctx.height();
  const float s = h / 1280.0f;

  // Banners come before the check for an ad: they show without one, and lie under the dark sheet
  // when one is up.
  for (const BannerInfo& b : platform.sandbox().banners()) {
    float bh = BannerHeight(h);
    Rect r{0, b.position == BannerPosition::Top ? h - bh : 0, static_cast<float>(w), bh};
    Box(ctx, r, Color::FromBytes(250, 250, 245, 240));
    // The thin line marks the edge facing the game: the lower edge of a top banner, the upper edge
    // of a bottom one.
    Box(ctx, {r.x, b.position == BannerPosition::Top ? r.y : r.y + bh - 3 * s, r.width, 3 * s},
        Color::FromBytes(60, 140, 220));
    Label(ctx, std::string("Banner ad  \xC2\xB7  ") + NetworkName(b.network), {w / 2.0f, r.y + bh / 2}, int(30 * s),
          true, Color::FromBytes(40, 60, 90));
  }

  const AdOverlayState& st = platform.adOverlay().state();
  if (!st.showing) return;
  Box(ctx, {0, 0, static_cast<float>(w), static_cast<float>(h)}, Color(0.02f, 0.04f, 0.1f, 0.92f));
  Rect card{60 * s, h * 0.3f, w - 120 * s, h * 0.4f};
  Box(ctx, card, Color::FromBytes(34, 52, 92));
  Box(ctx, {card.x, card.y + card.height - 8 * s, card.width, 8 * s}, Color::FromBytes(255, 196, 60));
  bool rewarded = st.kind == AdKind::RewardedVideo;
  Label(ctx, rewarded ? "Rewarded video" : "Advertisement", {w / 2.0f, card.y + card.height - 70 * s}, int(44 * s),
        true, Color::white());
  Label(ctx, NetworkName(st.network), {w / 2.0f, card.y + card.height - 130 * s}, int(30 * s), false,
        Color(0.8f, 0.86f, 1, 1));
  // Rounded up, so 0.2 seconds left still reads 1 and 0 appears when the time has run out.
  int secs = static_cast<int>(std::ceil(std::max(0.0f, st.secondsLeft)));
  Label(ctx, std::to_string(secs), {w / 2.0f, card.y + card.height * 0.42f}, int(120 * s), true,
        Color::FromBytes(255, 214, 90));
  Label(ctx, rewarded ? "Watch to the end to earn the reward" : "The game goes on when the ad ends",
        {w / 2.0f, card.y + 50 * s}, int(26 * s), false, Color(0.85f, 0.88f, 0.95f, 1));

  Rect close = CloseButtonRect(w, h);
  Box(ctx, close, st.closable ? Color::FromBytes(230, 80, 70) : Color(0.4f, 0.42f, 0.48f, 0.7f));
  Label(ctx, "X", {close.x + close.width / 2, close.y + close.height / 2}, int(48 * s), true, Color::white());
}

}  // namespace engine
