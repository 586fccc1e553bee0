#pragma once
// The one engine place that gathers every engine module's authored fields.
namespace ab {

class ContentRegistry;

// Registers the fields of every engine module that is built (and the scenario probe). The game
// calls its own registration function after this one.
void registerEngineContent(ContentRegistry& r);

}  // namespace ab
