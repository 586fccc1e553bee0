#pragma once
namespace ab {
class ContentRegistry;
}

// The input layer, the cameras and the key map asset.
void registerControlContent(ab::ContentRegistry& r);
