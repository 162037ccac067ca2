// The engine's own controller and range behind a command context, for the commands and
// their UI-state callbacks: they use members the controller interface does not offer.
#pragma once

#include <cstdint>

class CPlvMarker;
class CPlvRange;
class IPlvMarkerCore;
struct tagAxonCtx;

// Text caret commands of the range the commands use: one place on, the end of the caret's
// paragraph, and leaving the text being edited for the topic or item that holds it.
inline constexpr uint32_t PLVCARET_NEXT_PLACE = 33665;
inline constexpr uint32_t PLVCARET_PARA_END = 33679;
inline constexpr uint32_t PLVCARET_LEAVE_TEXT = 33696;

// The controller as the engine's editing controller; null for none or another kind.
CPlvMarker* PlvGetController(IPlvMarkerCore* marker);
CPlvMarker* PlvGetAxonController(const tagAxonCtx* ctx);
// The range of the context's controller; null without one.
CPlvRange* PlvGetAxonRange(const tagAxonCtx* ctx);
// The low four bits of the range's selection mode (PLV_SELKIND_*).
uint32_t PlvGetSelKind(const CPlvRange* range);
