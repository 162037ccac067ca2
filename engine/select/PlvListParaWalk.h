// The entry through which the map model walks the paragraphs of a text list in reading
// order: the lists of a control standing in the text (a text box, a shape object's
// caption) come where the control stands, before the text after it. The selection layer
// installs its text scan here when the engine starts; until then no list is walked, and
// a caller falls back on the list's own paragraphs.
#pragma once

#include <functional>

#include "foundation/KwzSlot.h"

class CKwzPara;
class CPlvList;

// Called with each paragraph walked and the list that holds it.
using PLVLISTPARAVISIT = std::function<void(CPlvList* list, CKwzPara* para)>;
// (list, visit): false when the list could not be walked, nothing visited.
using PLVLISTPARAWALKER = bool (*)(CPlvList* list, const PLVLISTPARAVISIT& visit);

struct PlvListParaWalker : KwzSlot<PLVLISTPARAWALKER, PlvListParaWalker> {};

// Walks the list's paragraphs; false without a list or a walker, or when the list could
// not be walked.
inline bool PlvWalkListParas(CPlvList* list, const PLVLISTPARAVISIT& visit)
{
    PLVLISTPARAWALKER walker = PlvListParaWalker::Get();
    return list != nullptr && walker != nullptr && walker(list, visit);
}
