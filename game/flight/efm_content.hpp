#pragma once
// Declares the authored fields of the simple flight model, the scripted target and the
// control-surface animator.
namespace ab {
class ContentRegistry;
}

void registerEfmContent(ab::ContentRegistry& r);
