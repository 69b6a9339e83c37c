// Text files shipped with the game under content/, read by name without extension:
// Resources::LoadText("config/sample") reads content/config/sample, .txt, .xml or .json.
//
// The content folder is $PINFALL_CONTENT_DIR; else, for an installed executable, the copy
// the install put beside it (<prefix>/share/pinfall/content for <prefix>/bin); else the
// source tree's content/ the build was configured with; else ./content.
#pragma once

#include <optional>
#include <string>

namespace engine::Resources {

std::string ContentDirectory();
// Points the lookups elsewhere (tests); empty goes back to the search above.
void SetContentDirectory(const std::string& dir);
// The text, or nothing when there is no such resource. Names leaving the content folder
// ("..", absolute paths) are refused.
std::optional<std::string> LoadText(const std::string& name);

}  // namespace engine::Resources
