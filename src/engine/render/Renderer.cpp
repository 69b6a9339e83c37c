#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PictureStretch.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace detail {

namespace {

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

std::string FontPath(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("PINFALL_FONT_DIR")) dirs.push_back(env);
  dirs.push_back("/usr/share/fonts/truetype/dejavu");
  dirs.push_back("/usr/share/fonts/TTF");
  for (auto& d : dirs) {
    std::string p = d + "/" + file;
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return dirs.back() + "/" + file;
}

}  // namespace

// The two DejaVu faces at every size asked for, opened on first use.
struct FontSet {
  bool tried = false;
  bool ok = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::map<bool, bool> reported;

  TTF_Font* Get(int px, bool bold) {
    if (!tried) {
      tried = true;
      ok = TTF_Init() == 0;
      if (!ok) Log::Error(std::string("text is off: TTF_Init failed: ") + TTF_GetError());
    }
    if (!ok) return nullptr;
    px = std::clamp(px, 1, 512);
    auto key = std::make_pair(px, bold);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    std::string path = FontPath(bold);
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f && !reported[bold]) {
      reported[bold] = true;
      Log::Error("cannot open font " + path + ": " + TTF_GetError() + " (install fonts-dejavu-core)");
    }
    fonts[key] = f;
    return f;
  }

  ~FontSet() {
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (ok) TTF_Quit();
  }
};

struct TextureEntry {
  SDL_Texture* tex = nullptr;
  std::weak_ptr<const SpriteData> source;
  uint64_t lastUsed = 0;
};

struct TextEntry {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  uint64_t lastUsed = 0;
};

struct LiveEntry {
  SDL_Texture* tex = nullptr;  // the picture (stretched when drawn) or, software, the screen-sized stretch
  int w = 0, h = 0;
  uint64_t generation = 0;  // of the picture last sent
  uint64_t lastUsed = 0;
};

// Something SDL draws into (the window, or a surface off-screen) with its own textures.
struct RenderTarget {
  SDL_Renderer* sdl = nullptr;
  SDL_Surface* surface = nullptr;  // off-screen only
  bool software = false;           // SDL's own renderer, whose stretching clamps at each part's edge
  int w = 0, h = 0;
  FontSet* fonts = nullptr;
  uint64_t frame = 0;
  std::unordered_map<uint64_t, TextureEntry> textures;
  std::unordered_map<std::string, TextEntry> texts;
  std::unordered_map<uint64_t, LiveEntry> live;  // live pictures by key
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  std::vector<float> cutsU, cutsV;
  std::vector<SDL_Rect> liveRects;

  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  ~RenderTarget() {
    for (auto& [k, e] : textures) SDL_DestroyTexture(e.tex);
    for (auto& [k, e] : texts) SDL_DestroyTexture(e.tex);
    for (auto& [k, e] : live) SDL_DestroyTexture(e.tex);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }

