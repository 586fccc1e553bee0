#pragma once
// Declares the authored fields of the head-up display's components and its layout asset.
namespace ab {
class ContentRegistry;
}

void registerHudContent(ab::ContentRegistry& r);
