// The paragraphs a format undo item saved: counted from the start paragraph along the
// list, never around it again.
#pragma once

#include <cstdint>
#include <functional>

class CKwzPara;
class CPlvListPos;

// The number of paragraphs from the position's paragraph to last inclusive; 0 when last
// does not follow in the list.
int32_t PlvCountSpanParas(const CPlvListPos& from, const CKwzPara* last);
// Walks count paragraphs from the position's paragraph, each handed to visit with its
// index; false when the list ends first (the walk comes round to the list's first
// paragraph again) or visit answers false. last receives the last paragraph walked.
bool PlvWalkSpanParas(const CPlvListPos& from, int32_t count, const std::function<bool(CKwzPara*, int32_t)>& visit,
                      CKwzPara** last);
