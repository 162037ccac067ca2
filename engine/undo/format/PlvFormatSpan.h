// The paragraphs a format undo item saved: counted from the start paragraph along the
// list, never around it again.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <vector>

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
// Counts the paragraphs from the position's paragraph to last inclusive and keeps one
// save of each, made by saveOne(save, paragraph); answers the count, or 0 when last
// does not follow, memory runs out or a save fails.
template <class Save, class SaveOne>
int32_t PlvSaveSpanParas(const CPlvListPos& from, const CKwzPara* last, std::vector<Save>& saves, SaveOne saveOne)
{
    const int32_t count = PlvCountSpanParas(from, last);
    if (count == 0)
        return 0;
    try {
        saves.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const bool saved = PlvWalkSpanParas(
        from, count, [&](CKwzPara* para, int32_t i) { return saveOne(saves[static_cast<std::size_t>(i)], para); },
        nullptr);
    return saved ? count : 0;
}
