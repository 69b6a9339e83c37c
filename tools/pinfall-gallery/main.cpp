// Renders every registered game sprite into one labelled contact sheet, headless:
//   pinfall-gallery out.png                 the sheet
//   pinfall-gallery --scene scene.png       a mock level at phone size, drawn by the world renderer
//   pinfall-gallery --clips                 every clip with its length and loudest sample
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "assets/GameAssets.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// These two are not constants because main binds --width and --cell straight to them. Sheet must
// therefore run after the arguments are parsed.
int kSheetWidth = 2400;
float kCell = 232;
constexpr float kGap = 8;

// UI element placed by its lower-left corner in canvas pixels (origin lower-left).
template <class T>
T* Place(GameObject* parent, float x, float y, float w, float h) {
  // Anchors and pivot all sit at the lower-left corner, so the anchored position is that corner
  // and sizeDelta is the full size. With another element as parent, x and y count from that
  // parent's corner, which is how icons are put inside buttons.
  GameObject* go = GameObject::CreateUI("item", parent);
  RectTransform* rt = go->rectTransform();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = {w, h};
  rt->setAnchoredPosition({x, y});
  return go->AddComponent<T>();
}

// Wrapping is off, so a long name stays on one line instead of breaking into the row below.
Text* Label(GameObject* parent, float x, float y, float w, float h, const std::string& s, int size, Color c,
            bool bold = false, TextAnchor a = TextAnchor::MiddleCenter) {
  Text* t = Place<Text>(parent, x, y, w, h);
  t->setText(s);
  t->setFontSize(size);
  t->setColor(c);
  t->setBold(bold);
  t->setAlignment(a);
  t->setWrap(false);
  return t;
}

// Gives the pixel size, the pixels per unit after the @, and the size in world units, marked u.
std::string SizeLine(const Sprite& s) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%dx%d @%g  %.2fx%.2fu", s.width(), s.height(), s.pixelsPerUnit(), s.size().x,
                s.size().y);
  return buf;
}

