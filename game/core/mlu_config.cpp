/*
 * Turns the table's source text into a grid and answers lookups by crossing a key's row with the
 * selected language's column. Parsing happens on the first lookup and the grid is then reused, so
 * a later change to selectTexts needs an explicit Initialize to show.
 */
#include "game/core/mlu_config.hpp"

std::vector<std::vector<std::string>> MluConfig::Parse(std::string_view source) {
  std::vector<std::vector<std::string>> grid;
  size_t columns = 0;
  size_t pos = 0;
  while (true) {
    size_t end = source.find(kRowSeparator, pos);
    std::string_view row = source.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    std::vector<std::string> cells;
    size_t f = 0;
    while (true) {
      size_t comma = row.find(kFieldSeparator, f);
      // The first row sets the width; later rows drop the fields beyond it, though the scan still
      // runs to the row's end.
      if (grid.empty() || cells.size() < columns)
        cells.emplace_back(row.substr(f, comma == std::string_view::npos ? std::string_view::npos : comma - f));
      if (comma == std::string_view::npos) break;
      f = comma + 1;
    }
    if (grid.empty()) columns = cells.size();
    grid.push_back(std::move(cells));
    // Text after the last separator still forms a row, even when empty: "key,en,\r\nhi,Hello,\r\n"
    // gives {key, en}, {hi, Hello} and a final row with one empty cell.
    if (end == std::string_view::npos) break;
    pos = end + kRowSeparator.size();
  }
  return grid;
}

void MluConfig::Initialize() const { texts = Parse(selectTexts); }

void MluConfig::ensureParsed() const {
  if (texts.empty() && !selectTexts.empty()) Initialize();
}

int MluConfig::LanguageColumn(std::string_view code) const {
  ensureParsed();
  if (texts.empty()) return -1;
  const auto& header = texts.front();
  for (size_t c = 0; c < header.size(); ++c)
    if (header[c] == code) return static_cast<int>(c);
  return -1;
}

int MluConfig::KeyRow(std::string_view index) const {
  ensureParsed();
  for (size_t r = 0; r < texts.size(); ++r)
    if (!texts[r].empty() && texts[r][0] == index) return static_cast<int>(r);
  return -1;
}

std::string MluConfig::Load(std::string_view index) const {
  int row = KeyRow(index);
  int column = LanguageColumn(selectLu);
  if (row < 0 || column < 0) return std::string(kMissing);
  const auto& cells = texts[static_cast<size_t>(row)];
  // An absent cell (a row shorter than the header) reads as an empty text.
  return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : std::string();
}
