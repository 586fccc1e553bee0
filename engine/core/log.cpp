/*
 * Writes levelled, time-stamped lines to stderr and an optional log file, and passes the bare text
 * to registered sinks. Everything shares one State, created on first use and read through state().
 * Opening a file closes the current one, keeps one earlier log and writes a header; write() then
 * sends each line to the three outputs in turn. Only stderr is filtered by level.
 */
#include "engine/core/log.hpp"

#include <sys/utsname.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

namespace ab::log {
namespace {

using Clock = std::chrono::steady_clock;

struct State {
  Clock::time_point start = Clock::now();
  std::FILE* file = nullptr;
  Level stderrLevel = Level::Info;
  std::map<int, Sink> sinks;
  int nextSink = 1;
};

State& state() {
  static State s;
  return s;
}

// Built during static initialisation, so the clock starts with the program rather than with
// its first line.
[[maybe_unused]] const State& kStartClock = state();

const char* levelName(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}

double elapsed() { return std::chrono::duration<double>(Clock::now() - state().start).count(); }

void emit(std::FILE* to, double t, Level level, std::string_view line) {
  // A string_view need not end in a null byte, so its length is passed through %.*s.
  std::fprintf(to, "%.3f [%s] %.*s\n", t, levelName(level), int(line.size()), line.data());
}

// First line of every log file: which build wrote it, when and where.
void writeHeader(std::FILE* to) {
  char date[32] = "?";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
  std::string platform = "unknown platform";
  utsname u{};
  if (uname(&u) == 0) platform = std::string(u.sysname) + " " + u.release + " " + u.machine;
  const std::string line = std::string("afterburn ") + AFTERBURN_VERSION + ", " + date + ", " + platform;
  emit(to, elapsed(), Level::Info, line);
}

}  // namespace

bool openFile(const std::string& dir, const std::string& program) {
  namespace fs = std::filesystem;
  // Closing first keeps a second open from leaking the handle and finishes the old file before it
  // is renamed.
  closeFile();
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::path path = fs::path(dir) / (program + ".log");
  // Directory and rename errors land in ec and are not checked; only a failed fopen makes the call
  // return false.
  if (fs::exists(path, ec)) fs::rename(path, fs::path(dir) / (program + ".log.1"), ec);
  state().file = std::fopen(path.c_str(), "w");
  if (!state().file) return false;
  writeHeader(state().file);
  std::fflush(state().file);
  return true;
}

void closeFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

double secondsSinceStart() { return elapsed(); }

void setStderrLevel(Level minimum) { state().stderrLevel = minimum; }

void write(Level level, std::string_view line) {
  State& s = state();
  // Taken once so that stderr and the file show the same time for a line.
  const double t = elapsed();
  if (level >= s.stderrLevel) emit(stderr, t, level, line);
  if (s.file) {
    emit(s.file, t, level, line);
    // Flushed per line so that lines already written survive a crash of the program.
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
