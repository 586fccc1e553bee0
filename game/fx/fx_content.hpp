#pragma once
// Declares the authored fields of the sound and effect components.
namespace ab {
class ContentRegistry;
}

void registerFxContent(ab::ContentRegistry& r);