// Works in two passes. The first only computes positions, measured from the top of the sheet, and
// so finds the height. The second creates an engine with a screen of that height and places the
// elements. Sprites are already looked up in the first pass, so the assets are registered before
// anything else.
int Sheet(const std::string& out, const std::string& only) {
  RegisterGameAssets();
  auto all = GameSpriteCatalogue();
  if (!only.empty()) {
    std::vector<GameSpriteInfo> keep;
    // Keeps an entry when its group is exactly the filter or its name starts with it: rfind from
    // position 0 can match only at the start. The filter "fish" thus keeps fish0 and fish3_happy
    // whatever their group.
    for (auto& e : all)
      if (e.group == only || e.name.rfind(only, 0) == 0) keep.push_back(e);
    all = keep;
  }
  // The map sorts its keys, so this list holds the groups in the order they first appear. Entries
  // of one group end up together even if the catalogue scatters them.
  std::vector<std::string> groups;
  std::map<std::string, std::vector<std::string>> byGroup;
  for (auto& e : all) {
    if (!byGroup.count(e.group)) groups.push_back(e.group);
    byGroup[e.group].push_back(e.name);
  }
  // One gap is taken off for the left margin, then each cell takes its width plus a gap. With the
  // defaults that is (2400 - 8) / 240 = 9.97, cut to 9 per row.
  int perRow = int((kSheetWidth - kGap) / (kCell + kGap));
  // Heights first, so the screen can be sized to the sheet.
  float y = 90;
  struct Cell {
    std::string name;
    float x, top;
  };
  struct Header {
    std::string text;
    float top;
  };
  std::vector<Cell> cells;
  std::vector<Header> headers;
  for (auto& g : groups) {
    headers.push_back({g, y});
    y += 56;
    auto& names = byGroup[g];
    for (size_t i = 0; i < names.size(); ++i) {
      int col = int(i) % perRow;
      // Moves down only when a new row really begins. The first sprite stays on the row set by the
      // header, and with 9 per row index 9 starts the second, 240 pixels lower.
      if (col == 0 && i > 0) y += kCell + kGap;
      cells.push_back({names[i], kGap + col * (kCell + kGap), y});
    }
    // The loop leaves y at the top of the last row, full or not, so that row is stepped over here,
    // with 16 pixels more before the next header.
    y += kCell + kGap + 16;
  }
  // Nine-slice previews: every sprite with a border, stretched wide and tall.
  std::vector<std::string> sliced;
  for (auto& e : all)
    if (!Sprite::Find(e.name).border().empty()) sliced.push_back(e.name);
  float slicedTop = y;
  // Adding 3 before dividing rounds the row count up: 5 sprites need (5 + 3) / 4 = 2 rows, so the
  // section takes 56 + 2 * 240 + 16 = 552 pixels. With no sliced sprites, room for the heading
  // remains.
  y += 56 + ((sliced.size() + 3) / 4) * (kCell + kGap) + 16;
  int height = int(y);

  EngineConfig cfg;
  cfg.headless = true;
  cfg.screenWidth = kSheetWidth;
  cfg.screenHeight = height;
  // Created only now, because the screen size has to be known first.
  Engine eng(cfg);
  GameObject* root = GameObject::CreateUI("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  // The reference resolution equals the screen size, so the layout's numbers can be used as sheet
  // pixels.
  canvas->setReferenceResolution({float(kSheetWidth), float(height)});
  // Turns a distance from the top into the lower-left y that Place expects. On a sheet 1000 high,
  // a box 232 tall at top 90 gets y = 1000 - 90 - 232 = 678.
  auto flip = [&](float top, float h) { return height - top - h; };

  // Placed first so that everything added later is drawn over it.
  Image* bg = Place<Image>(root, 0, 0, kSheetWidth, float(height));
  bg->setColor(Color::FromBytes(34, 38, 54));
  Label(root, 0, flip(10, 70), kSheetWidth, 70, "Pinfall sprites", 44, Color::white(), true);
  for (auto& h : headers)
    Label(root, 16, flip(h.top, 50), 800, 50, h.text, 32, Color::FromBytes(255, 214, 90), true, TextAnchor::MiddleLeft);
  for (auto& c : cells) {
    Sprite s = Sprite::Find(c.name);
    // Half the cell on a light ground so dark art shows too.
    Image* cellBg = Place<Image>(root, c.x, flip(c.top, kCell), kCell, kCell);
    cellBg->setColor(Color::FromBytes(58, 66, 92));
    // The light half starts 52 pixels up, which keeps the two text lines below it on the dark
    // ground.
    Image* light = Place<Image>(root, c.x + kCell * 0.5f, flip(c.top, kCell) + 52, kCell * 0.5f, kCell - 52);
    light->setColor(Color::FromBytes(150, 170, 196));
    // Leaves 56 pixels below for the text and 8 above: a 232 cell gives the art 168 pixels of
    // height. The aspect is preserved, so narrow sprites are not stretched to fill it.
    Image* img = Place<Image>(root, c.x + 8, flip(c.top, kCell) + 56, kCell - 16, kCell - 64);
    img->setSprite(s);
    img->setPreserveAspect(true);
    Label(root, c.x, flip(c.top, kCell) + 24, kCell, 28, c.name, 20, Color::white(), true);
    Label(root, c.x, flip(c.top, kCell) + 2, kCell, 22, SizeLine(s), 14, Color::FromBytes(190, 200, 220));
  }
  Label(root, 16, flip(slicedTop, 50), 1600, 50, "nine-sliced, stretched (border in pixels: left bottom right top)", 32,
        Color::FromBytes(255, 214, 90), true, TextAnchor::MiddleLeft);
  // Four columns need five gaps, counting both margins: (2400 - 40) / 4 = 590 pixels each.
  float cw = (kSheetWidth - 5 * kGap) / 4.0f;
  for (size_t i = 0; i < sliced.size(); ++i) {
    // Index modulo 4 gives the column and index divided by 4 the row, so sprite 5 sits in the
    // second column of the second row.
    float x = kGap + (i % 4) * (cw + kGap);
    float top = slicedTop + 56 + (i / 4) * (kCell + kGap);
    Sprite s = Sprite::Find(sliced[i]);
    Image* cellBg = Place<Image>(root, x, flip(top, kCell), cw, kCell);
    cellBg->setColor(Color::FromBytes(58, 66, 92));
    // The two previews take 62 and 32 percent of the width. In a 590 cell the wide one ends near
    // 376 and the tall one runs from about 390 to 579, so they stay apart and inside the cell.
    Image* wide = Place<Image>(root, x + 10, flip(top, kCell) + 40, cw * 0.62f, kCell * 0.42f);
    wide->setSprite(s);
    wide->setType(Image::Type::Sliced);
    Image* tall = Place<Image>(root, x + cw * 0.62f + 24, flip(top, kCell) + 40, cw * 0.32f, kCell - 52);
    tall->setSprite(s);
    tall->setType(Image::Type::Sliced);
    auto b = s.border();
    char buf[128];
    // The numbers follow the order that the section heading announces: left, bottom, right, top.
    std::snprintf(buf, sizeof buf, "%s  %g %g %g %g", sliced[i].c_str(), b.left, b.bottom, b.right, b.top);
    Label(root, x, flip(top, kCell) + 6, cw, 28, buf, 20, Color::white(), true);
  }
  // One frame must run so that the elements just placed are drawn before the capture.
  eng.RunFrames(1);
  if (!eng.renderer().SaveScreenshot(out)) return 1;
  std::printf("%zu sprites, %zu sliced -> %s (%dx%d)\n", all.size(), sliced.size(), out.c_str(), kSheetWidth, height);
  return 0;
}

// A level as the player would see it: background, walls, pins, water, lava, the fish in
// its bowl, and a strip of HUD on top. World units as the game uses them.
int MockLevel(const std::string& out, int bgIndex, const std::vector<int>& crop, float zoom, Vector2 at) {
  // Returns 0 on success, 1 when the picture can't be written and 2 when the crop does not fit the
  // frame.
  RegisterGameAssets();
  EngineConfig cfg;
  cfg.headless = true;
  cfg.screenWidth = 1080;
  cfg.screenHeight = 1920;
  Engine eng(cfg);
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->transform()->setPosition({at.x, at.y, -10});
  auto* cam = camGo->AddComponent<Camera>();
  // The orthographic size is half the view's height, so 9.6 shows 19.2 units on 1920 pixels, or
  // 100 pixels per unit. Zoom 2 halves it to 4.8. The lower limit of 0.1 keeps a zero or negative
  // zoom from breaking the division.
  cam->setOrthographicSize(9.6f / std::max(0.1f, zoom));
  cam->setBackgroundColor(Color::black());

  // Places one sprite with its rotation in degrees about z. All sprites share z = 0, so the
  // sorting order alone decides what covers what.
  auto sprite = [](const std::string& name, Vector2 pos, Vector2 scale = {1, 1}, float rot = 0, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition({pos.x, pos.y, 0});
    go->transform()->setLocalScale({scale.x, scale.y, 1});
    go->transform()->setEulerAngles({0, 0, rot});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprite::Find(name));
    sr->setSortingOrder(order);
    return sr;
  };
  // Stretches a sprite to a box in world units.
  auto box = [&](const std::string& name, Vector2 centre, Vector2 size, int order = 1) {
    // The scale is the wanted size divided by the sprite's own size: a sprite 2 units wide needs
    // 2.4 to span 4.8. The proportions are not kept.
    Sprite s = Sprite::Find(name);
    return sprite(name, centre, {size.x / s.size().x, size.y / s.size().y}, 0, order);
  };

  // Fills exactly the view at zoom 1, 10.8 by 19.2 units, and its order of -10 keeps it behind the
  // rest.
  box("bg_" + std::to_string(bgIndex), {0, 0}, {10.8f, 19.2f}, -10);
  // A tank on the upper left holding water, a pin as its floor.
  box("wall_v", {-4.9f, 3.0f}, {0.6f, 6.0f});
  box("wall_v", {-0.7f, 3.6f}, {0.6f, 4.8f});
  box("wall_h", {-2.8f, 6.2f}, {4.8f, 0.5f});
  sprite("pin", {-2.4f, 0.0f}, {1, 1}, 0, 3);
  // Seven rows of eleven drops. Odd rows shift by 0.12 so the drops don't line up in a stiff grid,
  // and order 2 puts them behind the pin, which has 3.
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 11; ++c)
      sprite("water_drop", {-4.35f + c * 0.33f + (r % 2) * 0.12f, 0.45f + r * 0.3f}, {1, 1}, 0, 2);
  // Lava on the right, held by a vertical pin.
  box("wall_v", {4.9f, 3.0f}, {0.6f, 6.0f});
  box("wall", {2.8f, 0.0f}, {4.8f, 0.5f});
  sprite("pin_vertical", {0.9f, 3.0f}, {1, 1}, 0, 3);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 9; ++c) sprite("lava_drop", {1.6f + c * 0.34f + (r % 2) * 0.1f, 0.5f + r * 0.3f}, {1, 1}, 0, 2);
  // Order 1 puts the glow behind the lava drops.
  sprite("lava_glow", {3.0f, 1.4f}, {2.2f, 1.6f}, 0, 1);
  sprite("gas_puff", {3.2f, 4.6f}, {1, 1}, 0, 2);
  sprite("gas_puff", {2.4f, 5.0f}, {0.8f, 0.8f}, 0, 2);
  sprite("stone", {2.0f, -3.0f}, {1, 1}, 0, 2);
  sprite("bomb", {3.6f, -3.0f}, {1, 1}, 0, 2);
  box("wood_plank", {2.8f, -3.8f}, {3.0f, 0.4f});
  box("glass_pane", {-2.6f, -2.2f}, {3.0f, 0.35f});
  box("thorns", {-2.6f, -1.7f}, {2.0f, 0.5f});
  // Floor, the bowl and its fish.
  box("wall_h", {0, -8.2f}, {10.8f, 0.8f});
  // The bowl's order is one above the fish's, so the fish is seen through it.
  sprite("bowl", {-1.2f, -6.5f}, {1, 1}, 0, 4);
  sprite("fish0", {-1.2f, -6.6f}, {1, 1}, 0, 3);
  sprite("enemy_crab", {3.0f, -7.3f}, {1, 1}, 0, 3);
  sprite("enemy_octo", {3.4f, -5.6f}, {1, 1}, 0, 3);
  sprite("chest_closed", {-4.0f, -7.2f}, {0.6f, 0.6f}, 0, 3);
  sprite("switch_pin", {-3.0f, -4.6f}, {1, 1}, -20, 3);
  sprite("button_plate", {0.6f, -4.9f}, {1, 1}, 0, 3);
  sprite("hand", {-1.3f, -0.6f}, {1, 1}, 0, 10);

  // HUD: the level title, pause and retry buttons, stars.
  GameObject* root = GameObject::CreateUI("Canvas");
  root->AddComponent<Canvas>();
  Image* ribbon = Place<Image>(root, 290, 1720, 500, 130);
  ribbon->setSprite(Sprite::Find("ribbon"));
  ribbon->setType(Image::Type::Sliced);
  Label(root, 290, 1750, 500, 90, "Level 12", 56, Color::white(), true);
  Image* pause = Place<Image>(root, 40, 1740, 130, 130);
  pause->setSprite(Sprite::Find("button_blue"));
  pause->setType(Image::Type::Sliced);
  // The icon is a child of the button, so 25, 30 is measured from the button's corner, not the
  // screen's.
  Place<Image>(pause->gameObject(), 25, 30, 80, 80)->setSprite(Sprite::Find("icon_pause"));
  Image* retry = Place<Image>(root, 910, 1740, 130, 130);
  retry->setSprite(Sprite::Find("button_orange"));
  retry->setType(Image::Type::Sliced);
  Place<Image>(retry->gameObject(), 25, 30, 80, 80)->setSprite(Sprite::Find("icon_retry"));
  Image* coinBg = Place<Image>(root, 380, 1620, 320, 80);
  coinBg->setSprite(Sprite::Find("progress_bg"));
  coinBg->setType(Image::Type::Sliced);
  Place<Image>(root, 370, 1612, 96, 96)->setSprite(Sprite::Find("coin"));
  Label(root, 460, 1620, 220, 80, "1,250", 44, Color::white(), true);
  Image* skip = Place<Image>(root, 360, 60, 360, 130);
  skip->setSprite(Sprite::Find("button_green"));
  skip->setType(Image::Type::Sliced);
  Place<Image>(skip->gameObject(), 30, 30, 80, 80)->setSprite(Sprite::Find("icon_video"));
  Label(skip->gameObject(), 110, 30, 230, 80, "Skip", 50, Color::white(), true);

  eng.RunFrames(1);
  // The crop is either empty or has four numbers, as the option demands; when empty, the whole
  // frame is saved.
  if (crop.size() == 4) {
    // A piece of the frame at full size, to judge the art at the size the player sees it.
    std::vector<uint8_t> px = eng.renderer().CaptureFrame();
    int x0 = crop[0], y0 = crop[1], w = crop[2], h = crop[3];
    // Checked before any copying, because the offsets below rely on it. A crop may touch the right
    // or bottom edge: x 980 with width 100 ends at exactly 1080.
    if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > 1080 || y0 + h > 1920) return 2;
    std::vector<uint8_t> part(size_t(w) * h * 4);
    // Copies row by row, as the frame's rows are 1080 pixels long and the part's only w. At four
    // bytes a pixel, a crop from x 50, y 100 starts at byte (100 * 1080 + 50) * 4 = 432200.
    for (int y = 0; y < h; ++y)
      std::copy_n(&px[(size_t(y0 + y) * 1080 + x0) * 4], size_t(w) * 4, &part[size_t(y) * w * 4]);
    if (!stbi_write_png(out.c_str(), w, h, 4, part.data(), w * 4)) return 1;
  } else if (!eng.renderer().SaveScreenshot(out)) {
    return 1;
  }
  std::printf("scene -> %s\n", out.c_str());
  return 0;
}

