// afterburn: the windowed game.
#include <cstdio>
#include <cstdlib>

int main() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "afterburn: no display found; use afterburn-sim for headless runs\n");
    return 1;
  }
  std::fprintf(stderr, "afterburn: the window is not built yet; use afterburn-sim\n");
  return 1;
}
