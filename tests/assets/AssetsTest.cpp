// The game's art and sounds: every name the scenes use exists and draws, registering twice
// changes nothing, and sliced sprites keep a centre to stretch.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/GameAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

// Compares what RegisterGameAssets puts into the sprite, clip and catalogue registries with the
// names and limits held here. The tests share those global registries, so they register first and
// then look assets up by name, whatever ran before them. Sprites are judged by their pixels, world
// size and borders, clips by their raw samples. The last tests go further into the sound: one lays
// several clips over each other and runs the sum through the mixer, the other measures how harsh a
// noise is.
std::vector<std::string> RequiredSprites() {
  std::vector<std::string> names = {"water_drop",
                                    "lava_drop",
                                    "gas_puff",
                                    "splash",
                                    "smoke",
                                    "blast",
                                    "bubble",
                                    "lava_glow",
                                    "pin",
                                    "pin_vertical",
                                    "pin_handle",
                                    "switch_pin",
                                    "button_plate",
                                    "button_plate_pressed",
                                    "path_dot",
                                    "wall",
                                    "glass_wall",
                                    "bowl",
                                    "glass_pane",
                                    "glass_wood",
                                    "wood_plank",
                                    "stone",
                                    "bomb",
                                    "thorns",
                                    "pipe_end",
                                    "pipe_seal",
                                    "bg_0",
                                    "bg_1",
                                    "bg_2",
                                    "enemy_octo",
                                    "enemy_octo_sad",
                                    "enemy_crab",
                                    "enemy_crab_sad",
                                    "boss",
                                    "boss_sad",
                                    "coin",
                                    "key",
                                    "key_slot",
                                    "star",
                                    "star_empty",
                                    "lock",
                                    "chest_closed",
                                    "chest_open",
                                    "panel",
                                    "button_green",
                                    "button_blue",
                                    "button_orange",
                                    "button_red",
                                    "button_grey",
                                    "icon_pause",
                                    "icon_retry",
                                    "icon_menu",
                                    "icon_next",
                                    "icon_play",
                                    "icon_video",
                                    "icon_sound_on",
                                    "icon_sound_off",
                                    "icon_music",
                                    "icon_vibration",
                                    "icon_fish",
                                    "icon_close",
                                    "icon_skip",
                                    "level_node",
                                    "level_node_locked",
                                    "progress_bg",
                                    "progress_fill",
                                    "dot",
                                    "dot_green",
                                    "tick",
                                    "ribbon",
                                    "glow",
                                    "hand",
                                    "toast"};
  // Nine fish with three pictures each add 27 names, among them fish4_happy and fish4_sad. A tenth
  // fish needs this bound raised, or its pictures go unchecked here.
  for (int i = 0; i < 9; ++i)
    for (const char* mood : {"", "_happy", "_sad"}) names.push_back("fish" + std::to_string(i) + mood);
  return names;
}

// The prefix decides which limits apply: a name starting with sfx_ must also stay under the length
// limit for effects, while the music clips have their lengths checked by name. A clip with another
// prefix would get only the loudness checks.
const std::vector<std::string> kRequiredClips = {
    "sfx_button", "sfx_pin",  "sfx_success", "sfx_lava_hiss", "sfx_happy",  "sfx_sad",
    "sfx_star",   "sfx_coin", "sfx_key",     "sfx_chest",     "sfx_splash", "sfx_blast",
    "sfx_glass",  "sfx_wood", "sfx_unlock",  "music_level",   "music_fail", "music_complete"};

// Looks for one pixel more than half opaque, reading every second column and row, so a 64 by 64
// sprite costs at most 1024 reads. A mark one pixel wide on an odd row or column can be missed,
// and a picture that is faint throughout counts as empty.
bool HasInk(const Sprite& s) {
  for (int y = 0; y < s.height(); y += 2)
    for (int x = 0; x < s.width(); x += 2)
      if (s.GetPixel(x, y).a > 0.5f) return true;
  return false;
}

TEST(GameAssetsTest, EveryNamedSpriteIsRegisteredAndDrawsSomething) {
  RegisterGameAssets();
  std::set<std::string> catalogued;
  // The names go into a set because the catalogue is a plain sequence of entries. Catalogue and
  // library are checked separately below: a sprite can be findable and still be absent from the
  // catalogue.
  for (auto& e : GameSpriteCatalogue()) catalogued.insert(e.name);
  for (const std::string& name : RequiredSprites()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(catalogued.count(name));
    Sprite s = Sprite::Find(name);
    // Stops the test at the first name that does not resolve, since the size and pixel checks
    // below need a real sprite. The catalogue check before it only records its failure and carries
    // on.
    ASSERT_TRUE(s);
    EXPECT_GT(s.width(), 0);
    EXPECT_TRUE(HasInk(s)) << "nothing solid drawn";
  }
  // Everything in the catalogue resolves, the extras included.
  for (auto& e : GameSpriteCatalogue()) EXPECT_TRUE(SpriteLibrary::Has(e.name)) << e.name;
}

