#pragma once
// A level-of-detail switch keeps one of two entities shown and the other hidden. Reading both every
// frame costs two cold entities; this remembers that they were left as wanted, so a frame that wants
// the same can skip them while no entity's own active flag changed anywhere in the scene.
#include <cstdint>

#include "engine/core/object.hpp"

namespace ab {

class ShownPairMemo {
 public:
  // True when the pair `near`/`far` was left as wanted for `wantFar` and nothing could have moved it.
  // `activeFlagChanges` is the scene's count (Scene::activeFlagChanges).
  bool holds(uint64_t activeFlagChanges, bool wantFar, ObjectId near, ObjectId far) const {
    return valid_ && wantFar_ == wantFar && changes_ == activeFlagChanges && near_ == near && far_ == far;
  }
  // After the switch: `asWanted` says both entities now show as `wantFar` asks.
  void remember(uint64_t activeFlagChanges, bool wantFar, bool asWanted, ObjectId near, ObjectId far) {
    valid_ = asWanted;
    wantFar_ = wantFar;
    changes_ = activeFlagChanges;
    near_ = near;
    far_ = far;
  }
  void forget() { valid_ = false; }

 private:
  bool valid_ = false;
  bool wantFar_ = false;
  uint64_t changes_ = 0;
  ObjectId near_, far_;
};

}  // namespace ab
