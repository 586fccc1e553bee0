// afterburn: the windowed game.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "apps/command_line.hpp"
#include "apps/afterburn/battle_start.hpp"
#include "apps/afterburn/showcase_scene.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/app/data_dir.hpp"
#include "engine/app/store_service.hpp"
#include "engine/app/windowed/windowed_app.hpp"
#include "engine/core/engine.hpp"
#include "engine/content/content.hpp"
#include "engine/core/log.hpp"
#include "game/fx/map_look_preview.hpp"
#include "engine/input/key.hpp"
#ifdef AFTERBURN_HAS_CONTROL
#include "game/control/chase_preview.hpp"
#endif
#include "game/menus/menu_scenes.hpp"
#ifdef AFTERBURN_HAS_GAME_CONTENT
#include "game/game_content.hpp"
#include "game/game_services.hpp"
#endif

namespace {

// %n stores how many characters were read and does not count towards the result of 2. Comparing it
// with the length refuses trailing text: "1280x720px" matches both numbers but stops after 8 of 10
// characters. w and h may be overwritten even when the text is refused.
bool parseSize(const std::string& text, int& w, int& h) {
  int consumed = 0;
  return std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) == 2 && consumed == int(text.size()) && w > 0 &&
         h > 0;
}

// WxH@FRAME
bool parseResize(const std::string& text, ab::InjectedResize& r) {
  // Scans into locals so that r changes only on success. "320x200@30" fills all three and consumes
  // its 10 characters. Frames count from 1, so frame 0 is refused.
  int consumed = 0, w = 0, h = 0, frame = 0;
  if (std::sscanf(text.c_str(), "%dx%d@%d%n", &w, &h, &frame, &consumed) != 3 || consumed != int(text.size()) || w < 1 ||
      h < 1 || frame < 1)
    return false;
  r = {w, h, frame};
  return true;
}

// Only the frame has a range check. The position may be fractional or lie outside the window,
// since the window size is not known here.
bool parseClick(const std::string& text, ab::InjectedClick& c) {
  int consumed = 0;
  float x = 0, y = 0;
  int frame = 0;
  if (std::sscanf(text.c_str(), "%f,%f@%d%n", &x, &y, &frame, &consumed) != 3 || consumed != int(text.size()) ||
      frame < 1)
    return false;
  c = {{x, y}, frame};
  return true;
}

bool parseKey(const std::string& text, ab::InjectedKey& k) {
  // Splits at the last @, so the frame is what follows it even if the name contains one. "T@2"
  // gives the name T and frame 2.
  const size_t at = text.rfind('@');
  // The name is looked up only to refuse unknown keys while the option can still be reported. What
  // is stored is the name itself.
  if (at == std::string::npos || !ab::keyFromName(text.substr(0, at))) return false;
  int frame = 0, consumed = 0;
  const std::string rest = text.substr(at + 1);
  if (std::sscanf(rest.c_str(), "%d%n", &frame, &consumed) != 1 || consumed != int(rest.size()) || frame < 1)
    return false;
  k = {text.substr(0, at), frame};
  return true;
}

// The same form as a click, but the numbers are distances, so negative ones are ordinary:
// "-50,0@10" moves 50 pixels left on frame 10.
bool parseMotion(const std::string& text, ab::InjectedMotion& m) {
  int consumed = 0, frame = 0;
  float x = 0, y = 0;
  if (std::sscanf(text.c_str(), "%f,%f@%d%n", &x, &y, &frame, &consumed) != 3 || consumed != int(text.size()) ||
      frame < 1)
    return false;
  m = {{x, y}, frame};
  return true;
}

// A tap is written just like a click, so the click parser does the work and its result is copied
// over.
bool parseTouch(const std::string& text, ab::InjectedTouch& t) {
  ab::InjectedClick tap;
  if (!parseClick(text, tap)) return false;
  t = {tap.pixel, tap.frame};
  return true;
}

// Every value of a repeatable option into `out`; on the first it refuses, says what the option
// wants and returns false.
template <class T>
bool parseEach(const std::vector<std::string>& values, bool (*parse)(const std::string&, T&), std::vector<T>& out,
               const char* option, const char* form) {
  // Values accepted before a refused one stay in out. That does no harm because main exits with 2
  // on the first failure.
  for (const std::string& v : values) {
    T parsed;
    if (!parse(v, parsed)) {
      std::fprintf(stderr, "afterburn: %s wants %s, not '%s'\n", option, form, v.c_str());
      return false;
    }
    out.push_back(parsed);
  }
  return true;
}

}  // namespace

