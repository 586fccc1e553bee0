// afterburn: the windowed game.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "apps/command_line.hpp"
#include "apps/afterburn/showcase_scene.hpp"
#include "engine/app/content_startup.hpp"
#include "engine/app/data_dir.hpp"
#include "engine/app/store_service.hpp"
#include "engine/app/windowed/windowed_app.hpp"
#include "engine/core/engine.hpp"
#include "engine/content/content.hpp"
#include "engine/core/log.hpp"
#include "game/fx/map_look_preview.hpp"
#ifdef AFTERBURN_HAS_GAME_CONTENT
#include "game/game_content.hpp"
#include "game/game_services.hpp"
#endif

namespace {

bool parseSize(const std::string& text, int& w, int& h) {
  int consumed = 0;
  return std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) == 2 && consumed == int(text.size()) && w > 0 &&
         h > 0;
}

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

}  // namespace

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
  if (std::optional<int> stop = parseCommandLine(app, argc, argv)) return *stop;

  ab::WindowedOptions options;
  if (!parseSize(size, options.width, options.height)) {
    std::fprintf(stderr, "afterburn: --size wants WxH, for example 1280x720, not '%s'\n", size.c_str());
    return 2;
  }
  for (const std::string& c : clicks) {
    ab::InjectedClick click;
    if (!parseClick(c, click)) {
      std::fprintf(stderr, "afterburn: --click wants X,Y@FRAME, for example 120,100@30, not '%s'\n", c.c_str());
      return 2;
    }
    options.clicks.push_back(click);
  }
  options.screenshotPath = screenshot;
  options.frames = frames;

  // Bad content stops the game here, every problem printed, before any window opens.
  ab::ContentStartup contentStartup;
#ifdef AFTERBURN_HAS_GAME_CONTENT
  contentStartup.registerMore = registerGameContent;
  contentStartup.finish = finishGameContent;
#endif
  std::shared_ptr<ab::Content> content = ab::loadContentOrReport(ab::findContentDir(contentDir), contentStartup);
  if (!content) return ab::kContentErrorExitCode;

  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "afterburn: no display found; use afterburn-sim for headless runs\n");
    return 1;
  }

  ab::log::setStderrLevel(ab::log::Level::Warn);
  const std::string dataDirPath = ab::resolveDataDir(dataDir);
  ab::log::openFile(dataDirPath);
  options.screenshotDir = dataDirPath + "/screenshots";
  ab::Engine engine;
  engine.setService(content);
  ab::installStore(engine, dataDirPath);
  std::shared_ptr<void> gameServices;
#ifdef AFTERBURN_HAS_GAME_CONTENT
  options.servicesReady = [&gameServices](ab::Engine& e) { gameServices = bindGameServices(e, std::random_device{}()); };
#endif
  std::string error;
  if (view.empty()) {
    showcase::registerShowcaseScene(engine);
    engine.loadScene(showcase::kShowcaseSceneIndex);
  } else if (maplook::registerMapPreviewScene(engine, *content, view, &error)) {
    engine.loadScene(maplook::kMapPreviewSceneIndex);
  } else {
    std::fprintf(stderr, "afterburn: --view %s: %s", view.c_str(), error.c_str());
    return 2;
  }
  int status = ab::runWindowed(engine, options, &error);
  if (status == 1) std::fprintf(stderr, "afterburn: no display (%s); use afterburn-sim for headless runs\n", error.c_str());
  return status;
}
