#include "assets/GameAssets.h"

#include "assets/ArtKit.h"
#include "assets/AssetCodeVersion.h"
#include "assets/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

void RegisterGameAssets() {
  // Sprites are only recipes until first drawn; registering them again would throw away
  // pictures already made, so a second call keeps what is there.
  if (!engine::SpriteLibrary::Has("water_drop") || art::Catalogue().empty()) art::RegisterAllArt();
  sounds::RegisterSounds();
  // The sky backgrounds wrap sideways; levels scroll this material to let their clouds drift.
  engine::Material::Create("bg_drift");
}

void UseGameAssetCache(const std::string& dir) {
  if (dir.empty())
    engine::AssetCache::Close();
  else
    engine::AssetCache::Open(dir, assets::kAssetCodeVersion);
}

std::vector<GameSpriteInfo> GameSpriteCatalogue() {
  std::vector<GameSpriteInfo> out;
  for (auto& e : art::Catalogue()) out.push_back({e.name, e.group});
  return out;
}

std::vector<std::string> GameClipNames() { return sounds::ClipNames(); }