// How long each sprite takes to draw the first time.
int Times() {
  RegisterGameAssets();
  double total = 0;
  std::vector<std::pair<double, std::string>> rows;
  for (auto& e : GameSpriteCatalogue()) {
    // Only the lookup is timed, once per name.
    auto t0 = std::chrono::steady_clock::now();
    Sprite s = Sprite::Find(e.name);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    total += ms;
    rows.push_back({ms, e.name});
  }
  // Sorting through reverse iterators puts the largest time first; equal times fall back to the
  // name, in reverse order.
  std::sort(rows.rbegin(), rows.rend());
  for (auto& [ms, name] : rows) std::printf("%-22s %7.2f ms\n", name.c_str(), ms);
  std::printf("all %zu sprites: %.1f ms\n", rows.size(), total);
  return 0;
}

// A level-complete page over a dimmed level: the page furniture together at phone size.
int MockPage(const std::string& out) {
  // Everything here is on the canvas, with no camera or world sprites. Later elements cover
  // earlier ones, so the order of the calls is the layering: background, dimming, rays, panel,
  // then its contents.
  RegisterGameAssets();
  EngineConfig cfg;
  cfg.headless = true;
  cfg.screenWidth = 1080;
  cfg.screenHeight = 1920;
  Engine eng(cfg);
  GameObject* root = GameObject::CreateUI("Canvas");
  root->AddComponent<Canvas>();
  auto image = [&](GameObject* parent, const std::string& name, float x, float y, float w, float h,
                   bool sliced = false) {
    Image* i = Place<Image>(parent, x, y, w, h);
    i->setSprite(Sprite::Find(name));
    if (sliced) i->setType(Image::Type::Sliced);
    return i;
  };
  image(root, "bg_2", 0, 0, 1080, 1920);
  Image* dim = Place<Image>(root, 0, 0, 1080, 1920);
  dim->setColor({0.05f, 0.05f, 0.15f, 0.55f});
  image(root, "rays", 140, 900, 800, 800)->setColor({1, 0.95f, 0.7f, 0.6f});
  image(root, "panel", 110, 520, 860, 900, true);
  image(root, "ribbon", 160, 1320, 760, 170, true);
  Label(root, 160, 1360, 760, 110, "Level Complete!", 60, Color::white(), true);
  image(root, "star", 200, 1090, 210, 210);
  // The middle star stands 50 pixels higher than its neighbours. The three are 235 apart, with
  // this one centred on 540.
  image(root, "star", 435, 1140, 210, 210);
  image(root, "star_empty", 670, 1090, 210, 210);
  image(root, "fish3_happy", 380, 820, 320, 250);
  image(root, "progress_bg", 250, 740, 580, 60, true);
  // Has the same box as its background. The Filled type set next replaces the Sliced one given
  // here, and an amount of 0.66 then shows about 383 of the 580 pixels.
  Image* fill = image(root, "progress_fill", 250, 740, 580, 60, true);
  fill->setType(Image::Type::Filled);
  fill->setFillMethod(Image::FillMethod::Horizontal);
  fill->setFillAmount(0.66f);
  image(root, "key", 170, 720, 100, 100);
  image(root, "coin", 360, 610, 100, 100);
  Label(root, 460, 610, 300, 100, "+ 135", 56, Color::FromBytes(120, 70, 20), true, TextAnchor::MiddleLeft);
  Image* next = image(root, "button_green", 300, 380, 480, 150, true);
  image(next->gameObject(), "icon_next", 40, 35, 90, 90);
  Label(next->gameObject(), 130, 30, 320, 100, "Next", 64, Color::white(), true);
  Image* retry = image(root, "button_orange", 110, 200, 260, 140, true);
  image(retry->gameObject(), "icon_retry", 85, 30, 90, 90);
  Image* menu = image(root, "button_blue", 710, 200, 260, 140, true);
  image(menu->gameObject(), "icon_menu", 85, 30, 90, 90);
  Image* toast = image(root, "toast", 240, 60, 600, 100, true);
  Label(toast->gameObject(), 0, 0, 600, 100, "New fish unlocked!", 40, Color::white(), true);
  image(root, "chest_open", 800, 1500, 240, 210);
  image(root, "level_node", 40, 1560, 120, 120);
  Label(root, 40, 1560, 120, 120, "12", 48, Color::white(), true);
  image(root, "level_node_locked", 180, 1560, 120, 120);
  eng.RunFrames(1);
  if (!eng.renderer().SaveScreenshot(out)) return 1;
  std::printf("page -> %s\n", out.c_str());
  return 0;
}

