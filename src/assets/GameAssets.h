// The game's procedural sprites and synthesised sounds, registered by name.
//
// Sprites are recipes in the SpriteLibrary, drawn the first time someone asks for them.
// Sizes are "pixels @ pixels per unit = world units". World art is drawn for the level
// camera (10.8 x 19.2 units on screen, so 100 px per unit on a 1080 x 1920 screen); UI art
// uses 100 px per unit, so its nine-slice borders are in canvas units of the 1080 x 1920
// canvas. Pivots are the centre unless given.
//
// Liquids and effects
//   water_drop   64x64 @128 = 0.5 u   flat blue blob, soft rim: on a 0.3 u body neighbours melt together
//   lava_drop    64x64 @128 = 0.5 u   orange blob with a hot core and its own halo
//   gas_puff     128x128 @128 = 1 u   translucent green cloud (particle sprite)
//   splash       128x128 @128         crown of droplets; pivot (0.5, 0.2) at its base
//   smoke        128x128 @128         white-grey puff (steam where lava meets water)
//   blast        192x192 @100         explosion burst
//   bubble       32x32 @100           clear bubble ring
//   lava_glow    128x128 @100         soft orange light to lay behind lava; scale freely
//   sparkle      64x64 @100           four-point twinkle
// Mechanisms
//   pin          448x96 @100 = 4.48 x 0.96 u   golden ring at the left (centre 0.46 u from the left
//                                              edge), steel rod 0.4 u thick from 0.92 u to the right end
//   pin_vertical 96x448 @100          the same, ring on top
//   pin_handle   96x96 @100           the ring alone
//   switch_pin   352x96 @100          red lever on a golden bolt; pivot on the bolt (48 px from the left)
//   button_plate, button_plate_pressed   128x64 @100, pivot bottom centre; pressed is flat and lit green
//   path_dot     32x32 @100           way-point marker
// Level furniture
//   wall         128x128 @100, border 40   warm stone block with a bevel (small corners stretch well)
//   wall_h       512x64 @100, border 28    long block with seams, for horizontal walls
//   wall_v       64x512 @100, border 28    the same, upright
//   wall_tile    128x128 @100              seamless cobbles for a material that repeats the picture
//   glass_wall   128x128 @100, border 32
//   bowl         256x256 @100 = 2.56 u     clear round bowl open at the top (lip 2.04 u above the bottom
//                                          edge), sand and pebbles inside; the water poured in shows
//   glass_pane   256x48 @100, border 24 20 24 20     breakable pane
//   glass_wood   256x64 @100, border 24              pane in a wooden frame
//   wood_plank   256x48 @100, border 24 20 24 20
//   stone        96x96 @100               round grey rock
//   bomb         112x112 @100             pivot on the ball's centre; fuse and spark at the upper right
//   thorns       256x64 @100              steel spikes on a bar, pivot bottom centre; strips sit side by side
//   pipe_end     96x96 @100               bolted pipe mouth seen end on
//   pipe_seal    96x64 @100               golden clamp for the joined pipe
//   bg_0, bg_1, bg_2   540x960 @50 = 10.8 x 19.2 u   under water / sky and hills / lagoon at dusk;
//                      each wraps sideways, so a scrolling texture offset has no seam
// Creatures (fish face right; each has "_happy" and "_sad": eyes shut with a grin / lid, tear, frown)
//   fish0..fish8 256x200 @200 = 1.28 x 1 u
//     0 orange veil-tail with scales   1 sky blue, white spots, yellow fins   2 round pink puffer
//     3 long green with stripes        4 tall violet sail fish, yellow bands  5 coral red, spiky crest
//     6 lemon yellow, blue fins, lips  7 teal with long magenta fins           8 golden, with a crown
//   enemy_octo, enemy_octo_sad   192x192 @128   angry purple octopus / knocked out
//   enemy_crab, enemy_crab_sad   192x176 @128   red crab, claws up / drooping
//   boss, boss_sad               320x288 @128   toothy deep-sea brute with a lure; faces left
//   Defeated looks are paler, so a colour tint (burning) shows on them.
// Rewards
//   coin 96x96, key 96x96, key_slot 96x96 (empty key place), star 128x128, star_empty 128x128,
//   lock 96x112, chest_closed and chest_open 256x224 (pivot bottom centre); all @100
// Page furniture (@100)
//   panel        192x192, border 72        cream panel in a violet frame
//   button_green, button_blue, button_orange, button_red, button_grey   192x128, border 56
//   icon_pause, icon_retry, icon_menu, icon_home, icon_next, icon_play, icon_video, icon_sound_on,
//   icon_sound_off, icon_music, icon_vibration, icon_fish, icon_close, icon_skip, icon_settings,
//   icon_gift, icon_share      128x128 white glyphs with a soft shadow, to sit on the buttons
//   level_node, level_node_current, level_node_locked   128x128 map discs (blue, gold, grey with a padlock)
//   progress_bg, progress_fill  256x56, border 28 24 28 24 (fill stretched by fill amount or sliced)
//   dot, dot_green  32x32; tick 96x96; ribbon 512x144, border 120 0 120 0 (title banner);
//   glow, rays  256x256 (white, tint them); hand 128x160, pivot at the fingertip;
//   toast 512x128, border 60 56 60 56 (dark pill for short messages)
//
// Clips (22050 Hz mono). For the sound player's channels:
//   music:     bg_music_clip = music_level (32 s loop), music_fail (4.8 s), music_complete (4 s)
//   channel 2: 0 sfx_success (enough water reached the goal), 1 sfx_lava_hiss
//   channel 3: 0 sfx_button, 1 sfx_pin, 2 sfx_happy (level won), 3 sfx_sad (level lost)
//   others for any channel or source: sfx_star, sfx_coin, sfx_key, sfx_chest, sfx_splash,
//   sfx_blast, sfx_glass, sfx_wood, sfx_unlock
#pragma once

#include <string>
#include <vector>

// Registers every sprite and clip above. Calling it again keeps what is already made, and
// makes again only clips that have gone from the clip library.
void RegisterGameAssets();
// Keeps drawn sprites and made clips in `dir` (created if need be) for later starts, keyed
// by the version of the code that makes them; call before RegisterGameAssets. An empty
// `dir` keeps them in memory only.
void UseGameAssetCache(const std::string& dir);

struct GameSpriteInfo {
  std::string name;
  std::string group;  // liquids, mechanisms, furniture, creatures, rewards, ui
};
// Every sprite RegisterGameAssets adds, in gallery order.
std::vector<GameSpriteInfo> GameSpriteCatalogue();
// Every clip RegisterGameAssets adds.
std::vector<std::string> GameClipNames();
