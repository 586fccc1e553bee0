#pragma once
// The language table: an authored source text parsed into a grid of cells, looked up by key in
// the selected language. Every text the player sees goes through Load.
#include <string>
#include <string_view>
#include <vector>

class MluConfig {
 public:
  // Rows end with this sequence; its comma is part of the separator, not an empty field.
  static constexpr std::string_view kRowSeparator = ",\r\n";
  static constexpr char kFieldSeparator = ',';
  // What Load gives for a key or language the table lacks.
  static constexpr std::string_view kMissing = "null";

  // The selection and the parsed grid are run-time state of the shared asset: the hangar picks
  // the language once and every scene reads through the same table, so they stay writable
  // through the const asset the content holds.
  mutable std::string selectLu;  // language code in use; one of the header cells
  // Row-major cells. A row holds at most as many cells as the header row; cells a short row
  // does not reach are absent (the row is shorter).
  mutable std::vector<std::vector<std::string>> texts;
  std::string selectTexts;  // the table's source text
  // Content file holding the source text (relative to the content folder); read into
  // selectTexts after loading, so translators edit a plain table rather than a JSON string.
  std::string source;

  // Parses selectTexts into texts.
  void Initialize() const;
  // The text of `index` in the selected language, or "null". A table never initialised is
  // parsed first, so a scene started without the hangar still reads its texts.
  std::string Load(std::string_view index) const;

  // The grid of a source text, by the rules above.
  static std::vector<std::vector<std::string>> Parse(std::string_view source);
  // Column of a language code in the header row, or -1.
  int LanguageColumn(std::string_view code) const;
  // First row whose key (column 0) is `index`, header included, or -1.
  int KeyRow(std::string_view index) const;

 private:
  void ensureParsed() const;
};
