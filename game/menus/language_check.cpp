/*
 * Checks that language tables are readable and complete, and returns what it finds as a list of
 * problems. checkLanguageTables goes through the table assets and passes each to
 * checkLanguageTable, which works in two stages. sourceFault first scans the raw text for faults
 * that spoil the whole table, and one such fault ends the check. Otherwise the text is parsed into
 * a grid whose first row is the header, and languages, rows, required keys and the score marker
 * are checked against it. Row numbers are 0-based until lineOf writes them into a message.
 */
#include "game/menus/language_check.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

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
    // Text after the last separator counts as a row even when empty, as in the grid, so counts[r]
    // and grid[r] mean the same row.
    size_t end = source.find(MluConfig::kRowSeparator, pos);
    std::string_view row = source.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // A row with n separators has n + 1 fields, so an empty row counts as one field.
    counts.push_back(static_cast<size_t>(std::count(row.begin(), row.end(), MluConfig::kFieldSeparator)) + 1);
    if (end == std::string_view::npos) break;
    pos = end + MluConfig::kRowSeparator.size();
  }
  return counts;
}

// Length of the UTF-8 sequence at `p`, or 0 when it is not one.
size_t utf8Length(std::string_view s, size_t p) {
  // Plain char may be signed; without the cast a byte such as 0xE4 could be negative and pass for
  // ASCII in the test below.
  const auto c = static_cast<unsigned char>(s[p]);
  // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so three bytes. A continuation
  // byte such as 0x80 fits no pattern and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the text is rejected here, which keeps the loop below from
  // reading past it.
  if (n == 0 || p + n > s.size()) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[p + i]) & 0xC0) != 0x80) return 0;
  // Lead bytes 0xC0 and 0xC1 could only encode characters below 0x80, which have a one-byte form.
  if (n == 2 && c < 0xC2) return 0;  // overlong
  return n;
}

struct SourceFault {
  size_t line = 0;  // 0-based; npos: the whole file
  std::string message;
};

// What makes the whole source unreadable as a table, found before any row is looked at: each of
// these would otherwise show as dozens of rows without a key or a text.
std::optional<SourceFault> sourceFault(std::string_view s) {
  constexpr size_t kWhole = std::string_view::npos;
  if (s.empty()) return SourceFault{kWhole, "the table is empty"};
  const bool bom16 = s.size() >= 2 && ((s[0] == '\xFF' && s[1] == '\xFE') || (s[0] == '\xFE' && s[1] == '\xFF'));
  // UTF-16 without a byte order mark still shows in ASCII text: "key" starts 'k', 0, 'e', 0, a
  // zero in each of the first two pairs. This has to be tested before the byte scan, which would
  // report the same table as a stray NUL.
  const bool zeroEveryOther = s.size() >= 4 && (s[1] == '\0' || s[0] == '\0') && (s[3] == '\0' || s[2] == '\0');
  if (bom16 || zeroEveryOther) return SourceFault{0, "the table is UTF-16; it must be UTF-8"};

  size_t line = 0;
  for (size_t p = 0; p < s.size();) {
    // Tested before utf8Length, which accepts a zero byte as a one-byte character.
    if (s[p] == '\0') return SourceFault{line, "a NUL byte inside a text"};
    const size_t n = utf8Length(s, p);
    if (n == 0) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(s[p]));
      return SourceFault{line, std::string("not UTF-8 (byte ") + byte + ")"};
    }
    if (s[p] == '\n') ++line;
    // n is at least 1 here, so the scan always advances, and it steps over whole characters, never
    // into the middle of one.
    p += n;
  }

  // Every line ends in a comma and CR LF; only the last may stop without a line break.
  if (s.find('\n') == std::string_view::npos && s.find('\r') != std::string_view::npos)
    return SourceFault{0, "lines end in CR only; every line must end in a comma and CR LF"};
  // Only the first bad line is described; the others are counted in `bad`, so a file saved with
  // the wrong line ends gives one problem instead of one per line.
  std::optional<SourceFault> first;
  size_t bad = 0;
  line = 0;
  for (size_t pos = 0; pos < s.size(); ++line) {
    const size_t lf = s.find('\n', pos);
    // What follows the last LF is the final line, which may stop without a line break, so it is
    // not tested.
    if (lf == std::string_view::npos) break;
    std::string_view l = s.substr(pos, lf - pos);
    // The order of the tests guards the indexing: l.back() needs a non-empty line and l[size - 2]
    // needs two characters. A line holding just CR has size 1 and is reported as lacking its
    // comma.
    const char* why = l.empty() || l.back() != '\r' ? "ends in LF without CR"
                      : l.size() < 2 || l[l.size() - 2] != MluConfig::kFieldSeparator ? "lacks the comma before its CR LF"
                                                                                      : nullptr;
    if (why && ++bad == 1) first = SourceFault{line, why};
    pos = lf + 1;
  }
  if (!first) return std::nullopt;
  first->message += "; every line must end in a comma and CR LF";
  // Three bad lines add " (2 more lines like it)", two add " (1 more line like it)", and a single
  // one adds nothing.
  if (bad > 1) first->message += " (" + std::to_string(bad - 1) + (bad == 2 ? " more line" : " more lines") + " like it)";
  return first;
}

}  // namespace

