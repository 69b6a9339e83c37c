// The desktop's sandbox ad networks as the game uses them: network C's placements under
// the names the game shows, and how readily every network fills, chosen by a player or a
// test at launch (--ad-fill, or the PINFALL_AD_FILL environment variable):
//   "always"      every load fills after half a second (the default)
//   "never"       no load ever fills
//   "after:N"     every load fills after N seconds
//   "0.3"         a load fills with this chance
#pragma once

#include <string>

namespace engine {
class PlatformSandbox;
}

namespace adsandbox {

inline constexpr const char* kFillEnvironment = "PINFALL_AD_FILL";

void SetUpPlacements(engine::PlatformSandbox& sandbox);
// Applies `choice` to every network and ad kind. A choice that is not one of the forms above
// changes nothing and says why.
bool ApplyFill(engine::PlatformSandbox& sandbox, const std::string& choice, std::string* error);

}  // namespace adsandbox
