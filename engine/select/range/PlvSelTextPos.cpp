/*
 * Turns a live list position into plain numbers in an archive and back into a position, the way
 * back being a search from the root nerve.
 */
#include "engine/select/range/PlvSelTextPos.h"

#include <cstdint>

#include "engine/select/position/PlvPositionMoves.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"
#include "storage/archive/CKwzArchive.h"

namespace {
constexpr int64_t kListIdentifierBytes = 16;
}  // namespace

void PlvWriteSelTextPos(CKwzArchive& archive, const CPlvListPos& pos)
{
    tagPLVTEXTPOS place;
    // Both updates precede _ToTextPos, which takes the numbers; a position without a list skips
    // them and still writes a full record.
    if (CPlvList* list = pos._GetList()) {
        list->_UpdateLink();
        list->_UpdateParaInfo();
    }
    pos._ToTextPos(place);
    archive << place.m_listID << place.m_paraNum << place.m_index << place.m_flags << static_cast<signed char>(0);
}

bool PlvReadSelTextPos(CKwzArchive& archive, CPlvRootNerve* root, CPlvListPos& pos)
{
    tagPLVTEXTPOS place;
    signed char extension = 0;
    archive >> place.m_listID >> place.m_paraNum >> place.m_index >> place.m_flags >> extension;
    uint8_t skipped[kListIdentifierBytes];
    // These bytes must be consumed, or the next read from the archive would begin inside them.
    if (extension != 0 && archive._Read(skipped, sizeof(skipped)) != kListIdentifierBytes)
        return false;
    return root != nullptr && PlvListPosFromTextPos(pos, root, place, PLVTEXTPOS_EXACT);
}
