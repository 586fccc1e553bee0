/*
 * Routes a pointer event to the one named UiEvent that matches its kind and passes the whole
 * PointerEvent on as the argument.
 */
#include "engine/ui/pointer_events.hpp"

namespace ab {

void PointerEvents::pointer(const PointerEvent& e) {
  // Stays null for a kind outside the enumeration, in which case nothing is invoked.
  const UiEvent* ev = nullptr;
  switch (e.kind) {
    case PointerEventKind::Down: ev = &onPointerDown; break;
    case PointerEventKind::Up: ev = &onPointerUp; break;
    case PointerEventKind::Click: ev = &onPointerClick; break;
    case PointerEventKind::Enter: ev = &onPointerEnter; break;
    case PointerEventKind::Exit: ev = &onPointerExit; break;
    case PointerEventKind::BeginDrag: ev = &onBeginDrag; break;
    case PointerEventKind::Drag: ev = &onDrag; break;
    case PointerEventKind::EndDrag: ev = &onEndDrag; break;
    case PointerEventKind::Drop: ev = &onDrop; break;
  }
  if (ev) ev->invoke(e);
}

}  // namespace ab
