/*
 * Keeps the tables of named sprites and materials and hands out shared handles to their contents.
 * Registering a sprite stores only its description and drawing function; the first Get fetches its
 * bytes from the asset cache or draws them, passes them through FromPixels and keeps the result
 * for later calls. Scene loading goes through the same lookups.
 */
#include <map>

#include "engine/core/AssetCache.h"
#include "engine/core/Log.h"
#include "engine/render/Registry.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace detail {
uint64_t NextCreationSerial() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace detail

namespace {

// Counts from 1, so a sprite built by FromPixels never shares the default id 0 of a bare
// SpriteData.
uint64_t NextSpriteId() {
  static uint64_t next = 1;
  return next++;
}

// Either a recipe (draw set, made empty until the first Get) or a finished sprite from Add (made
// set, no draw).
struct Entry {
  SpriteDef def;
  SpriteGenerator draw;
  Sprite made;
};

void AddBuiltins(std::map<std::string, Entry>& m);

// The built-ins go in before any caller's entry, so registering "circle" replaces the built-in
// one. AddBuiltins gets the map as an argument because calling Library() while its static is still
// being set up would re-enter that setup.
std::map<std::string, Entry>& Library() {
  static std::map<std::string, Entry> m = [] {
    std::map<std::string, Entry> b;
    AddBuiltins(b);
    return b;
  }();
  return m;
}

std::map<std::string, std::shared_ptr<MaterialData>>& Materials() {
  static std::map<std::string, std::shared_ptr<MaterialData>> m;
  return m;
}

void AddBuiltins(std::map<std::string, Entry>& m) {
  // One world unit each, drawn large enough to stay smooth when scaled up.
  SpriteDef unit{.width = 128, .height = 128, .pixelsPerUnit = 128};
  m["square"] = {
      {.width = 32, .height = 32, .pixelsPerUnit = 32}, [](SpriteCanvas& c) { c.Clear(Color::white()); }, {}};
  // The edge fades over half a pixel on each side, so radius 63.5 ends exactly at the border of
  // the 128-pixel canvas.
  m["circle"] = {unit, [](SpriteCanvas& c) { c.FillCircle(c.center(), 63.5f, Color::white()); }, {}};
  SpriteDef rounded = unit;
  // The corners end 32.5 pixels in (0.5 inset plus radius 32), so a border of 40 keeps the whole
  // curve out of the stretched part.
  rounded.border = {40, 40, 40, 40};
  m["rounded"] = {rounded, [](SpriteCanvas& c) { c.FillRoundedRect({0.5f, 0.5f, 127, 127}, 32, Color::white()); }, {}};
  m["triangle"] = {unit, [](SpriteCanvas& c) { c.FillPolygon({{1, 1}, {127, 1}, {64, 127}}, Color::white()); }, {}};
  m["soft-dot"] = {unit, [](SpriteCanvas& c) { c.Glow(c.center(), 64, Color::white(), 1.5f); }, {}};
}

}  // namespace

// ---- Sprite ----

Sprite Sprite::Find(const std::string& name) { return SpriteLibrary::Get(name); }

Sprite Sprite::FromPixels(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                          float pixelsPerUnit, Vector2 pivot, SpriteBorder border) {
  // The cast comes first so the product is computed in size_t, not int. A 2 x 2 picture needs
  // exactly 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
    Log::Error("Sprite '" + name + "': pixel buffer does not match " + std::to_string(width) + "x" +
               std::to_string(height));
    return {};
  }
  auto d = std::make_shared<SpriteData>();
  d->name = name;
  d->width = width;
  d->height = height;
  // Sprite::size() divides by this, so it must stay above zero.
  d->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  d->pivot = pivot;
  d->border = border;
  d->rgba = std::move(rgba);
  d->id = NextSpriteId();
  return Sprite(std::move(d));
}