  SDL_Texture* TextureFor(const Sprite& s) {
    const auto& data = s.data();
    auto it = textures.find(data->id);
    if (it != textures.end()) {
      it->second.lastUsed = frame;
      return it->second.tex;
    }
    SDL_Texture* t =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, data->width, data->height);
    if (!t) {
      Log::Error("sprite '" + data->name + "': cannot make a texture: " + SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, data->rgba.data(), data->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures[data->id] = {t, data, frame};
    return t;
  }

  TextEntry* TextFor(const TextRun& run) {
    if (run.text.empty()) return nullptr;
    std::string key = run.text;
    key += '\x1f' + std::to_string(run.pixelSize) + (run.bold ? "b" : "r") + std::to_string(run.wrapWidth) +
           char('0' + int(run.align));
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.lastUsed = frame;
      return it->second.tex ? &it->second : nullptr;
    }
    TextEntry e;
    e.lastUsed = frame;
    if (TTF_Font* f = fonts->Get(run.pixelSize, run.bold)) {
      TTF_SetFontWrappedAlign(f, run.align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                 : run.align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                  : TTF_WRAPPED_ALIGN_RIGHT);
      SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, run.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      std::max(0, run.wrapWidth));
      if (s) {
        e.tex = SDL_CreateTextureFromSurface(sdl, s);
        e.w = s->w, e.h = s->h;
        SDL_FreeSurface(s);
        if (e.tex) {
          SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
        }
      }
    }
    auto& slot = texts[key];
    slot = e;
    return slot.tex ? &slot : nullptr;
  }

  // Drops text pictures not drawn for a few seconds and sprites that no longer exist.
  void Prune() {
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > 120) {
        SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = live.begin(); it != live.end();) {
      if (frame - it->second.lastUsed > 120) {
        SDL_DestroyTexture(it->second.tex);
        it = live.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.source.expired() || frame - it->second.lastUsed > 1800) {
        SDL_DestroyTexture(it->second.tex);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  void PushVertex(Vector2 px, SDL_Color c, Vector2 uv) {
    SDL_Vertex v;
    v.position = {px.x, float(h) - px.y};
    v.color = c;
    v.tex_coord = {uv.x, 1.0f - uv.y};
    verts.push_back(v);
  }

  void PushQuad(const Vector2 c[4], SDL_Color col, Vector2 uv0, Vector2 uv1) {
    int base = int(verts.size());
    PushVertex(c[0], col, {uv0.x, uv0.y});
    PushVertex(c[1], col, {uv0.x, uv1.y});
    PushVertex(c[2], col, {uv1.x, uv1.y});
    PushVertex(c[3], col, {uv1.x, uv0.y});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }

  // An upright textured rectangle as one blit: far cheaper than triangles in the software
  // renderer. A quarter-turned one blits turned: as triangles whose corners land on whole
  // pixels the software renderer would take it for an upright rectangle and draw the picture
  // unturned. False when the quad is turned otherwise or sheared.
  bool CopyUpright(SDL_Texture* tex, const Vector2 c[4], SDL_Color col, Vector2 uv0, Vector2 uv1) {
    const float eps = 1e-3f;
    auto same = [eps](float a, float b) { return std::fabs(a - b) <= eps; };
    bool upright = same(c[0].x, c[1].x) && same(c[2].x, c[3].x) && same(c[0].y, c[3].y) && same(c[1].y, c[2].y);
    bool quarter = same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x);
    if (!upright && !quarter) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float u0 = std::min(uv0.x, uv1.x), u1 = std::max(uv0.x, uv1.x);
    float v0 = std::min(uv0.y, uv1.y), v1 = std::max(uv0.y, uv1.y);
    SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround((1 - v1) * th)), int(std::lround((u1 - u0) * tw)),
                 int(std::lround((v1 - v0) * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    // Edges snap to whole pixels, each on its own, so pieces that share an edge (the
    // slices of a nine-sliced panel) meet without a seam.
    float x0 = std::round(std::min({c[0].x, c[1].x, c[2].x, c[3].x}));
    float x1 = std::round(std::max({c[0].x, c[1].x, c[2].x, c[3].x}));
    float y0 = std::round(std::min({c[0].y, c[1].y, c[2].y, c[3].y}));
    float y1 = std::round(std::max({c[0].y, c[1].y, c[2].y, c[3].y}));
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return true;
    bool flipX, flipY;
    double angle = 0;
    SDL_FRect dst{x0, float(h) - y1, x1 - x0, y1 - y0};
    if (upright) {
      // A mirrored quad (corners or texture range reversed) blits flipped.
      flipX = (c[3].x < c[0].x) != (uv1.x < uv0.x);
      flipY = (c[1].y < c[0].y) != (uv1.y < uv0.y);
    } else {
      // The picture's width runs up or down the screen: blit it unturned about the same
      // centre, then turn it a quarter (clockwise on screen when its width runs down).
      bool up = c[3].y > c[0].y;
      angle = up ? -90 : 90;
      bool mirrored = up ? c[1].x > c[0].x : c[1].x < c[0].x;
      flipX = uv1.x < uv0.x;
      flipY = mirrored != (uv1.y < uv0.y);
      float w = y1 - y0, hh = x1 - x0;
      float cx = (x0 + x1) * 0.5f, cy = float(h) - (y0 + y1) * 0.5f;
      dst = {cx - w * 0.5f, cy - hh * 0.5f, w, hh};
    }
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(sdl, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    return true;
  }

  void Flush(SDL_Texture* tex) {
    // Vertex colours carry the tint; a blit may have left one on the texture.
    if (tex) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    }
    // Plain geometry blends with the renderer's draw mode, which clearing leaves at none.
    if (!tex) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    if (!indices.empty())
      SDL_RenderGeometry(sdl, tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
    verts.clear();
    indices.clear();
  }
};

}  // namespace detail

// ---- DrawContext ----

namespace {

// Fractions 0..1 along an edge at which a texture coordinate running from a to b crosses
// a whole number, with 0 and 1 at the ends.
void Cuts(float a, float b, std::vector<float>& out) {
  out.assign(1, 0.0f);
  float lo = std::min(a, b), hi = std::max(a, b);
  if (hi - lo > 1e-6f) {
    // Keep pathological tiling bounded.
    float stop = std::min(hi, lo + 64.0f);
    for (float k = std::floor(lo) + 1; k < stop - 1e-5f; k += 1) out.push_back((k - a) / (b - a));
  }
  out.push_back(1.0f);
  std::sort(out.begin(), out.end());
}

bool InUnit(float v) { return v >= -1e-4f && v <= 1 + 1e-4f; }

}  // namespace

DrawContext::DrawContext(detail::RenderTarget& t) : target_(&t), width_(t.w), height_(t.h) {}

void DrawContext::SetCamera(const Camera* cam) {
  camera_ = cam;
  if (cam) {
    camPos_ = cam->transform()->position();
    ppu_ = height_ / (2.0f * cam->orthographicSize());
  }
}

void DrawContext::DrawQuad(const Vector2 c[4], Color color, const Sprite* sprite, Vector2 uv0, Vector2 uv1) {
  auto& t = *target_;
  SDL_Texture* tex = nullptr;
  if (sprite) {
    if (!*sprite) return;
    tex = t.TextureFor(*sprite);
    if (!tex) return;
  }
  SDL_Color col = detail::ToSdl(color);
  if (col.a == 0) return;
  if (!tex || (InUnit(uv0.x) && InUnit(uv1.x) && InUnit(uv0.y) && InUnit(uv1.y))) {
    auto clampUv = [](Vector2 v) { return Vector2{Mathf::Clamp01(v.x), Mathf::Clamp01(v.y)}; };
    if (tex && t.CopyUpright(tex, c, col, clampUv(uv0), clampUv(uv1))) return;
    t.PushQuad(c, col, clampUv(uv0), clampUv(uv1));
    t.Flush(tex);
    return;
  }
  // The picture repeats: one piece per whole texture cell, so every piece samples 0..1.
  std::vector<float>& su = t.cutsU;
  std::vector<float>& sv = t.cutsV;
  Cuts(uv0.x, uv1.x, su);
  Cuts(uv0.y, uv1.y, sv);
  Vector2 ex = c[3] - c[0], ey = c[1] - c[0];
  auto at = [&](float s, float r) { return c[0] + ex * s + ey * r; };
  for (size_t j = 0; j + 1 < sv.size(); ++j)
    for (size_t i = 0; i + 1 < su.size(); ++i) {
      float s0 = su[i], s1 = su[i + 1], r0 = sv[j], r1 = sv[j + 1];
      if (s1 - s0 < 1e-6f || r1 - r0 < 1e-6f) continue;
      float u0 = uv0.x + (uv1.x - uv0.x) * s0, u1 = uv0.x + (uv1.x - uv0.x) * s1;
      float v0 = uv0.y + (uv1.y - uv0.y) * r0, v1 = uv0.y + (uv1.y - uv0.y) * r1;
      float ku = std::floor((u0 + u1) * 0.5f), kv = std::floor((v0 + v1) * 0.5f);
      Vector2 q[4] = {at(s0, r0), at(s0, r1), at(s1, r1), at(s1, r0)};
      Vector2 a{Mathf::Clamp01(u0 - ku), Mathf::Clamp01(v0 - kv)}, b{Mathf::Clamp01(u1 - ku), Mathf::Clamp01(v1 - kv)};
      // Upright pieces blit: the software renderer's large textured triangles smear.
      if (!t.CopyUpright(tex, q, col, a, b)) t.PushQuad(q, col, a, b);
    }
  t.Flush(tex);
}

void DrawContext::DrawTriangles(const DrawVertex* v, int count, const int* idx, int indexCount, const Sprite* sprite) {
  auto& t = *target_;
  SDL_Texture* tex = nullptr;
  if (sprite) {
    if (!*sprite) return;
    tex = t.TextureFor(*sprite);
    if (!tex) return;
  }
  for (int i = 0; i < count; ++i)
    t.PushVertex(v[i].position, detail::ToSdl(v[i].color), {Mathf::Clamp01(v[i].uv.x), Mathf::Clamp01(v[i].uv.y)});
  for (int i = 0; i < indexCount; ++i)
    if (idx[i] >= 0 && idx[i] < count) t.indices.push_back(idx[i]);
  t.indices.resize(t.indices.size() / 3 * 3);
  t.Flush(tex);
}

Vector2 DrawContext::MeasureText(const TextRun& run) {
  detail::TextEntry* e = target_->TextFor(run);
  return e ? Vector2{float(e->w), float(e->h)} : Vector2{};
}

void DrawContext::DrawText(const TextRun& run, const Vector2 corners[4], Color color) {
  detail::TextEntry* e = target_->TextFor(run);
  if (!e) return;
  SDL_Color col = detail::ToSdl(color);
  if (col.a == 0) return;
  if (target_->CopyUpright(e->tex, corners, col, {0, 0}, {1, 1})) return;
  target_->PushQuad(corners, col, {0, 0}, {1, 1});
  target_->Flush(e->tex);
}

void DrawContext::DrawLivePicture(const LivePicture& p) {
  auto& t = *target_;
  if (!p.rgba || p.width <= 0 || p.height <= 0) return;
  auto inside = [&p](const LivePicture::Part& r) {
    return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= p.width && r.y + r.h <= p.height;
  };
  detail::LiveEntry& e = t.live[p.key];
  e.lastUsed = t.frame;
  // SDL's own renderer stretches each part clamped at its edges, which would seam the
  // picture where parts meet: it gets the parts stretched here and copies them unscaled.
  int factor = 0;
  if (t.software && p.shownCount > 0 && p.shown[0].part.w > 0) {
    float f = p.shown[0].screenW / p.shown[0].part.w;
    if (f >= 1 && std::fabs(f - std::round(f)) < 1e-4f) factor = int(std::round(f));
  }
  const int texW = factor ? t.w : p.width, texH = factor ? t.h : p.height;
  if (e.tex && (e.w != texW || e.h != texH)) {
    SDL_DestroyTexture(e.tex);
    e.tex = nullptr;
  }
  // The same generation again: the texture already shows it.
  const bool current = e.tex && e.generation == p.generation;
  bool whole = !e.tex || e.generation + 1 != p.generation;
  if (!e.tex) {
    e.tex = SDL_CreateTexture(t.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, texW, texH);
    if (!e.tex) {
      Log::Error(std::string("cannot make a live picture's texture: ") + SDL_GetError());
      t.live.erase(p.key);
      return;
    }
    e.w = texW, e.h = texH;
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
  }
  e.generation = p.generation;

  if (factor) {
    std::vector<SDL_Rect>& rects = t.liveRects;
    rects.clear();
    for (int i = 0; i < p.shownCount; ++i) {
      const LivePicture::Patch& s = p.shown[i];
      if (!inside(s.part)) continue;
      SDL_Rect want{int(std::lround(s.screenX)), t.h - int(std::lround(s.screenY + s.screenH)), s.part.w * factor,
                    s.part.h * factor};
      SDL_Rect screen{0, 0, t.w, t.h}, r;
      if (!SDL_IntersectRect(&want, &screen, &r)) continue;
      rects.push_back(r);
      if (current) continue;  // stretched into the texture already
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(e.tex, &r, &pixels, &pitch) != 0) {
        rects.pop_back();
        continue;
      }
      detail::StretchRegion from{s.part.x * factor + (r.x - want.x), s.part.y * factor + (r.y - want.y), r.w, r.h};
      detail::StretchPicture(p.rgba, p.width, p.height, factor, from, static_cast<uint8_t*>(pixels), pitch);
      SDL_UnlockTexture(e.tex);
    }
    for (const SDL_Rect& r : rects) SDL_RenderCopy(t.sdl, e.tex, &r, &r);
    return;
  }

  if (!current && whole) {
    SDL_UpdateTexture(e.tex, nullptr, p.rgba, p.width * 4);
  } else if (!current) {
    // One upload of the box around every changed part: a driver pays far more for each
    // upload than for the bytes it copies (the rest of the box holds what the texture has).
    int x0 = p.width, y0 = p.height, x1 = 0, y1 = 0;
    for (int i = 0; i < p.changedCount; ++i) {
      const LivePicture::Part& c = p.changed[i];
      if (!inside(c)) continue;
      x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x + c.w), y1 = std::max(y1, c.y + c.h);
    }
    if (x1 > x0 && y1 > y0) {
      SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
      SDL_UpdateTexture(e.tex, &r, p.rgba + (size_t(y0) * p.width + x0) * 4, p.width * 4);
    }
  }
  // Every patch in one batch of triangles: a GPU driver pays for each draw call.
  const float iw = 1.0f / p.width, ih = 1.0f / p.height;
  for (int i = 0; i < p.shownCount; ++i) {
    const LivePicture::Patch& s = p.shown[i];
    if (!inside(s.part)) continue;
    const float x0 = s.screenX, y0 = s.screenY, x1 = s.screenX + s.screenW, y1 = s.screenY + s.screenH;
    const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    const Vector2 uv0{s.part.x * iw, 1 - (s.part.y + s.part.h) * ih},
        uv1{(s.part.x + s.part.w) * iw, 1 - s.part.y * ih};
    t.PushQuad(corners, SDL_Color{255, 255, 255, 255}, uv0, uv1);
  }
  t.Flush(e.tex);
}