// Prints length, peak, RMS and end level per clip. Ends is the louder of the first and last
// sample; a value well above zero can be heard as a click when the clip starts or stops.
int Clips() {
  RegisterGameAssets();
  for (auto& name : GameClipNames()) {
    AudioClip c = AudioClips::Find(name);
    float peak = 0;
    double sum = 0;
    for (float v : c.samples()) peak = std::max(peak, std::fabs(v)), sum += double(v) * v;
    // An empty clip gives 0 here and for the ends, which avoids a division by zero and reading the
    // first sample of nothing.
    double rms = c.sampleCount() ? std::sqrt(sum / c.sampleCount()) : 0;
    float edge = c.sampleCount() ? std::max(std::fabs(c.samples().front()), std::fabs(c.samples().back())) : 0;
    std::printf("%-16s %6.2f s  peak %.2f  rms %.3f  ends %.3f\n", name.c_str(), c.length(), peak, rms, edge);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the game's sprites into a contact sheet"};
  std::string out = "gallery.png", scene;
  bool clips = false, times = false;
  int bg = 0;
  std::string only;
  std::vector<int> crop;
  float zoom = 1;
  std::vector<float> at{0, 0};
  app.add_option("out", out, "PNG file for the contact sheet");
  app.add_option("--scene", scene, "PNG file for a mock level at 1080x1920");
  std::string page;
  app.add_option("--page", page, "PNG file for a mock level-complete page at 1080x1920");
  app.add_option("--bg", bg, "background of the mock level (0-2)");
  app.add_option("--zoom", zoom, "magnify the mock level's world (not its HUD)");
  app.add_option("--at", at, "x y: the world point the zoomed camera looks at")->expected(2);
  app.add_option("--crop", crop, "x y w h: only this part of the mock level, top-left origin")->expected(4);
  app.add_flag("--clips", clips, "list the sound clips");
  app.add_flag("--times", times, "how long each sprite takes to draw");
  app.add_option("--only", only, "one group, or the sprites whose names start so");
  app.add_option("--cell", kCell, "cell size in pixels (zoom)");
  app.add_option("--width", kSheetWidth, "sheet width in pixels");
  CLI11_PARSE(app, argc, argv);
  // The last argument, 0, keeps a driver already set in the environment. Both are set before any
  // mode below can create an engine.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The first match wins, so --clips comes before --times, then --page, then --scene. The contact
  // sheet is drawn only when none of them is given.
  if (clips) return Clips();
  if (times) return Times();
  if (!page.empty()) return MockPage(page);
  if (!scene.empty()) return MockLevel(scene, bg, crop, zoom, {at[0], at[1]});
  return Sheet(out, only);
}
