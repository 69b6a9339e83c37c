/*
 * Follows a scene load through the shared _AsyncProcess: each Update turns its progress into a bar
 * fill and a whole percentage. Apart from that, OnEnable empties the object's own text and copies
 * str into _crs, which showTxt splits into a word and its dots. The scene-loaded subscription only
 * writes a log line.
 */
#include "ui/LoadingAnim.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void LoadingAnim::OnEnable() {
  if (Text* t = GetComponent<Text>()) t->setText("");
  _crs.assign(str.begin(), str.end());
  loadedToken_ = SceneLoader::Get().SubscribeSceneLoaded([](const std::string& name, int index) {
    Log::Debug("LoadingAnim: scene " + name + " (" + std::to_string(index) + ") loaded");
  });
}

void LoadingAnim::OnDisable() {
  if (*loadedToken_) SceneLoader::Get().UnsubscribeSceneLoaded(*loadedToken_);
  loadedToken_ = 0;
}

void LoadingAnim::Update() {
  AsyncOperation* op = _AsyncProcess.get();
  if (!op) return;
  // A load reports 0.9 once built and 1 once switched on: 0.9 already counts as full.
  float k = op->progress() / 0.9f;
  // The bar gets k unclamped, which is about 1.11 at progress 1; only the percentage is held to
  // 100.
  if (Image* bar = _progressBar.get()) bar->setFillAmount(k);
  // The small margin keeps 0.9 x 0.75 / 0.9 from showing as 74%.
  int percent = static_cast<int>(std::floor(Mathf::Clamp01(k) * 100 + 1e-3f));
  if (Text* t = _LoadingText.get()) t->setText("Loading.. " + std::to_string(percent) + "%");
}

Routine LoadingAnim::showTxt() {
  Ref<Text> text(GetComponent<Text>());
  // "Loading..." counts as the word and up to three dots.
  std::string word(_crs.begin(), _crs.end());
  // Covers a start before OnEnable has filled _crs.
  if (word.empty()) word = str;
  size_t dots = 0;
  while (!word.empty() && word.back() == '.') word.pop_back(), ++dots;
  if (dots == 0) dots = 3;
  if (Text* t = text.get()) t->setText(word);
  for (size_t shown = 0;;) {
    co_await WaitForSeconds(0.2);
    Text* t = text.get();
    // The text may have gone during the wait, so it is fetched again after each one.
    if (!t) co_return;
    // Wrapping before the count goes up gives 1, 2, 3, 1 dots; the bare word shows only before the
    // first wait.
    if (shown == dots) shown = 0;
    ++shown;
    t->setText(word + std::string(shown, '.'));
  }
}

void LoadingAnim::Reflect(Fields<LoadingAnim>& f) {
  f("str", &LoadingAnim::str)("_progressBar", &LoadingAnim::_progressBar)("_LoadingText", &LoadingAnim::_LoadingText);
}
