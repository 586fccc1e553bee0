// afterburn-sim settings: list, read and edit the store in --data-dir.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "apps/afterburn-sim/sim_command.hpp"
#include "engine/storage/store.hpp"

namespace {

// Exit codes of the settings commands.
constexpr int kMissingKey = 1;
// An unusable store, a missing key and an unsaved change all end with 1, so a script tells them
// apart only by the message on stderr. A value that does not parse ends with 2.
constexpr int kStoreUnavailable = 1;
constexpr int kBadValue = 2;
constexpr int kNotSaved = 1;

// One instance serves get, set and delete. Each command fills only the options it declares, so
// type and value stay empty for get and delete.
struct SettingsArgs {
  std::string key;
  std::string type;
  std::string value;
};

// The buffer fits both number forms with room to spare: the longest int takes 11 characters and
// the longest %.9g of a float 15, as in -1.17549435e-38. Strings bypass it and may have any
// length.
std::string formatValue(const ab::StoredEntry& e) {
  char text[32];
  switch (e.type) {
    case ab::StoredType::Int: std::snprintf(text, sizeof text, "%d", e.intValue); return text;
    // Nine significant digits read back as the same float.
    case ab::StoredType::Float: std::snprintf(text, sizeof text, "%.9g", double(e.floatValue)); return text;
    case ab::StoredType::String: return e.stringValue;
  }
  return {};
}

// Accepts the text only when all of it is one number. from_chars stops at the first character it
// cannot use, so the end test refuses "12x", and an int out of range such as 3000000000 comes back
// as an error code. For floats it also reads "inf" and "nan", which the caller has to rule out.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  // from_chars reads a minus sign but no plus, so "+5" is parsed as "5". A lone "+" becomes empty
  // and is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A change the disk refused is a failure of the command, whatever memory holds.
int saved(const ab::Store& store, bool kept) {
  // The flag is the store's own answer to the edit, handed through by set, delete and reset, so
  // the three report a failed save alike.
  if (kept) return 0;
  std::fprintf(stderr, "settings: the change was not saved to %s%s\n", store.path().c_str(),
               store.readOnly() ? " (the file cannot be written)" : "");
  return kNotSaved;
}

// The store of the data dir, or null (with a message) when it cannot be used.
std::unique_ptr<ab::Store> openStore(const SimOptions& opts) {
  auto store = ab::Store::open(opts.dataDir);
  // open hands back a store object even when the file is out of reach, so onDisk decides. A store
  // without a file would give these commands nothing lasting to read or edit.
  if (store->onDisk()) return store;
  std::fprintf(stderr, "settings: cannot open %s\n", store->path().c_str());
  return nullptr;
}

// Rows come out in the order entries() gives. Nothing sorts them here, so the order promised in
// the help text rests on the store.
int listSettings(const SimOptions& opts) {
  auto store = openStore(opts);
  if (!store) return kStoreUnavailable;
  for (const ab::StoredEntry& e : store->entries())
    std::printf("%s\t%s\t%s\n", e.key.c_str(), ab::storedTypeName(e.type), formatValue(e).c_str());
  return 0;
}

int getSetting(const SimOptions& opts, const SettingsArgs& args) {
  auto store = openStore(opts);
  if (!store) return kStoreUnavailable;
  // The entry carries its stored type, so get prints the value without being told whether it is an
  // int, a float or a string.
  std::optional<ab::StoredEntry> e = store->entry(args.key);
  if (!e) {
    std::fprintf(stderr, "settings: no key \"%s\"\n", args.key.c_str());
    return kMissingKey;
  }
  std::printf("%s\n", formatValue(*e).c_str());
  return 0;
}

// The value is parsed before the store is opened, so a bad one ends with exit code 2 and leaves
// the store untouched. Only the parser for the chosen type runs: "1.5" is refused as an int,
// accepted as a float and kept as typed as a string.
int setSetting(const SimOptions& opts, const SettingsArgs& args) {
  std::optional<ab::StoredType> type = ab::storedTypeFromName(args.type);
  int i = 0;
  float f = 0;
  if (type == ab::StoredType::Int && !parseNumber(args.value, i)) {
    std::fprintf(stderr, "settings: \"%s\" is not an int\n", args.value.c_str());
    return kBadValue;
  }
  // A NaN or infinite volume or sensitivity is never what anyone meant to store.
  if (type == ab::StoredType::Float && (!parseNumber(args.value, f) || !std::isfinite(f))) {
    std::fprintf(stderr, "settings: \"%s\" is not a finite float\n", args.value.c_str());
    return kBadValue;
  }
  auto store = openStore(opts);
  if (!store) return kStoreUnavailable;
  bool kept = false;
  // The dereference relies on the IsMember check of TYPE, which lets through just the three names
  // storedTypeFromName is expected to know.
  switch (*type) {
    case ab::StoredType::Int: kept = store->setInt(args.key, i); break;
    case ab::StoredType::Float: kept = store->setFloat(args.key, f); break;
    case ab::StoredType::String: kept = store->setString(args.key, args.value); break;
  }
  return saved(*store, kept);
}

int deleteSetting(const SimOptions& opts, const SettingsArgs& args) {
  auto store = openStore(opts);
  if (!store) return kStoreUnavailable;
  // Asked first so that an absent key gets its own message. After this, a false from remove is
  // reported as a change that was not saved.
  if (!store->has(args.key)) {
    std::fprintf(stderr, "settings: no key \"%s\"\n", args.key.c_str());
    return kMissingKey;
  }
  return saved(*store, store->remove(args.key));
}

int resetSettings(const SimOptions& opts) {
  auto store = openStore(opts);
  if (!store) return kStoreUnavailable;
  return saved(*store, store->removeAll());
}

void addSettings(CLI::App& app, SimOptions& options, std::function<int()>& runSlot) {
  // CLI11 keeps references to these fields and writes them while parsing, after this function has
  // returned, so they need static storage. The lambdas below can also use args without capturing
  // it.
  static SettingsArgs args;
  // Both outlive parsing and the run; the lambdas keep their addresses, not this frame.
  SimOptions* opts = &options;
  std::function<int()>* run = &runSlot;
  // The settings are how a player repairs things, so they must work while the content is broken.
  auto runs = [run, opts](std::function<int()> what) {
    // The callback runs during parsing and only stores the work in the run slot. main calls it
    // later, once the log is open and the data dir is resolved.
    return [run, opts, what] {
      // Must be cleared during parsing, because main looks at the flag before it calls the stored
      // command.
      opts->loadContentAtStart = false;
      *run = what;
    };
  };

  CLI::App* settings = app.add_subcommand("settings", "List, read and edit the stored settings");
  settings->require_subcommand(1);

  // opts is captured as a pointer, so the command sees the data dir as main resolved it after
  // parsing, not as it was typed.
  settings->add_subcommand("list", "Print key<TAB>type<TAB>value, sorted by key")
      ->callback(runs([opts] { return listSettings(*opts); }));

  CLI::App* get = settings->add_subcommand("get", "Print the value of KEY");
  get->add_option("KEY", args.key, "Settings key")->required();
  get->callback(runs([opts] { return getSetting(*opts, args); }));

  CLI::App* set = settings->add_subcommand("set", "Store VALUE under KEY");
  set->add_option("KEY", args.key, "Settings key")->required();
  set->add_option("TYPE", args.type, "int, float or string")
      ->required()
      ->check(CLI::IsMember({"int", "float", "string"}));
  set->add_option("VALUE", args.value, "The value")->required();
  set->callback(runs([opts] { return setSetting(*opts, args); }));

  CLI::App* del = settings->add_subcommand("delete", "Remove KEY");
  del->add_option("KEY", args.key, "Settings key")->required();
  del->callback(runs([opts] { return deleteSetting(*opts, args); }));

  settings->add_subcommand("reset", "Remove every key")->callback(runs([opts] { return resetSettings(*opts); }));
}

// Constructed before main's loop over simCommands(), which is how the settings command gets onto
// the command line without main naming it.
const SimCommandRegistrar registrar{{addSettings}};

}  // namespace
