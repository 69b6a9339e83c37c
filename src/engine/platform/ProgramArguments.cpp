/*
 * Copies the command line into strings and reports no browser page.
 */
#include "engine/platform/ProgramArguments.h"

namespace engine {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

bool RunsInPage() { return false; }

}  // namespace engine