// ---- Renderer ----

struct Renderer::Impl {
  int w = 720, h = 1280;
  bool videoInit = false;
  SDL_Window* window = nullptr;
  detail::FontSet fonts;
  std::unique_ptr<detail::RenderTarget> screen;     // the window
  std::unique_ptr<detail::RenderTarget> offscreen;  // the picture
  bool drawEveryFrame = false;
  bool stale = true;
  bool textInput = false;
  std::string typed;
  std::vector<std::pair<int, OverlayLayer*>> overlays;
  struct Item {
    int order;
    uint64_t serial;
    Renderable* r;
    ParticleSystem* ps;
  };
  std::vector<Item> items;   // world objects of the frame being drawn
  bool pointerHeld = false;  // the window saw a press without its release yet
  Vector2 lastPointer;
  // The finger that is the pointer (the first one down), while it touches.
  bool fingerHeld = false;
  SDL_FingerID finger = 0;

  ~Impl() {
    screen.reset();
    offscreen.reset();
    if (window) SDL_DestroyWindow(window);
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  detail::RenderTarget& Offscreen() {
    if (!offscreen) {
      auto t = std::make_unique<detail::RenderTarget>();
      t->w = w, t->h = h;
      t->fonts = &fonts;
      t->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      if (t->surface) t->sdl = SDL_CreateSoftwareRenderer(t->surface);
      t->software = true;
      if (!t->sdl) Log::Error(std::string("off-screen picture unavailable: ") + SDL_GetError());
      offscreen = std::move(t);
    }
    return *offscreen;
  }

  bool OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Warn(std::string("no window (") + SDL_GetError() + "); drawing off-screen");
      return false;
    }
    videoInit = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Portrait like a phone, as large as fits on the desktop.
    float scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
      scale = std::min({1.0f, usable.h * 0.92f / h, usable.w * 0.92f / w});
    int ww = std::max(90, int(w * scale)), wh = std::max(160, int(h * scale));
    window = SDL_CreateWindow("Pinfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      Log::Warn(std::string("no window (") + SDL_GetError() + "); drawing off-screen");
      return false;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
      Log::Warn(std::string("no window renderer (") + SDL_GetError() + "); drawing off-screen");
      SDL_DestroyWindow(window);
      window = nullptr;
      return false;
    }
    // Everything draws at the logical size; SDL scales it to the window and maps mouse
    // positions back to logical pixels.
    SDL_RenderSetLogicalSize(r, w, h);
    screen = std::make_unique<detail::RenderTarget>();
    screen->sdl = r;
    SDL_RendererInfo info;
    screen->software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    screen->w = w, screen->h = h;
    screen->fonts = &fonts;
    // Typing is collected only while an input field has focus.
    SDL_StopTextInput();
    return true;
  }

  // Each particle as its sprite, fading out over the last third of its life.
  static void DrawParticles(DrawContext& ctx, const ParticleSystem& ps) {
    const std::string& name = SpriteLibrary::Has(ps.renderer.sprite) ? ps.renderer.sprite : std::string("soft-dot");
    Sprite sprite = SpriteLibrary::Has(name) ? SpriteLibrary::Get(name) : Sprite();
    for (const Particle& p : ps.particles()) {
      Color c = p.color();
      float life = p.startLifetime > 0 ? p.remainingLifetime / p.startLifetime : 1;
      if (life < 0.33f) c.a *= std::max(0.0f, life / 0.33f);
      if (c.a <= 0) continue;
      Vector2 centre = ctx.WorldToPixel(p.position);
      float half = 0.5f * p.size() * ctx.pixelsPerUnit();
      if (centre.x + half < 0 || centre.y + half < 0 || centre.x - half > ctx.width() || centre.y - half > ctx.height())
        continue;
      Vector2 q[4] = {{centre.x - half, centre.y - half},
                      {centre.x - half, centre.y + half},
                      {centre.x + half, centre.y + half},
                      {centre.x + half, centre.y - half}};
      ctx.DrawQuad(q, c, sprite ? &sprite : nullptr);
    }
  }

  void Draw(detail::RenderTarget& t) {
    if (!t.sdl) return;
    SDL_Renderer* r = t.sdl;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    items.clear();
    Renderable::ForEach([this](Renderable* x) {
      if (x->isActiveAndEnabled()) items.push_back({x->sortingOrder(), x->creationSerial(), x, nullptr});
    });
    // Particle systems draw among the world objects by their own sorting order.
    if (ParticleWorld* particles = ParticleWorld::CurrentOrNull()) {
      uint64_t serial = 0;
      for (ParticleSystem* ps : particles->systems())
        if (ps->isActiveAndEnabled() && !ps->particles().empty())
          items.push_back({ps->renderer.sortingOrder, ++serial, nullptr, ps});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });

    DrawContext ctx(t);
    for (Camera* cam : Camera::allCameras()) {
      if (cam->clearFlags() == Camera::ClearFlags::SolidColor) {
        SDL_Color bg = detail::ToSdl(cam->backgroundColor());
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(r, nullptr);
      }
      ctx.SetCamera(cam);
      for (const Item& it : items) {
        Component* c = it.r ? static_cast<Component*>(it.r) : static_cast<Component*>(it.ps);
        if (!cam->DrawsLayer(c->gameObject()->layer())) continue;
        if (it.r)
          it.r->Draw(ctx);
        else
          DrawParticles(ctx, *it.ps);
      }
    }
    ctx.SetCamera(nullptr);
    auto layers = overlays;  // an overlay may add or remove overlays while drawing
    for (auto& [order, layer] : layers) layer->DrawOverlay(ctx);

    ++t.frame;
    if (t.frame % 60 == 0) t.Prune();
  }
};

