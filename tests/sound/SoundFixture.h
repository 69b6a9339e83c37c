// The sound player the sound and page tests share: three music clips and short synthesised
// effect clips on four channels, wired before it wakes as a scene file does.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "sound/SoundManager.h"
#include "support/GameFixture.h"

namespace sound_testing {

class SoundFixture : public testing_support::GameFixture {
 protected:
  // No window and no sound device: the silent audio backend.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameFixture::SetUp();
  }

  // A sound player with three music clips and `effects` clips on each effect channel.
  SoundManager* MakeSoundManager(int effects = 2) {
    engine::GameObject* go = engine::GameObject::Create("Sound");
    auto source = [&](const std::string& n) {
      auto* s = engine::GameObject::Create(n, go)->AddComponent<engine::AudioSource>();
      s->playOnAwake = false;
      return s;
    };
    auto clip = [](const std::string& n, float seconds) {
      return engine::synth::ToClip(n, engine::synth::Tone(engine::synth::Wave::Sine, 440, seconds));
    };
    music = source("music");
    fx = {source("fx1"), source("fx2"), source("fx3"), source("fx4")};
    go->SetActive(false);  // wired before it wakes, as a scene file does
    auto* sm = go->AddComponent<SoundManager>();
    sm->MUSICSOURCE = {music};
    sm->SORUCE1 = fx[0];
    sm->SOURCE2 = fx[1];
    sm->SOURCE3 = fx[2];
    sm->SOURCE4 = fx[3];
    for (int i = 0; i < 3; ++i) sm->bg_music_clip.push_back(clip("music" + std::to_string(i), 3));
    for (auto* list : {&sm->source1clips, &sm->source2clips, &sm->source3clips, &sm->source4clips})
      for (int i = 0; i < effects; ++i) list->push_back(clip("fx" + std::to_string(i), 0.5f));
    go->SetActive(true);
    return sm;
  }

  engine::AudioClip MusicClip(int i) { return SoundManager::obj->bg_music_clip[i]; }

  engine::AudioSource* music = nullptr;
  std::vector<engine::AudioSource*> fx;
};

}  // namespace sound_testing
