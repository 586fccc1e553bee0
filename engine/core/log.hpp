#pragma once
// Levelled log lines to stderr and to the program's own log file, each as
// "<seconds since the program started, 3 decimals> [<level>] <text>". Sinks get the text alone.
#include <functional>
#include <string>
#include <string_view>

namespace ab::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// Opens <dir>/<program>.log, keeping the previous one as <program>.log.1; its first line
// names the version, the date and the platform.
bool openFile(const std::string& dir, const std::string& program = "afterburn");
void closeFile();
void setStderrLevel(Level minimum);
void write(Level level, std::string_view line);
double secondsSinceStart();

// Extra receivers of every line (tests, the in-game console). Returns an id for removal.
using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);

inline void debug(std::string_view line) { write(Level::Debug, line); }
inline void info(std::string_view line) { write(Level::Info, line); }
inline void warn(std::string_view line) { write(Level::Warn, line); }
inline void error(std::string_view line) { write(Level::Error, line); }

}  // namespace ab::log
