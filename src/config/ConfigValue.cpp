#include "config/ConfigValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <version>

namespace config {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// from_chars takes no '+'; hand-written documents may carry one.
std::string_view WithoutPlus(std::string_view s) {
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

// A decimal number as from_chars reads one, whole: "-1.5", ".5", "2e3"; no hex, no spaces.
// A standard library without floating-point from_chars (the browser build's) checks the
// form here and lets strtod convert, in the "C" locale the game never leaves.
bool ParseDouble(std::string_view s, double* out) {
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out, std::chars_format::general);
  return ec == std::errc() && end == s.data() + s.size();
#else
  size_t i = 0, digits = 0;
  auto isDigit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (i < s.size() && s[i] == '-') ++i;
  for (; isDigit(i); ++i) ++digits;
  if (i < s.size() && s[i] == '.')
    for (++i; isDigit(i); ++i) ++digits;
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!isDigit(i)) return false;
    while (isDigit(i)) ++i;
  }
  if (i != s.size()) return false;
  *out = std::strtod(std::string(s).c_str(), nullptr);
  return true;
#endif
}

}  // namespace

std::optional<int> ParseWholeNumber(const std::string& text) {
  std::string_view s = WithoutPlus(Trim(text));
  if (s.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Out of range reports result_out_of_range and leaves `value` untouched.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseDecimal(const std::string& text) {
  std::string_view s = WithoutPlus(Trim(text));
  if (s.empty()) return std::nullopt;
  double value = 0;
  if (!ParseDouble(s, &value)) return std::nullopt;
  // "inf", "nan" and values past float's range make no wait or delay.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<std::vector<int>> ParseList(const std::string& text) {
  std::vector<int> out;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('_', start);
    std::optional<int> n = ParseWholeNumber(text.substr(start, end == std::string::npos ? end : end - start));
    if (!n) return std::nullopt;
    out.push_back(*n);
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

}  // namespace config
