// The language table on any source text: its check, its grid and its lookups.
#include "game/core/mlu_config.hpp"
#include "game/menus/language_check.hpp"
#include "game/menus/text_keys.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The list is built on the first call and reused, since the fuzzer calls this function again and
  // again. Its elements are views, so the text behind them has to outlive every call.
  static const std::vector<std::string_view> keys = text_keys::RequiredKeys();
  MluConfig table;
  table.selectTexts = fuzzText(data, size);
  (void)checkLanguageTable(table, "fuzz.csv", kShippedLanguages, keys);
  table.Initialize();
  for (std::string_view lang : kShippedLanguages) {
    table.selectLu = std::string(lang);
    for (std::string_view key : keys) (void)table.Load(key);
  }
  if (!table.texts.empty() && !table.texts.front().empty()) {
    // Taking the language from the input itself lets Load also run with a selectLu that is not
    // among the shipped ones.
    table.selectLu = table.texts.front().back();
    (void)table.Load(table.texts.back().front());
  }
  return 0;
}
