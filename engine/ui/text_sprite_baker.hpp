#pragma once
// Draws text sprites into their region of the font atlas on the GPU, before the frame's interface
// draws from them. Private to the interface renderer; needs a current OpenGL 3.3 context.
//
// The letters are composed in a scratch texture as the screen would blend them over a clear
// background (colour times opacity, summed as the screen does), then copied into the atlas
// divided by their opacity: drawn with the screen's usual blending, a sprite then gives what its
// letters gave one by one, to rounding.
#include <imgui.h>

#include <cstdint>
#include <vector>

namespace ab {

class TextSpriteBaker {
 public:
  TextSpriteBaker() = default;
  ~TextSpriteBaker();
  TextSpriteBaker(const TextSpriteBaker&) = delete;
  TextSpriteBaker& operator=(const TextSpriteBaker&) = delete;

  // The atlas texture, its size, and where the sprites' region lies in it (texels).
  void setTarget(uint32_t atlasTexture, int atlasW, int atlasH, int regionX, int regionY, int regionW, int regionH);
  // Quads to compose into one sprite at (x, y) of the region, w × h texels: positions in px from the
  // sprite's top-left, y down, uvs and colours as for the screen.
  void queue(int x, int y, int w, int h, const std::vector<ImDrawVert>& quads);
  bool pending() const { return !jobs_.empty(); }
  // Draws every queued sprite and restores the GL state it found; false when they could not be.
  bool flush();
  // Sprites cannot be drawn with this context.
  bool failed() const { return failed_; }
  void release();

 private:
  bool ready();
  struct Job {
    int x, y, w, h;
  };
  uint32_t atlas_ = 0;
  int atlasW_ = 0, atlasH_ = 0, regionX_ = 0, regionY_ = 0, regionW_ = 0, regionH_ = 0;
  std::vector<Job> jobs_;
  std::vector<ImDrawVert> vertices_;  // four a quad, sprite-region px (y down)
  std::vector<ImDrawVert> copies_;    // one quad a job for the copy pass
  std::vector<uint32_t> indices_;
  bool failed_ = false;
  uint32_t composeProgram_ = 0, copyProgram_ = 0;
  int composeProj_ = -1, composeTex_ = -1, copyProj_ = -1, copyTex_ = -1, copyFlip_ = -1;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint32_t scratch_ = 0, scratchFbo_ = 0, atlasFbo_ = 0;
  uint32_t attached_ = 0;  // the atlas texture atlasFbo_ holds
  int scratchW_ = 0, scratchH_ = 0;
};

}  // namespace ab