TEST(GameAssetsTest, WorldSpritesHaveTheSizesLevelsAreBuiltFor) {
  RegisterGameAssets();
  struct Case {
    const char* name;
    // One tolerance serves both axes and works in both directions: fish0 may measure 1.08 to 1.48
    // wide and 0.8 to 1.2 high.
    float w, h, tol;
  };
  // World units: drops a little wider than their 0.3 bodies, pins about 4 x 0.4 with the
  // ring standing out, backgrounds exactly the screen.
  const Case cases[] = {{"water_drop", 0.5f, 0.5f, 0.1f}, {"lava_drop", 0.5f, 0.5f, 0.1f},
                        {"pin", 4.4f, 0.95f, 0.3f},       {"pin_vertical", 0.95f, 4.4f, 0.3f},
                        {"bg_0", 10.8f, 19.2f, 0.01f},    {"bg_1", 10.8f, 19.2f, 0.01f},
                        {"bg_2", 10.8f, 19.2f, 0.01f},    {"fish0", 1.28f, 1.0f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is the size in world units, unlike width() and height(), which count pixels. Redrawing
    // a sprite at another resolution passes as long as its world size stays the same.
    Vector2 size = Sprite::Find(c.name).size();
    EXPECT_NEAR(size.x, c.w, c.tol);
    EXPECT_NEAR(size.y, c.h, c.tol);
  }
}

TEST(GameAssetsTest, SlicedSpritesLeaveACentreToStretch) {
  RegisterGameAssets();
  // Counts the sprites that really went through the border checks, so that the loop cannot pass by
  // skipping everything.
  int sliced = 0;
  for (auto& e : GameSpriteCatalogue()) {
    Sprite s = Sprite::Find(e.name);
    SpriteBorder b = s.border();
    // Without a border a sprite is stretched whole and has no centre to protect.
    if (b.empty()) continue;
    ++sliced;
    SCOPED_TRACE(e.name);
    // Borders that meet leave a zero-sized centre, which draws as a hole when stretched.
    EXPECT_LT(b.left + b.right, s.width());
    // The comparison is strict and in pixels: a sprite 40 high with borders of 20 and 20 fails,
    // with 20 and 19 it keeps one row to stretch.
    EXPECT_LT(b.bottom + b.top, s.height());
  }
  // The loop above passes over sprites without borders, so a panel that lost its border would go
  // unnoticed there. These ten are therefore asked for by name.
  for (const char* name : {"panel", "button_green", "button_blue", "button_orange", "button_red", "button_grey",
                           "progress_bg", "progress_fill", "wall", "toast"})
    EXPECT_FALSE(Sprite::Find(name).border().empty()) << name << " is meant to be nine-sliced";
  // Ten is also the number of names listed just above.
  EXPECT_GE(sliced, 10);
}

TEST(GameAssetsTest, EveryClipIsRegisteredAudibleAndOfItsLength) {
  RegisterGameAssets();
  for (const std::string& name : kRequiredClips) {
    SCOPED_TRACE(name);
    AudioClip c = AudioClips::Find(name);
    ASSERT_TRUE(c);
    float peak = 0;
    // Takes the largest distance from zero, so a clip whose strongest swing is negative is
    // measured correctly.
    for (float v : c.samples()) peak = std::max(peak, std::fabs(v));
    // The lower bound catches silent or barely audible clips, the upper one samples beyond full
    // scale.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    if (name.rfind("sfx_", 0) == 0) {
      EXPECT_LT(c.length(), 2.5) << "effects are short";
    }
  }
  double loop = AudioClips::Find("music_level").length();
  // The level music must be long enough not to repeat too soon, while the two closing pieces below
  // must end within 8.
  EXPECT_GE(loop, 20.0);
  EXPECT_LE(loop, 40.0);
  EXPECT_LT(AudioClips::Find("music_fail").length(), 8.0);
  EXPECT_LT(AudioClips::Find("music_complete").length(), 8.0);
  // The loop's two ends meet: the last sample leads smoothly into the first.
  const auto& s = AudioClips::Find("music_level").samples();
  EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
}