ab::ContentProblems checkLanguageTable(const MluConfig& table, const std::string& file,
                                       std::span<const std::string_view> languages,
                                       std::span<const std::string_view> requiredKeys) {
  ab::ContentProblems problems;
  auto problem = [&](std::string where, std::string message) {
    problems.push_back({file, std::move(where), std::move(message)});
  };
  // A fault of the whole source hides everything else, so it is returned alone. This also keeps an
  // empty source from reaching grid.front() below.
  if (std::optional<SourceFault> fault = sourceFault(table.selectTexts)) {
    problem(fault->line == std::string_view::npos ? "" : lineOf(fault->line), fault->message);
    return problems;
  }
  const auto grid = MluConfig::Parse(table.selectTexts);
  const auto counts = fieldCounts(table.selectTexts);
  const auto& header = grid.front();
  // The search starts at the second header cell because the first column holds the keys, so a
  // language code there would not count.
  for (std::string_view code : languages)
    if (std::find(header.begin() + 1, header.end(), code) == header.end())
      problem(lineOf(0), "no column for language \"" + std::string(code) + "\"");

  // The separator after the last row leaves one empty row; it is not an entry.
  size_t rows = grid.size();
  if (rows > 1 && grid.back().size() == 1 && grid.back()[0].empty()) --rows;

  // Maps each key to the row where it first appears. std::less<> lets the lookups below take a
  // string_view without building a string.
  std::map<std::string, size_t, std::less<>> firstRow;
  for (size_t r = 1; r < rows; ++r) {
    const auto& cells = grid[r];
    const std::string& key = cells[0];
    if (key.empty()) {
      problem(lineOf(r), "row without a key");
      continue;
    }
    // emplace leaves an existing entry alone, so `it` then points to the earlier row. The repeated
    // row is not checked further, because its texts are not used.
    if (auto [it, fresh] = firstRow.emplace(key, r); !fresh) {
      problem(lineOf(r), "\"" + key + "\" repeats " + lineOf(it->second) + "; only the first is used");
      continue;
    }
    // The raw count is needed because the grid has already cut the row to the header's width. With
    // a three-column header, "k,a,b,c" counts 4 fields and is reported, while its grid row looks
    // normal.
    if (counts[r] > header.size())
      problem(lineOf(r), "\"" + key + "\" has " + std::to_string(counts[r]) + " fields, the header " +
                             std::to_string(header.size()) + " (a comma inside a text?)");
    // A row shorter than the header has no cell at c, so the size is tested before the cell is
    // read.
    for (size_t c = 1; c < header.size(); ++c)
      if (c >= cells.size() || cells[c].empty())
        problem(lineOf(r), "\"" + key + "\" has no text in \"" + header[c] + "\"");
  }

  // A key counts as present even when some of its texts are empty; those were reported with its
  // row above.
  for (std::string_view key : requiredKeys)
    if (firstRow.find(key) == firstRow.end())
      problem("", "no row for \"" + std::string(key) + "\", which the game looks up");

  // The scoreboard puts the team value where the marker stands.
  if (auto it = firstRow.find(text_keys::kGameMissionTargetGetScore); it != firstRow.end()) {
    const auto& cells = grid[it->second];
    // Empty cells are skipped because the row check has already reported them. header[c] stays in
    // range because the grid cuts rows to the header's width.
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
    // A table without a source file is named by its asset id, so its problems can still be traced.
    std::string file = table->source.empty() ? "asset " + id : table->source;
    // A source that could not be read has said so already.
    const auto& known = content.problems();
    const std::string& source = table->source;
    // One recorded problem for the same file is enough to skip the table, which avoids follow-on
    // messages about its text. A table without a source has no file to match and is always
    // checked.
    if (!source.empty() &&
        std::any_of(known.begin(), known.end(), [&](const ab::ContentProblem& p) { return p.file == source; }))
      continue;
    auto found = checkLanguageTable(*table, file, kShippedLanguages, keys);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}
