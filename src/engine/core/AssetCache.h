// A folder of made assets (drawn sprites, synthesised clips) kept across runs, so that a
// start after the first reads them instead of making them again.
//
// Entries are keyed by a name and the version of the code that makes them: open the cache
// with a version that changes whenever that code does. A missing, truncated or foreign file
// reads as absent and the caller makes the asset anew. Writes go to a temporary file renamed
// into place, so that processes sharing the folder never read half an entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::AssetCache {

// Keeps entries under `dir` for code of `version`, and removes what other versions left
// there; an empty `dir` switches the cache off.
void Open(const std::string& dir, const std::string& version);
void Close();
bool IsOpen();
// The bytes stored under `key` for the open version; false when there are none.
bool Load(const std::string& key, std::vector<uint8_t>& out);
void Store(const std::string& key, const void* bytes, size_t size);

}  // namespace engine::AssetCache
