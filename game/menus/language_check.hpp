#pragma once
// Content checks of the language tables: every row has a text in every language, and every key
// the code asks for has a row.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/content/content_problem.hpp"

namespace ab {
class Content;
}
class MluConfig;

// The languages the shipped tables must offer (the hangar's list of codes).
inline constexpr std::array<std::string_view, 2> kShippedLanguages = {"zh_cn", "en"};

// Problems of one table; `file` names it in the messages.
ab::ContentProblems checkLanguageTable(const MluConfig& table, const std::string& file,
                                       std::span<const std::string_view> languages,
                                       std::span<const std::string_view> requiredKeys);

// Every language table of the content against the shipped languages and the code's keys.
ab::ContentProblems checkLanguageTables(const ab::Content& content);