TEST(GameAssetsTest, RegisteringAgainKeepsPicturesAndClips) {
  RegisterGameAssets();
  Sprite fish = Sprite::Find("fish4");
  AudioClip pin = AudioClips::Find("sfx_pin");
  size_t count = GameSpriteCatalogue().size();
  RegisterGameAssets();
  // Compares the identity of the picture data instead of its pixels, because a redrawn fish would
  // look the same and still be a new picture.
  EXPECT_EQ(Sprite::Find("fish4").data()->id, fish.data()->id) << "a second call redrew the sprite";
  EXPECT_TRUE(AudioClips::Find("sfx_pin") == pin);
  // A second registration that appended its entries again would show up as a larger count.
  EXPECT_EQ(GameSpriteCatalogue().size(), count);
  // A cleared clip library (as a test may leave it) is filled again.
  AudioClips::Clear();
  // Registration has to look at what the library holds now. A flag saying that it already ran
  // would leave the clips missing here.
  RegisterGameAssets();
  for (const std::string& name : kRequiredClips) EXPECT_TRUE(AudioClips::Has(name)) << name;
}

// The moment a level is won, as the game plays it: the success chord and the fish's cheer at
// once, drops splashing into the bowl, the first stars, over the level music at its volume.
// Mixed, nothing reaches full scale, and the clips leave headroom so the mixer's limiter
// only rounds the rare peak.
TEST(GameAssetsTest, TheWinMomentStaysInsideFullScale) {
  RegisterGameAssets();
  struct Part {
    const char* clip;
    // The start is in seconds from the beginning of the mix, and the gain multiplies each sample
    // of the clip.
    float at, gain;
  };
  const Part win[] = {{"music_level", 0, 0.6f}, {"sfx_success", 0.1f, 1}, {"sfx_happy", 0.1f, 1},
                      {"sfx_splash", 0.0f, 1},  {"sfx_splash", 0.12f, 1}, {"sfx_splash", 0.25f, 1},
                      {"sfx_splash", 0.4f, 1},  {"sfx_star", 0.6f, 1},    {"sfx_star", 1.1f, 1}};
  // One rate is used for the whole mix. The clips are added sample by sample without resampling,
  // so the sum is true to time only while they share this rate.
  const int rate = AudioClips::Find("sfx_success").sampleRate();
  // Room for two seconds, starting as silence so that the clips can simply be added in.
  std::vector<float> raw(static_cast<size_t>(rate * 2), 0.0f);
  for (const Part& p : win) {
    const auto& s = AudioClips::Find(p.clip).samples();
    // Turns seconds into a sample index: 0.25 at a rate of 44100 starts at sample 11025.
    size_t start = static_cast<size_t>(p.at * rate);
    // The second condition cuts off whatever runs past the two seconds, which the level music
    // does, being at least 20 long.
    for (size_t i = 0; i < s.size() && start + i < raw.size(); ++i) raw[start + i] += p.gain * s[i];
  }
  int over = 0;
  // The comparison adds 1 for each sample beyond full scale in either direction. A few are
  // tolerated, because this is the sum before the mixer has touched it.
  for (float v : raw) over += std::fabs(v) > 1.0f;
  EXPECT_LT(over, 20) << "samples the clips alone would push past full scale";

  // The finished sum is handed over as a single clip at the same rate, so the mixer gets the very
  // samples counted above and whatever tames the peaks is its own work.
  AudioClip sum = AudioClip::FromSamples("win", raw, rate);
  double pos = 0;
  // The voice only points at the clip and the position, so both must outlive the call to Mix.
  std::vector<audio::Voice> voices = {{.clip = &sum, .pos = &pos}};
  std::vector<float> out(raw.size());
  audio::Mix(voices, out.data(), out.size(), rate);
  int full = 0;
  // The threshold sits just below 1 so that samples pressed against the ceiling are counted too.
  for (float v : out) full += std::fabs(v) >= 0.999f;
  EXPECT_EQ(full, 0) << "samples at full scale";
}

// Steam, not static: the lava's hiss keeps most of its energy out of the top of the range
// (a sample-to-sample difference measures how bright a noise is; white noise gives 2).
TEST(GameAssetsTest, TheLavaHissIsSoft) {
  RegisterGameAssets();
  const auto& s = AudioClips::Find("sfx_lava_hiss").samples();
  double energy = 0, edge = 0;
  // Starts at the second sample because each step needs the one before it.
  for (size_t i = 1; i < s.size(); ++i) {
    energy += double(s[i]) * s[i];
    // Slow waves change little between neighbours and add little here. Samples alternating between
    // 0.1 and -0.1 add 0.04 for each 0.01 of energy, a ratio of 4.
    edge += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  }
  // A silent clip would make the ratio zero divided by zero, so it ends the test here.
  ASSERT_GT(energy, 0);
  // The limit is a quarter of what white noise gives.
  EXPECT_LT(edge / energy, 0.5);
}

}  // namespace
