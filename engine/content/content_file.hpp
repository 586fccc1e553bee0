#pragma once
// Reading one authored file: content, scenarios, the language table's source.
#include <cstdint>
#include <string>

namespace ab {

// Far above any authored file, far below what would exhaust memory.
inline constexpr uintmax_t kMaxContentFileBytes = uintmax_t(64) << 20;

// Reads the regular file at `path` (a symlink to one is fine) into `out`. Anything else (a FIFO
// would block, a device never end, a directory) and files over kMaxContentFileBytes are refused
// without being read. Returns "" or the problem, to be reported under the path as given.
std::string readContentFile(const std::string& path, std::string& out);

}  // namespace ab
