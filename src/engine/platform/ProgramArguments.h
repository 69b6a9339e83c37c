// Where the program's options come from: the command line on the desktop and under node;
// in a browser page, the page address's parameters, turned into the same options so that
// one parser reads both and every option has one spelling.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The program's name and options: argv on the desktop, the page address's query in a page.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// True in a browser page (not on the desktop, not under node).
bool RunsInPage();

// "?level=3&replay=a%2Fb.json&no-ads" -> {"--level=3", "--replay=a/b.json", "--no-ads"}.
// Names and values are URL-decoded ('+' is a space); a parameter with an empty value is a
// flag. The value stays glued to its name so that one starting with '-' is still a value.
std::vector<std::string> ArgumentsFromQuery(const std::string& query);
// True when `path` (relative paths are taken from `/`, the page's working folder) names
// `folder` or something inside it once "." and ".." are resolved.
bool IsInsideFolder(const std::string& path, const std::string& folder);

}  // namespace engine
