#pragma once
// 8-bit RGBA images: screenshots out, test references in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ab {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel

  struct Pixel {
    uint8_t r, g, b, a;
  };
  Pixel at(int x, int y) const;  // y from the top
  void flipVertically();
};

bool savePng(const Image& image, const std::string& path);
std::optional<Image> loadPng(const std::string& path);

}  // namespace ab
