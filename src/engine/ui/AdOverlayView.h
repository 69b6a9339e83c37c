// Draws the desktop ad on top of everything: a full-screen card with a countdown and a
// close button for the ad on show, and a strip for each banner. While an ad is up it owns
// the pointer: a press on the close button closes it, a press elsewhere is the player
// tapping the ad, and the game underneath sees neither.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"

namespace engine {

class InputState;
class Platform;

class AdOverlayView : public OverlayLayer {
 public:
  // The close button's rectangle in screen pixels (origin lower-left).
  static Rect CloseButtonRect(int screenW, int screenH);
  // The height of a banner strip, and how much of the screen's bottom the banners on show
  // take now (0 without one). The interface is laid out above it, so that no banner
  // covers a button.
  static float BannerHeight(int screenH);
  static float BottomBannerInset(int screenH);
  // Handles this frame's pointer while an ad shows. Returns true when it took the pointer.
  static bool HandlePointer(Platform& platform, InputState& input);
  void DrawOverlay(DrawContext& ctx) override;
};

}  // namespace engine
