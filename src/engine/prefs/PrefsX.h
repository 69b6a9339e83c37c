// Saved-settings helpers the game shares: booleans stored as 1/0, and boolean arrays stored
// as the standard Base64 text of a tagged byte block:
//   byte 0      type tag 2 (boolean array)
//   bytes 1..4  number of entries, 32-bit little-endian
//   bytes 5..   the flags, eight per byte, entry k in byte 5 + k/8 at bit k%8 (lowest first)
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::PrefsX {

// Absent: `def`. Present: true only when the stored integer is 1.
bool GetBool(const std::string& key, bool def = false);
void SetBool(const std::string& key, bool value);

// Absent: `defaultSize` entries of `defaultValue`. Present but unreadable: logged, and an
// empty array. Otherwise the stored entries, whatever `defaultSize` says.
std::vector<bool> GetBoolArray(const std::string& key, bool defaultValue, int defaultSize);
void SetBoolArray(const std::string& key, const std::vector<bool>& values);

std::string EncodeBoolArray(const std::vector<bool>& values);
// Decodes a stored value; on failure returns nothing and the log line to write.
std::optional<std::vector<bool>> DecodeBoolArray(const std::string& key, const std::string& text, std::string* logLine);

std::string Base64Encode(const std::vector<unsigned char>& bytes);
std::optional<std::vector<unsigned char>> Base64Decode(const std::string& text);

}  // namespace engine::PrefsX
