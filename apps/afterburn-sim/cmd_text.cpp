// afterburn-sim text: look a key up in the language table, or check the table.
#include <cstdio>
#include <string>

#include "apps/afterburn-sim/sim_command.hpp"
#include "engine/content/content.hpp"
#include "game/core/mlu_config.hpp"
#include "game/menus/language_check.hpp"

namespace {

// A missing key or language ends with 1, while content that cannot be used ends with 3, the code
// main also gives for bad content at start.
constexpr int kNotInTable = 1;
constexpr int kBadContent = 3;

struct TextArgs {
  std::string key;
  std::string lang;
  bool check = false;
};

// The content read at start has its language sources filled in already.
int runText(const SimOptions& opts, const TextArgs& args) {
  if (!opts.content) return kBadContent;
  const ab::Content& content = *opts.content;
  auto tables = content.assetsOf<MluConfig>();

  // Every problem is printed before the command fails, so one run shows them all. The row counts
  // follow only when there are none.
  if (args.check) {
    ab::ContentProblems problems = checkLanguageTables(content);
    for (const ab::ContentProblem& p : problems) std::fprintf(stderr, "%s\n", p.line().c_str());
    if (!problems.empty()) return kBadContent;
    for (auto& [id, table] : tables) {
      auto grid = MluConfig::Parse(table->selectTexts);
      // The separator after the last row leaves one empty row; it is not a row of the file.
      size_t rows = grid.size();
      // Two rows that each end in a separator parse as three, the last holding a single empty
      // cell, and are counted as two. The rows > 1 test keeps a grid of one row from being counted
      // as zero.
      if (rows > 1 && grid.back().size() == 1 && grid.back()[0].empty()) --rows;
      // The first cell of the top row is not counted as a language, so four cells make three
      // languages.
      std::printf("%s: %zu rows, %zu languages, 0 problems\n", id.c_str(), rows, grid.front().size() - 1);
    }
    return 0;
  }

  if (tables.empty()) {
    std::fprintf(stderr, "text: no language table in %s\n", opts.contentDir.c_str());
    return kBadContent;
  }
  // A lookup uses the first table only, whereas --check goes through all of them.
  const MluConfig& table = *tables.front().second;
  table.Initialize();
  if (!args.lang.empty()) table.selectLu = args.lang;
  // Printed before the tests below, so stdout gets whatever Load returns even when the exit code
  // is 1. The language is tested first: if both it and the key are missing, only the language is
  // reported.
  std::printf("%s\n", table.Load(args.key).c_str());
  if (table.LanguageColumn(table.selectLu) < 0) {
    std::fprintf(stderr, "text: no language \"%s\" in the table\n", table.selectLu.c_str());
    return kNotInTable;
  }
  if (table.KeyRow(args.key) < 0) {
    std::fprintf(stderr, "text: no key \"%s\" in the table\n", args.key.c_str());
    return kNotInTable;
  }
  return 0;
}

void addText(CLI::App& app, SimOptions& options, std::function<int()>& runSlot) {
  static TextArgs args;
  SimOptions* opts = &options;
  std::function<int()>* run = &runSlot;
  CLI::App* text = app.add_subcommand("text", "Print the language table's text of KEY, or check the table");
  auto* key = text->add_option("KEY", args.key, "Language-table key, e.g. ui_own");
  text->add_option("--lang", args.lang, "Language code (default: the table's own), e.g. zh_cn or en");
  auto* check = text->add_flag("--check", args.check,
                               "Check that every row has every language and every key the game asks for exists");
  key->excludes(check);
  text->callback([run, opts] {
    // KEY cannot be marked required because --check does without it. The excludes rule refuses
    // both together, and this refuses neither.
    if (!args.check && args.key.empty()) throw CLI::RequiredError("KEY (or --check)");
    *run = [opts] { return runText(*opts, args); };
  });
}

// loadContentAtStart is left true by this command, so main has read the content before runText
// needs it.
const SimCommandRegistrar registrar{{addText}};

}  // namespace
