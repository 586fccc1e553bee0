#include "game/menus/language_check.hpp"

#include <algorithm>
#include <map>

#include "engine/content/content.hpp"
#include "game/core/mlu_config.hpp"
#include "game/menus/text_keys.hpp"

namespace {

std::string lineOf(size_t row) { return "line " + std::to_string(row + 1); }

// Field count of each row of the source, before the grid cuts long rows to the header's width.
std::vector<size_t> fieldCounts(std::string_view source) {
  std::vector<size_t> counts;
  size_t pos = 0;
  while (true) {
    size_t end = source.find(MluConfig::kRowSeparator, pos);
    std::string_view row = source.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    counts.push_back(static_cast<size_t>(std::count(row.begin(), row.end(), MluConfig::kFieldSeparator)) + 1);
    if (end == std::string_view::npos) break;
    pos = end + MluConfig::kRowSeparator.size();
  }
  return counts;
}

}  // namespace

ab::ContentProblems checkLanguageTable(const MluConfig& table, const std::string& file,
                                       std::span<const std::string_view> languages,
                                       std::span<const std::string_view> requiredKeys) {
  ab::ContentProblems problems;
  auto problem = [&](std::string where, std::string message) {
    problems.push_back({file, std::move(where), std::move(message)});
  };
  const auto grid = MluConfig::Parse(table.selectTexts);
  const auto counts = fieldCounts(table.selectTexts);
  const auto& header = grid.front();
  for (std::string_view code : languages)
    if (std::find(header.begin() + 1, header.end(), code) == header.end())
      problem(lineOf(0), "no column for language \"" + std::string(code) + "\"");

  // The separator after the last row leaves one empty row; it is not an entry.
  size_t rows = grid.size();
  if (rows > 1 && grid.back().size() == 1 && grid.back()[0].empty()) --rows;

  std::map<std::string, size_t, std::less<>> firstRow;
  for (size_t r = 1; r < rows; ++r) {
    const auto& cells = grid[r];
    const std::string& key = cells[0];
    if (key.empty()) {
      problem(lineOf(r), "row without a key");
      continue;
    }
    if (auto [it, fresh] = firstRow.emplace(key, r); !fresh) {
      problem(lineOf(r), "\"" + key + "\" repeats " + lineOf(it->second) + "; only the first is used");
      continue;
    }
    if (counts[r] > header.size())
      problem(lineOf(r), "\"" + key + "\" has " + std::to_string(counts[r]) + " fields, the header " +
                             std::to_string(header.size()) + " (a comma inside a text?)");
    for (size_t c = 1; c < header.size(); ++c)
      if (c >= cells.size() || cells[c].empty())
        problem(lineOf(r), "\"" + key + "\" has no text in \"" + header[c] + "\"");
  }

  for (std::string_view key : requiredKeys)
    if (firstRow.find(key) == firstRow.end())
      problem("", "no row for \"" + std::string(key) + "\", which the game looks up");

  // The scoreboard puts the team value where the marker stands.
  if (auto it = firstRow.find(text_keys::kGameMissionTargetGetScore); it != firstRow.end()) {
    const auto& cells = grid[it->second];
    for (size_t c = 1; c < cells.size(); ++c)
      if (!cells[c].empty() && cells[c].find(text_keys::kIntMarker) == std::string::npos)
        problem(lineOf(it->second), "\"" + it->first + "\" in \"" + header[c] + "\" lacks the marker " +
                                        std::string(text_keys::kIntMarker));
  }
  return problems;
}

ab::ContentProblems checkLanguageTables(const ab::Content& content) {
  ab::ContentProblems problems;
  const auto keys = text_keys::RequiredKeys();
  if (content.assetsOf<MluConfig>().empty())
    problems.push_back({"lang", "", "no language table (an MluConfig asset); every text would read \"null\""});
  for (auto& [id, table] : content.assetsOf<MluConfig>()) {
    std::string file = table->source.empty() ? "asset " + id : table->source;
    auto found = checkLanguageTable(*table, file, kShippedLanguages, keys);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}
