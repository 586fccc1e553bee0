/*
 * Checks a file's kind and size before opening it, then reads it in blocks while counting the
 * bytes again.
 */
#include "engine/content/content_file.hpp"

#include <filesystem>
#include <fstream>

namespace ab {

std::string readContentFile(const std::string& path, std::string& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return "cannot be read (no such file)";
  if (!fs::is_regular_file(st)) return "cannot be read (not a regular file)";
  const auto tooLarge = [] { return "larger than " + std::to_string(kMaxContentFileBytes >> 20) + " MB"; };
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return "cannot be read";
  if (size > kMaxContentFileBytes) return tooLarge();
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be read";
  // The size may change between the look and the read: never read past the limit.
  std::string text;
  char buffer[1 << 16];
  // The last block is usually short, which makes read() fail although bytes arrived; gcount()
  // keeps them. A file of 100000 bytes comes as 65536 and then 34464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, size_t(in.gcount()));
    if (text.size() > kMaxContentFileBytes) return tooLarge();
  }
  if (in.bad()) return "cannot be read";
  // The caller's string is touched only on success.
  out = std::move(text);
  return "";
}

}  // namespace ab
