/*
 * Saves booleans and boolean arrays through PlayerPrefs, which has no such kinds. A single boolean
 * becomes the integer 1 or 0. An array is packed into a byte block, eight values to a byte, and
 * saved as Base64 text; the block holds a tag byte, a four-byte count with the low byte first,
 * then the bits. Reading runs these steps backwards and checks the text, the tag and the count
 * before it unpacks the bits.
 */
#include "engine/prefs/PrefsX.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace engine::PrefsX {

namespace {
constexpr unsigned char kBoolArrayTag = 2;
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for a character outside the alphabet, '=' included; Base64Decode deals with padding
// before it calls this.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

bool GetBool(const std::string& key, bool def) {
  if (!PlayerPrefs::HasKey(key)) return def;
  // The default covers a missing key only: an integer other than 1, or a value of another kind,
  // reads as false.
  return PlayerPrefs::GetInt(key, 0) == 1;
}

void SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

std::string Base64Encode(const std::vector<unsigned char>& b) {
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for an empty input. It leaves zero,
  // one or two bytes for the padded endings below.
  for (; i + 2 < b.size(); i += 3) {
    uint32_t n = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  if (i + 1 == b.size()) {
    uint32_t n = b[i] << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == b.size()) {
    uint32_t n = (b[i] << 16) | (b[i + 1] << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::vector<unsigned char>> Base64Decode(const std::string& text) {
  // Standard alphabet, padding required: anything else is not a stored value of ours.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> out;
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int j = 0; j < 4; ++j) {
      char c = text[i + j];
      if (c == '=') {
        // Padding may stand only in the last two places of the last group.
        if (i + 4 != text.size() || j < 2) return std::nullopt;
        v[j] = 0;
        ++pad;
      } else {
        // Once padding has begun, only more padding may follow: "AA=A" is refused.
        if (pad) return std::nullopt;
        v[j] = Sextet(c);
        if (v[j] < 0) return std::nullopt;
      }
    }
    uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back((n >> 16) & 0xff);
    if (pad < 2) out.push_back((n >> 8) & 0xff);
    if (pad < 1) out.push_back(n & 0xff);
  }
  return out;
}

std::string EncodeBoolArray(const std::vector<bool>& values) {
  // The bits are rounded up to whole bytes: ten values take 5 + 2 = 7 bytes, and value 9 is bit 1
  // of byte 6.
  std::vector<unsigned char> block(5 + (values.size() + 7) / 8, 0);
  block[0] = kBoolArrayTag;
  uint32_t n = static_cast<uint32_t>(values.size());
  for (int i = 0; i < 4; ++i) block[1 + i] = (n >> (8 * i)) & 0xff;
  for (size_t k = 0; k < values.size(); ++k)
    if (values[k]) block[5 + k / 8] |= static_cast<unsigned char>(1u << (k % 8));
  return Base64Encode(block);
}

std::optional<std::vector<bool>> DecodeBoolArray(const std::string& key, const std::string& text,
                                                 std::string* logLine) {
  auto bytes = Base64Decode(text);
  // Text that is not Base64, a block too short for its header, or a count the block cannot
  // hold all count as a damaged value: reading on would run past the stored bytes.
  if (!bytes || bytes->size() < 5) {
    if (logLine) *logLine = "Corrupt preference file for " + key;
    return std::nullopt;
  }
  if ((*bytes)[0] != kBoolArrayTag) {
    if (logLine) *logLine = key + " is not a boolean array";
    return std::nullopt;
  }
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>((*bytes)[1 + i]) << (8 * i);
  // Checked before the vector is sized, so a damaged count cannot ask for a huge one. A 7-byte
  // block has room for 16 values; spare bytes are accepted.
  if (n > 0x7fffffffu || (static_cast<uint64_t>(n) + 7) / 8 > bytes->size() - 5) {
    if (logLine) *logLine = "Corrupt preference file for " + key;
    return std::nullopt;
  }
  std::vector<bool> out(n);
  for (uint32_t k = 0; k < n; ++k) out[k] = ((*bytes)[5 + k / 8] >> (k % 8)) & 1u;
  return out;
}

std::vector<bool> GetBoolArray(const std::string& key, bool defaultValue, int defaultSize) {
  // The defaults are for a missing key only; a value that fails to decode gives an empty array
  // instead, so callers must check the size.
  if (!PlayerPrefs::HasKey(key)) return std::vector<bool>(defaultSize > 0 ? defaultSize : 0, defaultValue);
  std::string line;
  auto decoded = DecodeBoolArray(key, PlayerPrefs::GetString(key, ""), &line);
  if (!decoded) {
    Log::Debug(line);
    return {};
  }
  return *decoded;
}

void SetBoolArray(const std::string& key, const std::vector<bool>& values) {
  PlayerPrefs::SetString(key, EncodeBoolArray(values));
}

}  // namespace engine::PrefsX