Renderer::Renderer(int screenWidth, int screenHeight, bool headless) : impl_(std::make_unique<Impl>()) {
  impl_->w = std::max(1, screenWidth);
  impl_->h = std::max(1, screenHeight);
  if (!headless) impl_->OpenWindow();
}

Renderer::~Renderer() = default;

bool Renderer::headless() const { return impl_->screen == nullptr; }
int Renderer::width() const { return impl_->w; }
int Renderer::height() const { return impl_->h; }

void Renderer::Render() {
  Impl& m = *impl_;
  m.stale = true;
  if (m.screen) {
    m.Draw(*m.screen);
    SDL_RenderPresent(m.screen->sdl);
  }
  if (m.drawEveryFrame) DrawFrame();
}

void Renderer::DrawFrame() {
  impl_->Draw(impl_->Offscreen());
  impl_->stale = false;
}

void Renderer::setDrawEveryFrame(bool on) { impl_->drawEveryFrame = on; }
bool Renderer::drawEveryFrame() const { return impl_->drawEveryFrame; }

std::vector<uint8_t> Renderer::CaptureFrame() {
  Impl& m = *impl_;
  detail::RenderTarget& t = m.Offscreen();
  if (m.stale) DrawFrame();
  std::vector<uint8_t> out(size_t(m.w) * m.h * 4, 0);
  if (!t.surface || !t.sdl) return out;
  SDL_LockSurface(t.surface);
  for (int row = 0; row < m.h; ++row)
    std::copy_n(static_cast<const uint8_t*>(t.surface->pixels) + size_t(row) * t.surface->pitch, size_t(m.w) * 4,
                out.begin() + size_t(row) * m.w * 4);
  SDL_UnlockSurface(t.surface);
  return out;
}

