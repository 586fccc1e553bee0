#pragma once
// Numbers typed into the menus' fields. A text that is not wholly a number gives nothing, so the
// stored value it was meant for stays as it is.
#include <optional>
#include <string_view>

// The whole text as a decimal integer.
std::optional<int> ParseWholeInt(std::string_view text);
// The whole text (white space around it allowed) as a decimal number.
std::optional<float> ParseDecimal(std::string_view text);
