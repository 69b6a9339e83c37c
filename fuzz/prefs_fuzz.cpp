// Saved-settings values as a damaged or hand-edited file may hold them: Base64 and the
// boolean-array block decode without fault, and what decodes encodes back to the same
// entries. The input also drives a store: each line "kind key value" sets a value that must
// read back as set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto bytes = PrefsX::Base64Decode(text)) {
    if (PrefsX::Base64Decode(PrefsX::Base64Encode(*bytes)) != bytes) std::abort();
  }
  std::string line;
  if (auto flags = PrefsX::DecodeBoolArray("fuzz", text, &line)) {
    if (PrefsX::DecodeBoolArray("fuzz", PrefsX::EncodeBoolArray(*flags), &line) != flags) std::abort();
  }
  auto store = PrefsStore::InMemory();
  std::istringstream in(text);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind, key, value;
    if (!(fields >> kind >> key)) continue;
    std::getline(fields, value);
    if (kind == "i") {
      int v = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
      store->SetInt(key, v);
      if (store->GetInt(key, ~v) != v) std::abort();
      store->UpdateInt(key, 0, [](int x) { return x / 2; });
    } else if (kind == "s") {
      store->SetString(key, value);
      if (store->GetString(key) != value) std::abort();
    } else if (kind == "d") {
      store->DeleteKey(key);
      if (store->HasKey(key)) std::abort();
    }
  }
  return 0;
}
