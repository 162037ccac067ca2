// The page geometry of a text list: the paper rectangle and page layout of a page, the
// vertical offset that aligns a sub list's text in its page, and the estimate of how
// many pages a paginated list will take (used for scrolling before it is fully laid
// out).
#pragma once

#include <cstdint>

#include "engine/text/PLVPGLO.h"
#include "foundation/CKwzRect.h"

class CPlvList;
class CPlvSubList;

// The paper of a page placed with its content at (x, y): the content grown by the
// margins. The flag is the caller's paper mode, kept for the list kinds that tell
// papers apart. False (rect still filled) when the kind does not know the page, false
// without rect.
bool PlvGetPaperRect(CPlvList& list, int32_t page, int64_t x, int64_t y, CKwzRect* rect, int flag);

// The content size and margins of a page and the paper size they add up to; false when
// the kind does not know the page, false without pglo.
bool PlvGetPageLayout(CPlvList& list, int32_t page, PLVPGLO* pglo);

// The vertical offset of a sub list's text whose laid-out content takes contentExtent
// on page n: the free height for bottom alignment, half of it (rounded down) for
// centred text, 0 for top alignment, when nothing is free, and for a topic's text box
// asked without a page (n -1).
int32_t PlvGetVertAlignOffset(CPlvSubList& list, int32_t n, int64_t contentExtent);

// The estimate never goes past this while the pages are not all laid out.
inline constexpr uint32_t PLVLIST_MAX_PAGE_ESTIMATE = 10000;

// The number of the paragraph after the last one that descriptor index shows; the list
// kind answers it from its own descriptors (PlvGetReachedParaNum).
using PLVREACHEDPARANUM = uint32_t (*)(CPlvList& list, uint32_t index);

// How many pages a paginated list takes: the descriptor count once pagination is
// complete, else an extrapolation from the pages laid out so far (paginating the first
// few when fewer exist) in proportion to the paragraphs they reached. invalid (may be
// null) receives whether pagination is still incomplete. Between 1 and 10000 while it
// is.
uint32_t PlvEstimatePageCount(CPlvList& list, bool* invalid, PLVREACHEDPARANUM reached);
