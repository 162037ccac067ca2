#include "engine/format/PlvPlainText.h"

#include "engine/text/list/CPlvListPos.h"

bool _IsPlainTextRun(const CPlvListPos& pos, uint32_t count, bool sameShape)
{
    const CKwzPara* para = pos._GetPara();
    const uint32_t first = pos._GetPos();
    if (para == nullptr || uint64_t{first} + count > para->_GetCharCount())
        return false;
    const uint32_t shape = count > 0 ? para->_GetCharShapeID(first) : 0;
    for (uint32_t i = first; i < first + count; ++i) {
        if (para->_GetChar(i) < 32)
            return false;
        if (sameShape && para->_GetCharShapeID(i) != shape)
            return false;
    }
    return true;
}

bool PlvIsPlainText(const wchar_t* text, uint32_t count)
{
    if (count > PLV_PLAINTEXT_MAX || (count > 0 && text == nullptr))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (static_cast<uint32_t>(text[i]) < 32)
            return false;
    return true;
}
