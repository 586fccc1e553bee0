#pragma once
// Reads the physics layer table (content/physics/layers.json) into layer names.
#include <string>

#include "engine/content/content_problem.hpp"
#include "engine/content/layer_names.hpp"

namespace ab {

// Accepts a list of names (index = position, "" or null for a free layer), {"layers": that list},
// a list of {"index"|"layer": n, "name": s}, or an object {name: index}. Problems name `file`.
bool readLayerTable(const std::string& text, const std::string& file, LayerNames& out, ContentProblems& problems);

}  // namespace ab
