#include "engine/core/log.hpp"

#include <cstdio>
#include <filesystem>
#include <map>

namespace ab::log {
namespace {

struct State {
  std::FILE* file = nullptr;
  Level stderrLevel = Level::Info;
  std::map<int, Sink> sinks;
  int nextSink = 1;
};

State& state() {
  static State s;
  return s;
}

const char* levelName(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}

}  // namespace

bool openFile(const std::string& dataDir) {
  namespace fs = std::filesystem;
  closeFile();
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  fs::path path = fs::path(dataDir) / "afterburn.log";
  if (fs::exists(path, ec)) fs::rename(path, fs::path(dataDir) / "afterburn.log.1", ec);
  state().file = std::fopen(path.c_str(), "w");
  return state().file != nullptr;
}

void closeFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

void setStderrLevel(Level minimum) { state().stderrLevel = minimum; }

void write(Level level, std::string_view line) {
  State& s = state();
  if (level >= s.stderrLevel) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(line.size()), line.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", levelName(level), int(line.size()), line.data());
    std::fflush(s.file);
  }
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

int addSink(Sink sink) {
  int id = state().nextSink++;
  state().sinks.emplace(id, std::move(sink));
  return id;
}

void removeSink(int id) { state().sinks.erase(id); }

}  // namespace ab::log
