/*
 * Plays music on the first music source and effects on four separate channels. Awake starts the
 * default music, or leaves it to Start, and then applies the saved music and sound settings. The
 * two static mute flags gate the play and stop calls and outlive a single player; the Enable and
 * Disable methods change them together with the sources, but do not save the setting.
 */
#include "sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

namespace {
// Plays clip `i` of `clips` on `src` after `delay`; an index outside the list plays nothing.
void PlayOn(AudioSource* src, const std::vector<AudioClip>& clips, int i, float delay) {
  if (!src || i < 0 || i >= static_cast<int>(clips.size())) return;
  src->clip = clips[i];
  src->PlayDelayed(delay);
}
}  // namespace

void SoundManager::Awake() {
  obj = this;
  if (PlayMusicDefault) {
    // Objects wake parent first, so channels placed below the player are still off here.
    AudioSource* m = MUSICSOURCE.empty() ? nullptr : MUSICSOURCE[0].get();
    // Off but itself enabled means that only its object, or one above it, is not active yet, so
    // the music waits for Start. A source that was disabled itself, or no source, goes straight to
    // PlayBgM.
    if (m && !m->isActiveAndEnabled() && m->enabled())
      musicAtStart_ = true;
    else
      PlayBgM(PlayMusicLoop, bgMusicDelay);
  }
  // A missing key counts as on and is written as 1; a stored value other than 1 mutes. This comes
  // after the music above, so a saved mute also switches off a source just told to play.
  if (PlayerPrefs::GetInt("musicIsOn", 1) == 1)
    PlayerPrefs::SetInt("musicIsOn", 1);
  else
    DisableMusic();
  if (PlayerPrefs::GetInt("soundsIsOn", 1) == 1)
    PlayerPrefs::SetInt("soundsIsOn", 1);
  else
    DisableSounds();
}

void SoundManager::Start() {
  if (*musicAtStart_) PlayBgM(PlayMusicLoop, bgMusicDelay);  // still skipped when muted meanwhile
  musicAtStart_ = false;
}

void SoundManager::OnDestroy() {
  if (obj.get() == this) obj.reset();
}

void SoundManager::EnableMusic() {
  for (auto& m : MUSICSOURCE)
    if (AudioSource* s = m.get()) {
      s->setEnabled(true);
      s->mute = false;
    }
  // Must be cleared before PlayBgM, which returns at once while muted. Music restarts at clip 0,
  // looping and without delay, whatever PlayMusicLoop and bgMusicDelay say.
  ismutemusic = false;
  PlayBgM(true, 0);
}

void SoundManager::DisableMusic() {
  ismutemusic = true;
  for (auto& m : MUSICSOURCE)
    if (AudioSource* s = m.get()) {
      s->setEnabled(false);
      s->mute = true;
    }
}

void SoundManager::EnableSounds() {
  // No play call follows here, unlike in EnableMusic: effects wait for the next request.
  ismutesound = false;
  for (auto* ch : {&SORUCE1, &SOURCE2, &SOURCE3, &SOURCE4})
    if (AudioSource* s = ch->get()) s->setEnabled(true);
  for (auto* ch : {&SORUCE1, &SOURCE2, &SOURCE3, &SOURCE4})
    if (AudioSource* s = ch->get()) s->mute = false;
}

void SoundManager::DisableSounds() {
  ismutesound = true;
  for (auto* ch : {&SORUCE1, &SOURCE2, &SOURCE3, &SOURCE4})
    if (AudioSource* s = ch->get()) s->setEnabled(false);
  for (auto* ch : {&SORUCE1, &SOURCE2, &SOURCE3, &SOURCE4})
    if (AudioSource* s = ch->get()) s->mute = true;
}

void SoundManager::PlayBgM(bool loop, float delay) { PlayBgOf(0, loop, delay); }

void SoundManager::PlayBgOf(int clipIndex, bool needLoop, float delay) {
  if (ismutemusic || MUSICSOURCE.empty()) return;
  AudioSource* s = MUSICSOURCE[0].get();
  // A bad index returns before the source is touched, so the current music goes on: with two
  // clips, 0 and 1 are accepted and 2 is ignored.
  if (!s || clipIndex < 0 || clipIndex >= static_cast<int>(bg_music_clip.size())) return;
  s->clip = bg_music_clip[clipIndex];
  s->loop = needLoop;
  s->PlayDelayed(delay);
}

void SoundManager::StopBgM() {
  if (ismutemusic || MUSICSOURCE.empty()) return;
  if (AudioSource* s = MUSICSOURCE[0].get()) s->Stop();
}

void SoundManager::PlaySource1Clip(int i, float delay) {
  if (!ismutesound) PlayOn(SORUCE1.get(), source1clips, i, delay);
}
void SoundManager::PlaySource2Clip(int i, float delay) {
  if (!ismutesound) PlayOn(SOURCE2.get(), source2clips, i, delay);
}
// The text is ignored; it has no effect on the clip chosen.
void SoundManager::PlaySource3Clip(int i, float delay, const std::string&) {
  if (!ismutesound) PlayOn(SOURCE3.get(), source3clips, i, delay);
}
void SoundManager::PlaySource4Clip(int i, float delay) {
  if (ismutesound) return;
  AudioSource* s = SOURCE4.get();
  if (s && s->isPlaying()) return;  // the fourth channel never cuts itself off
  PlayOn(s, source4clips, i, delay);
}
void SoundManager::playButtonSound(int i) { PlaySource1Clip(i, 0); }

void SoundManager::setPitch(float pitch) {
  // Not gated by the mute flag, so a pitch set while muted is there when sounds return.
  if (AudioSource* s = SOURCE4.get()) s->pitch = pitch;
}
void SoundManager::stopBikeSound() {
  if (ismutesound) return;
  if (AudioSource* s = SOURCE4.get()) s->Stop();
}
void SoundManager::StopSource2() {
  if (ismutesound) return;
  if (AudioSource* s = SOURCE2.get()) s->Stop();
}
bool SoundManager::IsSource2Playing() const {
  AudioSource* s = SOURCE2.get();
  return s && s->isPlaying();
}

void SoundManager::Reflect(Fields<SoundManager>& f) {
  f("MUSICSOURCE", &SoundManager::MUSICSOURCE)("SORUCE1", &SoundManager::SORUCE1)("SOURCE2", &SoundManager::SOURCE2)(
      "SOURCE3", &SoundManager::SOURCE3)("SOURCE4", &SoundManager::SOURCE4)(
      "bg_music_clip", &SoundManager::bg_music_clip)("source1clips", &SoundManager::source1clips)(
      "source2clips", &SoundManager::source2clips)("source3clips", &SoundManager::source3clips)(
      "source4clips", &SoundManager::source4clips)("PlayMusicDefault", &SoundManager::PlayMusicDefault)(
      "PlayMusicLoop", &SoundManager::PlayMusicLoop)("bgMusicDelay", &SoundManager::bgMusicDelay);
}
