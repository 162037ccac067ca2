// Drives a paragraph through a byte-chosen sequence of edits (text and control groups
// inserted and deleted, shapes and tags set and cleared, copies, layout kept or
// invalidated) and checks after each step that cells, runs, tags and references
// stay consistent.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "tests/engine/text/support/KwzParaDoubles.h"

namespace {

// Called after every edit, so a failure points at the step that caused it. It is not a pure
// reader: it flushes the character shape buffer and recomputes the control mask of the paragraph
// it checks.
void CheckPara(TestPara& para)
{
    const uint32_t count = para._GetCharCount();
    FuzzCheck(count > 0 && para._GetChar(count - 1) == KWZ_CH_PARAEND);
    uint32_t pos = 0;
    // The walk must land exactly on the cell count; a control group cut short would carry it past
    // the end and fail the check below.
    while (pos < count)
        pos = para._GetNextPos(pos);
    FuzzCheck(pos == count);

    para._FlushCharShapeBuf();
    FuzzCheck(para._GetCharShapeCount() >= 1 && para._GetCharShapeBuf(0)->_GetStart() == 0);
    // Neighbouring runs must differ in shape ID as well as rise in start: runs at 0 and 5 that
    // share an ID fail, because they should be one run.
    for (uint32_t k = 1; k < para._GetCharShapeCount(); ++k) {
        const CKwzCharShapeBuf* prev = para._GetCharShapeBuf(k - 1);
        const CKwzCharShapeBuf* run = para._GetCharShapeBuf(k);
        FuzzCheck(prev->_GetStart() < run->_GetStart() && run->_GetStart() < count && prev->_GetID() != run->_GetID());
    }
    for (uint32_t k = 0; k < para._GetRangeTagCount(); ++k) {
        const CKwzRangeTagBuf* tag = para._GetRangeTagBuf(k);
        // Tags are half-open and never empty, sorted by type and then by position. Two of one type
        // may touch, as [2,5) and [5,8), but not overlap; different types may.
        FuzzCheck(tag->_GetStart() < tag->_GetEnd() && tag->_GetEnd() <= count);
        if (k > 0) {
            const CKwzRangeTagBuf* prev = para._GetRangeTagBuf(k - 1);
            FuzzCheck(prev->_GetType() < tag->_GetType() ||
                      (prev->_GetType() == tag->_GetType() && prev->_GetEnd() <= tag->_GetStart()));
        }
    }
    // The kept mask has to be read before the update, or the fresh mask would be compared with
    // itself. Bit 0 is left out of the comparison.
    const uint32_t mask = para._CtrlExistMask(0xFFFFFFFE);
    para._UpdateCtrlMask();
    FuzzCheck(mask == para._CtrlExistMask(0xFFFFFFFE));
    FuzzCheck(para._GetLineCount() >= 1 && para._GetLineSegCount() <= 0xFFFF);
}

// A complete layout of one segment per ten cells.
void LayOut(TestPara& para)
{
    // 25 cells give 3 segments, starting at 0, 10 and 20.
    const uint32_t lines = para._GetCharCount() / 10 + 1;
    if (!para._SetLineSegCount(lines))
        return;
    for (uint32_t k = 0; k < lines; ++k) {
        CKwzLineSegBuf* seg = para._GetLineSegBuf(k);
        seg->_SetTextPos(k * 10);
        seg->_SetLineBegin(true);
        seg->_SetLineEnd(true);
    }
    para._SetLineCount(lines);
    para._SetInvalidPos(KWZ_LAYOUT_COMPLETE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared outside the block so that it outlives both paragraphs and its counts are read after
    // their destruction.
    CountingCharShapeTbl table;
    {
        TestPara para(table);
        TestPara other(table);
        if (!para._Build(Cells(L"hello world")) || !other._Build(Cells(L"abc") + CtrlCells(KWZ_CH_TAB)))
            return 0;
        // Each step takes four bytes: operation, two positions and a parameter. One to three bytes
        // left over are ignored.
        for (size_t i = 0; i + 4 <= size; i += 4) {
            const uint8_t op = data[i];
            const uint32_t count = para._GetCharCount();
            // Text goes before the paragraph end; ranges may take it in.
            const uint32_t at = data[i + 1] % count;
            const uint32_t a = data[i + 1] % (count + 1);
            const uint32_t b = data[i + 2] % (count + 1);
            const uint32_t lo = a < b ? a : b;
            const uint32_t hi = a < b ? b : a;
            const uint8_t c = data[i + 3];
            const bool keep = (op & 0x80) != 0;
            // The keep bit takes part in the remainder too: 0x84 is 132, which selects case 0 with
            // keep set.
            switch (op % 12) {
                case 0: para._InsertText(at, c % 5, L"typed", keep); break;
                case 1: {
                    static const uint32_t codes[] = {KWZ_CH_TAB, KWZ_CH_FIELDEND, KWZ_CH_SHAPEOBJ, KWZ_CH_LINEBREAK,
                                                     KWZ_CH_NBSPACE};
                    // A line break or non-breaking space is one cell; the other codes need the
                    // whole group from CtrlCells.
                    const std::vector<uint32_t> group =
                        codes[c % 5] == KWZ_CH_LINEBREAK || codes[c % 5] == KWZ_CH_NBSPACE
                            ? std::vector<uint32_t>{codes[c % 5]}
                            : CtrlCells(codes[c % 5], c);
                    para._InsertText(at, static_cast<int64_t>(group.size()), group.data(), keep);
                    break;
                }
                // With 6 cells, at 3 and c 11, the 12 cells asked for are cut to 2. The start may
                // fall inside a control group.
                case 2:
                    // The paragraph end stays.
                    if (at < count - 1)
                        para._DeleteBuf(at, std::min<uint32_t>(c % 12 + 1, count - 1 - at), keep);
                    break;
                case 3:
                    // The reference is taken beforehand and the call passes false; case 4 takes
                    // none and passes true. Both must balance in the final count.
                    table._Inc(c % 4);
                    para._SetCharShapeID(lo, hi, c % 4, false, !keep);
                    break;
                case 4: para._SetCharShapeID(lo, hi, c % 4, true, !keep); break;
                case 5:
                    para._SetRangeTag(lo, hi, CKwzRangeTagBuf::_MakeTag(c % 3 == 2 ? 0x81 : c % 3 + 1, c % 4));
                    break;
                case 6: para._ClearRangeTag(lo, hi, c % 4); break;
                case 7: para._SetCharStyle(lo, hi - lo, c % 3, (c & 0x40) ? -1 : c % 4, !keep); break;
                case 8:
                    // The length must fit between the destination and the paragraph end: with 12
                    // cells and destination 5, at most 6. Source and destination may overlap.
                    if (hi - lo <= count - 1 - (c % count))
                        para._CopyText(nullptr, c % count, &para, lo, hi - lo, op & 0x5E);
                    break;
                case 9:
                    // The destination is chosen so that the length ends just before the paragraph
                    // end: 3 cells into 12 go to 8.
                    if (hi - lo <= other._GetCharCount() && hi - lo < count)
                        para._CopyText(nullptr, count - 1 - (hi - lo), &other, 0, hi - lo, KWZ_COPYTEXT_MOVE);
                    break;
                case 10: LayOut(para); break;
                default:
                    para._Invalidate(a);
                    para._RemoveRangeTag(c % 4);
                    break;
            }
            CheckPara(para);
        }
    }
    for (const auto& [id, refs] : table.refs)
        FuzzCheck(refs == 0);
    FuzzCheck(table.overReleased == 0);
    return 0;
}
