// Draws the frame: every camera's world objects in depth order, then the overlays (the
// UI canvases) on top. One drawing path, two backends:
// - the window backend: a portrait, phone-shaped SDL window scaled to fit the desktop,
//   drawing at the logical screen size; it also turns window events into input;
// - the headless backend: the same frame drawn off-screen into a picture, with no
//   display needed (works under SDL_VIDEODRIVER=dummy). To keep headless runs fast the
//   picture is drawn only when asked for (a screenshot, a pixel read) unless
//   setDrawEveryFrame(true); it always shows the world as the last frame left it.
// A window that cannot be opened falls back to the headless backend with a warning.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"

namespace engine {

class InputState;
class DrawContext;

// Something drawn over the world in screen pixels (the UI, full-screen pop-ups).
class OverlayLayer {
 public:
  virtual ~OverlayLayer() = default;
  virtual void DrawOverlay(DrawContext& ctx) = 0;
};

class Renderer : public CurrentInstance<Renderer> {
 public:
  // A window of the given size opens unless `headless`.
  Renderer(int screenWidth, int screenHeight, bool headless);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Frame stage: draws and shows the frame (window), or marks the picture out of date (headless).
  void Render();
  // Window backend: handles pending window events, turning the mouse (button 0 and motion)
  // into pointer events and Escape, F, the arrows, Space and Return into keys. Returns false
  // when the player closed the window. Headless: does nothing and returns true.
  bool PumpEvents(InputState& input);

  // True when no window is shown (asked for, or the window could not be opened).
  bool headless() const;
  int width() const;
  int height() const;

  // Draws the current world into the off-screen picture now.
  void DrawFrame();
  void setDrawEveryFrame(bool on);
  bool drawEveryFrame() const;
  // The picture of the frame, top row first, 4 bytes (R, G, B, A) per pixel.
  std::vector<uint8_t> CaptureFrame();
  // One pixel of the picture; origin lower-left like every screen point.
  Color ReadPixel(int x, int y);
  // Writes the picture of the frame as a PNG file. Returns false (and logs) on failure.
  bool SaveScreenshot(const std::string& path);

  // Overlays draw after the world, lower order first.
  void AddOverlay(OverlayLayer* layer, int order);
  void RemoveOverlay(OverlayLayer* layer);

  // Text typed into the window since the last call: characters in UTF-8, '\b' for each
  // backspace and '\n' for Return. Typing is collected only while text input is on.
  std::string TakeTypedText();
  void SetTextInputActive(bool on);

  // Texts whose pictures are cached in the off-screen picture's cache (tests).
  size_t cachedTextCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
