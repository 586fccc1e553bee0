// Entity first: the header's add<T>() helper needs the complete type.
#include "engine/core/entity.hpp"
#include "engine/core/template.hpp"

namespace ab {

// An empty path returns this node. Empty parts are skipped, so "a//b/" finds the same node as
// "a/b". The first of several children with the same name wins, and a missing part ends the walk
// with nullptr.
const TemplateNode* TemplateNode::findChild(std::string_view path) const {
  const TemplateNode* node = this;
  while (node && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const TemplateNode* next = nullptr;
    for (const TemplateNode& child : node->children)
      if (child.name == part) {
        next = &child;
        break;
      }
    node = next;
  }
  return node;
}

}  // namespace ab
