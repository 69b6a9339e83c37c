// Values of the remote configuration, parsed strictly: a value either reads whole or not
// at all, so a faulty entry never half-applies. Numbers are decimal with an optional sign
// and optional spaces around; decimals use a point, whatever the device's locale.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace config {

// A signed whole number within the range of int.
std::optional<int> ParseWholeNumber(const std::string& text);
// A finite decimal number ("2.5", "-1", "3e1"); no comma separator.
std::optional<float> ParseDecimal(const std::string& text);
// Whole numbers joined by "_" ("5_10_15"). An empty text, an empty entry ("5__6") or an
// entry that is not a whole number makes the whole list fail.
std::optional<std::vector<int>> ParseList(const std::string& text);

}  // namespace config