Color Renderer::ReadPixel(int x, int y) {
  Impl& m = *impl_;
  if (x < 0 || y < 0 || x >= m.w || y >= m.h) return Color::clear();
  detail::RenderTarget& t = m.Offscreen();
  if (m.stale) DrawFrame();
  if (!t.surface) return Color::clear();
  SDL_LockSurface(t.surface);
  const uint8_t* p = static_cast<const uint8_t*>(t.surface->pixels) + size_t(m.h - 1 - y) * t.surface->pitch + x * 4;
  Color c = Color::FromBytes(p[0], p[1], p[2], p[3]);
  SDL_UnlockSurface(t.surface);
  return c;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> px = CaptureFrame();
  if (!impl_->offscreen || !impl_->offscreen->sdl) return false;
  if (!stbi_write_png(path.c_str(), impl_->w, impl_->h, 4, px.data(), impl_->w * 4)) {
    Log::Error("cannot write screenshot " + path);
    return false;
  }
  return true;
}

void Renderer::AddOverlay(OverlayLayer* layer, int order) {
  RemoveOverlay(layer);
  auto& v = impl_->overlays;
  auto it = std::upper_bound(v.begin(), v.end(), order, [](int o, const auto& e) { return o < e.first; });
  v.insert(it, {order, layer});
}

