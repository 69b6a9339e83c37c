/*
 * Ties placement names to ad kinds, and turns the launch choice into a fill chance and a load
 * time. The choice is parsed in full before the first setting is written, so a bad one leaves the
 * networks as they were.
 */
#include "app/AdSandbox.h"

#include <cstdlib>

#include "app/AdController.h"
#include "engine/platform/PlatformSandbox.h"

using namespace engine;

namespace adsandbox {

void SetUpPlacements(PlatformSandbox& sandbox) {
  sandbox.SetPlacementKind(AdController::kUnityInterstitialPlacement, AdKind::Interstitial);
  sandbox.SetPlacementKind(AdController::kUnityBannerPlacement, AdKind::Banner);
  // This id is read from a temporary AdController, so it is the one a new controller starts with.
  sandbox.SetPlacementKind(AdController().UnityPlacementId, AdKind::RewardedVideo);
  sandbox.SetDefaultPlacement(AdController::kUnityInterstitialPlacement);
}

namespace {

bool Number(const std::string& text, float* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // All the text must be used up, so "5s" fails, and !(v >= 0) also turns away NaN, which v < 0
  // would let through.
  if (end != text.c_str() + text.size() || !(v >= 0) || v > 3600) return false;
  *out = v;
  return true;
}

}  // namespace

bool ApplyFill(PlatformSandbox& sandbox, const std::string& choice, std::string* error) {
  float fill = 1, seconds = -1;
  if (choice == "always") {
  } else if (choice == "never") {
    fill = 0;
  } else if (choice.rfind("after:", 0) == 0) {
    // For "after:3" the number read is "3"; fill stays 1, so loads still fill, only later.
    if (!Number(choice.substr(6), &seconds)) {
      if (error) *error = "ad fill: 'after:' needs a number of seconds, got '" + choice + "'";
      return false;
    }
  } else if (!Number(choice, &fill) || fill > 1) {
    if (error) *error = "ad fill: expected always, never, after:N or a chance from 0 to 1, got '" + choice + "'";
    return false;
  }
  for (AdNetworkId n : {AdNetworkId::A, AdNetworkId::B, AdNetworkId::C})
    for (AdKind k : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
      SandboxAdSettings& s = sandbox.adSettings(n, k);
      s.fill = fill;
      // Still -1 unless after:N was given, so the other choices leave load times alone.
      if (seconds >= 0) s.loadSeconds = seconds;
    }
  return true;
}

}  // namespace adsandbox
