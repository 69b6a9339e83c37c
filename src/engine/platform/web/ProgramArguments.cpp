// In a page the options come from the address: pinfall.html?level=1&no-ads.
#include "engine/platform/ProgramArguments.h"

#include <emscripten.h>

#include <string>

namespace engine {

bool RunsInPage() {
  return EM_ASM_INT({ return typeof window == "object" && typeof window.location == "object" ? 1 : 0; }) != 0;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  if (!RunsInPage()) return {argv, argv + argc};
  // lengthBytesUTF8 leaves out the terminating zero that stringToUTF8 writes, hence the extra
  // byte: "?level=1" needs 9.
  int size = EM_ASM_INT({ return lengthBytesUTF8(window.location.search) + 1; });
  std::string search(static_cast<size_t>(size), '\0');
  EM_ASM({ stringToUTF8(window.location.search, $0, $1); }, search.data(), size);
  // Cuts the terminator off again, 9 bytes back to 8, so that no zero ends up inside the last
  // option.
  search.resize(std::char_traits<char>::length(search.c_str()));
  std::vector<std::string> args{argc > 0 ? argv[0] : "pinfall"};
  for (std::string& a : ArgumentsFromQuery(search)) args.push_back(std::move(a));
  return args;
}

}  // namespace engine