void Renderer::RemoveOverlay(OverlayLayer* layer) {
  auto& v = impl_->overlays;
  v.erase(std::remove_if(v.begin(), v.end(), [layer](const auto& e) { return e.second == layer; }), v.end());
}

std::string Renderer::TakeTypedText() {
  std::string s;
  s.swap(impl_->typed);
  return s;
}

void Renderer::SetTextInputActive(bool on) {
  Impl& m = *impl_;
  if (m.textInput == on) return;
  m.textInput = on;
  if (!on) m.typed.clear();
  if (m.screen) {
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
}

size_t Renderer::cachedTextCount() const { return impl_->offscreen ? impl_->offscreen->texts.size() : 0; }

namespace {

KeyCode KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_f:
      return KeyCode::F;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    default:
      return KeyCode::None;
  }
}

}  // namespace

bool Renderer::PumpEvents(InputState& input) {
  Impl& m = *impl_;
  if (!m.screen) return true;
  bool running = true;
  // Window rows count down from the top; ours count up from the bottom.
  auto toScreen = [&](int x, int y) {
    return Vector2{float(std::clamp(x, 0, m.w - 1)), float(m.h - 1 - std::clamp(y, 0, m.h - 1))};
  };
  // SDL gives a finger's place as a fraction of the logical picture (the bars beside a
  // letterboxed picture fall outside 0..1).
  auto fingerToScreen = [&](float fx, float fy) {
    return toScreen(int(std::lround(fx * float(m.w))), int(std::lround(fy * float(m.h))));
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A touch screen (a phone's browser, a touch laptop) sends each touch twice: as a finger
    // and as a mouse copy of it. The finger is the one taken; a mouse's own copy as a
    // finger is dropped the same way.
    bool touchCopy =
        ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.which == SDL_TOUCH_MOUSEID) ||
        (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID);
    bool mouseCopy = (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION) &&
                     e.tfinger.touchId == SDL_MOUSE_TOUCHID;
    if (touchCopy || mouseCopy) continue;
    switch (e.type) {
      case SDL_QUIT:
        running = false;
        break;
      // The first finger down is the pointer until it lifts; other fingers are ignored.
      case SDL_FINGERDOWN:
        if (!m.fingerHeld && !m.pointerHeld) {
          m.fingerHeld = true;
          m.finger = e.tfinger.fingerId;
          m.lastPointer = fingerToScreen(e.tfinger.x, e.tfinger.y);
          input.PointerDown(m.lastPointer);
        }
        break;
      case SDL_FINGERMOTION:
        if (m.fingerHeld && e.tfinger.fingerId == m.finger) {
          m.lastPointer = fingerToScreen(e.tfinger.x, e.tfinger.y);
          input.PointerMove(m.lastPointer);
        }
        break;
      case SDL_FINGERUP:
        if (m.fingerHeld && e.tfinger.fingerId == m.finger) {
          m.fingerHeld = false;
          input.PointerUp(fingerToScreen(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (m.fingerHeld) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
          m.pointerHeld = true;
          m.lastPointer = toScreen(e.button.x, e.button.y);
          input.PointerDown(m.lastPointer);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (m.fingerHeld) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
          m.pointerHeld = false;
          input.PointerUp(toScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (m.fingerHeld) break;
        m.lastPointer = toScreen(e.motion.x, e.motion.y);
        input.PointerMove(m.lastPointer);
        break;
      case SDL_KEYDOWN:
        if (m.textInput) {
          if (e.key.keysym.sym == SDLK_BACKSPACE) m.typed += '\b';
          if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) m.typed += '\n';
        }
        if (!e.key.repeat)
          if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) input.KeyDown(k);
        break;
      case SDL_KEYUP:
        if (KeyCode k = KeyOf(e.key.keysym.sym); k != KeyCode::None) input.KeyUp(k);
        break;
      case SDL_TEXTINPUT:
        if (m.textInput) m.typed += e.text.text;
        break;
      default:
        break;
    }
  }
  // A press released outside the window (or while another window had the focus) may never
  // send its release here; the finger is lifted at its last place, so a drag always ends.
  if (m.pointerHeld && !(SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) {
    m.pointerHeld = false;
    input.PointerUp(m.lastPointer);
  }
  return running;
}

}  // namespace engine
