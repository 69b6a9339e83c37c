// Shared palette and drawing helpers for the game's procedural art: colour arithmetic,
// signed-distance shapes that can be combined, outlined fills, glossy balls and soft shadows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/ShapeDistance.h"
#include "engine/render/SpriteLibrary.h"

namespace art {

using engine::Color;
using engine::Paint;
using engine::Rect;
using engine::SpriteCanvas;
using engine::Vector2;

// ---- colours ----
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}
Color Mix(Color a, Color b, float t);
// Towards black / white by k (0..1); alpha kept.
Color Darker(Color c, float k);
Color Lighter(Color c, float k);
Color WithAlpha(Color c, float a);

// The palette every picture draws from, so the game reads as one piece.
namespace pal {
inline constexpr Color kInk = Hex(0x2a2440);  // darkest outlines and pupils
inline constexpr Color kWaterLight = Hex(0xa8ecff);
inline constexpr Color kWater = Hex(0x2f9bff);
inline constexpr Color kWaterDeep = Hex(0x1560d8);
inline constexpr Color kLavaCore = Hex(0xfff07a);
inline constexpr Color kLava = Hex(0xff8a1c);
inline constexpr Color kLavaDeep = Hex(0xe0321a);
inline constexpr Color kGas = Hex(0x8ee65a);
inline constexpr Color kGasDeep = Hex(0x4fae3a);
inline constexpr Color kSteelLight = Hex(0xf4f8fb);
inline constexpr Color kSteel = Hex(0xb8c4d0);
inline constexpr Color kSteelDark = Hex(0x5e6d80);
inline constexpr Color kGoldLight = Hex(0xfff3a0);
inline constexpr Color kGold = Hex(0xffc62e);
inline constexpr Color kGoldDark = Hex(0xc77a10);
inline constexpr Color kStoneLight = Hex(0xc99b72);
inline constexpr Color kStone = Hex(0x9a6a48);
inline constexpr Color kStoneDark = Hex(0x5a3826);
inline constexpr Color kWoodLight = Hex(0xe8a860);
inline constexpr Color kWood = Hex(0xc27a3a);
inline constexpr Color kWoodDark = Hex(0x7a4320);
inline constexpr Color kGlass = Hex(0xc8f4ff);
inline constexpr Color kCream = Hex(0xfff8e8);
inline constexpr Color kGreen = Hex(0x5cd63a);
inline constexpr Color kBlue = Hex(0x3aa2ff);
inline constexpr Color kOrange = Hex(0xffa21c);
inline constexpr Color kRed = Hex(0xff4d4d);
inline constexpr Color kGrey = Hex(0xa8b0bc);
inline constexpr Color kPurple = Hex(0x7a4fd8);
}  // namespace pal

// ---- shapes as signed distances (negative inside), in canvas pixels ----
using Sdf = std::function<float(Vector2)>;

using engine::SdBox;
using engine::SdCircle;
using engine::SdEllipse;
using engine::SdPolygon;
using engine::SdSegment;
// Smooth union: blends two shapes with a fillet of about k pixels.
float SMin(float a, float b, float k);
float SMax(float a, float b, float k);

// Fills a shape given by its distance over `bounds`.
void Fill(SpriteCanvas& c, Rect bounds, const Sdf& sdf, const Paint& p);
// An outline band `width` wide outside the shape, then the shape.
void FillOutlined(SpriteCanvas& c, Rect bounds, const Sdf& sdf, const Paint& p, float width, Color outline);
// Only where both shapes are.
void FillInside(SpriteCanvas& c, Rect bounds, const Sdf& clip, const Sdf& sdf, const Paint& p);

using engine::Around;
using engine::Grow;
Rect Full(const SpriteCanvas& c);
// The box round some points, grown by `pad`: keeps shape fills to the pixels they can touch.
using engine::BoundsOf;

// A soft shadow on the ground below things.
void Shadow(SpriteCanvas& c, Vector2 centre, Vector2 radii, float alpha = 0.3f);
// A shaded ball: light from the upper left, an outline, and a gloss spot.
void GlossyBall(SpriteCanvas& c, Vector2 centre, float r, Color light, Color mid, Color dark, float outline,
                Color outlineColour, float gloss = 0.75f);
// A rounded slab in the style of the game's buttons: gloss on top, a darker lip below.
void GlossySlab(SpriteCanvas& c, Rect r, float radius, Color top, Color bottom, Color lip, Color outline,
                float outlineWidth, float lipHeight);

// ---- the catalogue of what this folder registers ----
struct SpriteEntry {
  std::string name;
  std::string group;
};
// Registers a generator and records it for the gallery and the tests.
void AddSprite(const std::string& group, const std::string& name, engine::SpriteDef def, engine::SpriteGenerator draw);
std::vector<SpriteEntry>& Catalogue();

void RegisterLiquidArt();
void RegisterMechanismArt();
void RegisterFurnitureArt();
void RegisterCreatureArt();
void RegisterRewardArt();
void RegisterUiArt();
// Every group above: registering again forgets the pictures already drawn.
void RegisterAllArt();

}  // namespace art