Sprite Sprite::FromCanvas(const std::string& name, const SpriteCanvas& canvas, float pixelsPerUnit, Vector2 pivot,
                          SpriteBorder border) {
  return FromPixels(name, canvas.width(), canvas.height(), canvas.ToRGBA8(), pixelsPerUnit, pivot, border);
}

const std::string& Sprite::name() const {
  // The method returns a reference, so an empty handle needs a string that outlives the call.
  static const std::string kEmpty;
  return d_ ? d_->name : kEmpty;
}

Color Sprite::GetPixel(int x, int y) const {
  if (!d_ || x < 0 || y < 0 || x >= d_->width || y >= d_->height) return Color::clear();
  // Rows are stored top first while y counts from the bottom: in a picture 4 high, y = 0 reads row
  // 3.
  const uint8_t* p = &d_->rgba[(size_t(d_->height - 1 - y) * d_->width + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// ---- SpriteLibrary ----

void SpriteLibrary::Register(const std::string& name, SpriteDef def, SpriteGenerator draw) {
  // Replaces the whole entry, including a sprite already made. Handles given out earlier keep
  // their old picture.
  Library()[name] = Entry{def, std::move(draw), {}};
}

void SpriteLibrary::Add(const std::string& name, Sprite sprite) { Library()[name] = Entry{{}, {}, std::move(sprite)}; }

bool SpriteLibrary::Has(const std::string& name) { return Library().count(name) != 0; }

Sprite SpriteLibrary::Get(const std::string& name) {
  auto& lib = Library();
  auto it = lib.find(name);
  // Looking up with find keeps unknown names from being added to the table.
  if (it == lib.end()) return {};
  Entry& e = it->second;
  if (!e.made && e.draw) {
    const SpriteDef& d = e.def;
    // Drawing is the slow part of a start; a cached picture of the same size stands in.
    std::string key = "sprite/" + name + "/" + std::to_string(d.width) + "x" + std::to_string(d.height);
    std::vector<uint8_t> rgba;
    // A cached picture counts only if its byte count fits the size; otherwise the sprite is drawn
    // here and stored for the next start.
    if (!AssetCache::Load(key, rgba) || rgba.size() != size_t(d.width) * d.height * 4) {
      SpriteCanvas canvas(d.width, d.height);
      e.draw(canvas);
      rgba = canvas.ToRGBA8();
      AssetCache::Store(key, rgba.data(), rgba.size());
    }
    // Keeping the handle makes later calls share one SpriteData, which is what sprite equality
    // compares.
    e.made = Sprite::FromPixels(name, d.width, d.height, std::move(rgba), d.pixelsPerUnit, d.pivot, d.border);
  }
  return e.made;
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> out;
  // Lists names in sorted order, including sprites not drawn yet.
  for (auto& [k, v] : Library()) out.push_back(k);
  return out;
}

// ---- Material ----

Material Material::Create(const std::string& name) {
  // A new name gets a null pointer here, filled just below. An existing material keeps its current
  // settings.
  auto& m = Materials()[name];
  if (!m) {
    m = std::make_shared<MaterialData>();
    m->name = name;
  }
  return Material(m);
}

Material Material::Find(const std::string& name) {
  auto& all = Materials();
  auto it = all.find(name);
  return it == all.end() ? Material() : Material(it->second);
}

const std::string& Material::name() const {
  static const std::string kEmpty;
  return d_ ? d_->name : kEmpty;
}

bool AssetTraits<Sprite>::Load(Sprite& field, const std::string& name) {
  // The field is overwritten even when the name is unknown, so a failed load leaves it empty.
  field = name.empty() ? Sprite() : SpriteLibrary::Get(name);
  return name.empty() || static_cast<bool>(field);
}

bool AssetTraits<Material>::Load(Material& field, const std::string& name) {
  // Find does not create, so a material must exist before a scene that names it is loaded.
  field = name.empty() ? Material() : Material::Find(name);
  return name.empty() || static_cast<bool>(field);
}

}  // namespace engine