// Options are parsed first, then content, display, log and store, and last the choice of scene, so
// each failure stops before later steps begin. Bad option values end with 2, a missing display
// with 1, and bad content with its own code.
int main(int argc, char** argv) {
  CLI::App app{"afterburn: jet air combat"};
  app.set_version_flag("--version", std::string("afterburn ") + AFTERBURN_VERSION);
  app.failure_message(CLI::FailureMessage::help);
  std::string dataDir, screenshot, size = "1280x720";
  int frames = 60;
  std::vector<std::string> clicks;
  app.add_option("--data-dir", dataDir, "Where settings and logs live");
  std::string contentDir;
  app.add_option("--content", contentDir, "Content folder to load");
  app.add_option("--screenshot", screenshot, "Draw --frames frames of the start scene, write this PNG and exit");
  std::string view;
  app.add_option("--view", view,
                 "Start in the battle map seen from one of its named views (overview, airfield-cha, aircraft-closeup, ...)");
  app.add_option("--frames", frames, "Frames to draw before the screenshot")->check(CLI::PositiveNumber);
  app.add_option("--size", size, "Window size WxH in pixels");
  app.add_option("--click", clicks,
                 "Inject a left click X,Y@FRAME (pixels from the top-left, FRAME from 1); repeatable, for tests");
  std::vector<std::string> keys, motions;
  app.add_option("--key", keys, "Inject a key press NAME@FRAME (released the next frame); repeatable, for tests");
  app.add_option("--mouse", motions, "Inject mouse motion DX,DY@FRAME (pixels, y up); repeatable, for tests");
  std::vector<std::string> touches;
  app.add_option("--touch", touches, "Inject a tap X,Y@FRAME (pixels from the top-left); repeatable, for tests");
  std::vector<std::string> resizes;
  app.add_option("--resize", resizes, "Resize the window to WxH pixels on a frame, WxH@FRAME; repeatable, for tests");
  std::string fly;
  app.add_option("--fly", fly,
                 "Fly an aircraft template (aircraft/kestrel, ...) over the battle map with the player's controls");
  bool battle = false;
  BattleArgs battleArgs;
  app.add_flag("--battle", battle, "Start a quick battle (the options below shape it)");
  addBattleOptions(app, battleArgs);
  app.add_option("--seed", battleArgs.seed, "Seed of the random generator")->check(CLI::NonNegativeNumber);
  bool hudDrill = false;
  app.add_flag("--hud-drill", hudDrill,
               "With --battle: an enemy ahead, locked by the player's radar, fires a radar missile at the player");
  if (std::optional<int> stop = parseCommandLine(app, argc, argv)) return *stop;

  ab::WindowedOptions options;
  // The default size takes the same path as a typed one, so width and height are set here in
  // either case.
  if (!parseSize(size, options.width, options.height)) {
    std::fprintf(stderr, "afterburn: --size wants WxH, for example 1280x720, not '%s'\n", size.c_str());
    return 2;
  }
  if (!parseEach(clicks, parseClick, options.clicks, "--click", "X,Y@FRAME, for example 120,100@30") ||
      !parseEach(keys, parseKey, options.keys, "--key", "NAME@FRAME, for example T@2") ||
      !parseEach(motions, parseMotion, options.motions, "--mouse", "DX,DY@FRAME, for example 200,0@10") ||
      !parseEach(touches, parseTouch, options.touches, "--touch", "X,Y@FRAME, for example 120,100@30") ||
      !parseEach(resizes, parseResize, options.resizes, "--resize", "WxH@FRAME, for example 320x200@30"))
    return 2;
  options.screenshotPath = screenshot;
  options.frames = frames;
  if (battle && battleArgs.seconds > 0) {
    // The battle's length decides when the screenshot is taken, unless --frames says otherwise.
    options.simulatedSeconds = battleArgs.seconds;
    // Counting the option tells a typed --frames 60 from the default of 60. With no typed value
    // the frame limit is put out of reach, so the simulated seconds end the run.
    if (app.count("--frames") == 0) options.frames = std::numeric_limits<int>::max();
  }

  // Bad content stops the game here, every problem printed, before any window opens.
  ab::ContentStartup contentStartup;
#ifdef AFTERBURN_HAS_GAME_CONTENT
  contentStartup.registerMore = registerGameContent;
  contentStartup.finish = finishGameContent;
#endif
  // Loaded before the display test, so bad content is reported with its own exit code even on a
  // machine without a display.
  std::shared_ptr<ab::Content> content = ab::loadContentOrReport(ab::findContentDir(contentDir), contentStartup);
  if (!content) return ab::kContentErrorExitCode;

  // Looks only at whether an X11 or Wayland variable is set. One that points to no working display
  // passes here and is left to the status of runWindowed below.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "afterburn: no display found; use afterburn-sim for headless runs\n");
    return 1;
  }

  ab::log::setStderrLevel(ab::log::Level::Warn);
  const std::string dataDirPath = ab::resolveDataDir(dataDir);
  // Takes the option as typed, like the data dir above, and not the resolved path.
  ab::log::openFile(ab::resolveLogDir(dataDir), "afterburn");
  options.screenshotDir = dataDirPath + "/screenshots";
  ab::Engine engine;
  engine.setService(content);
  // Has to come before the scenes are chosen, because startQuickBattle asks the engine for its
  // Store and fails without one.
  ab::installStore(engine, dataDirPath);
  // Declared after the engine so that it is destroyed first: the services are released while the
  // engine they were bound to still exists.
  std::shared_ptr<void> gameServices;
#ifdef AFTERBURN_HAS_GAME_CONTENT
  // Binding waits until servicesReady is called. The reference to gameServices stays valid because
  // runWindowed is called from this same function. The number is drawn afresh on each start,
  // unlike the sim, which passes the engine's seed.
  options.servicesReady = [&gameServices](ab::Engine& e) { gameServices = bindGameServices(e, std::random_device{}()); };
#endif
  std::string error;
  // Scene 0 is the hangar, where the mission's end comes back to; the start menu opens the game.
  showcase::registerShowcaseScene(engine);
  registerHangarScene(engine);
  // The hangar's battle buttons load scene 1; a content without a battle scene leaves them at the hangar.
  registerWindowBattleScene(engine, *content, nullptr);
  // When several are given, --battle wins over --fly, and --fly over --view. With none of them the
  // start menu opens.
  if (battle) {
    // Registers scene 1 again, this time with the seat from the options and the drill if asked
    // for.
    if (!startQuickBattle(engine, *content, battleArgs, &error, hudDrill)) {
      // The message built by startQuickBattle ends with its own newline, so the format adds none.
      std::fprintf(stderr, "afterburn: --battle: %s", error.c_str());
      return 2;
    }
  } else if (!fly.empty()) {
#ifdef AFTERBURN_HAS_CONTROL
    if (!chase::registerChaseScene(engine, *content, fly, &error)) {
      std::fprintf(stderr, "afterburn: --fly %s: %s\n", fly.c_str(), error.c_str());
      return 2;
    }
    // The scene is asked for only after its registration succeeded, as in the other branches that
    // can refuse their option.
    engine.loadScene(chase::kChaseSceneIndex);
#endif
  } else if (view.empty()) {
    // The hangar's join sequence loads scene 1 with what its buttons stored.
    if (!registerHangarBattle(engine, *content, &error))
      std::fprintf(stderr, "afterburn: the hangar has no battle to start: %s", error.c_str());
    // Runs even when the hangar battle could not be registered: that prints a message but does not
    // keep the menu from opening.
    engine.loadScene(kStartMenuSceneIndex);
  } else if (maplook::registerMapPreviewScene(engine, *content, view, &error)) {
    engine.loadScene(maplook::kMapPreviewSceneIndex);
  } else {
    // Reached when the preview scene refuses the view, for which error holds the reason. The exit
    // code is 2, as for other bad option values.
    std::fprintf(stderr, "afterburn: --view %s: %s", view.c_str(), error.c_str());
    return 2;
  }
  int status = ab::runWindowed(engine, options, &error);
  // Status 1 is taken to mean that no display could be opened and gets the same advice as the
  // early test. Whatever the status, it becomes the exit code.
  if (status == 1) std::fprintf(stderr, "afterburn: no display (%s); use afterburn-sim for headless runs\n", error.c_str());
  return status;
}
