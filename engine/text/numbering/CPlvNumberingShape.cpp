/*
 * Numbers multi-level items and turns their level counters into heading text. A pass starts with
 * _InitSeqTbl and then hands over the items in document order; _NumberItem keeps the last item of
 * each level in m_seqTbl and derives the next link and number from it. The heading text and its
 * estimated width both come from walking a level's format string, so the two walks must agree on
 * its codes. Equality for the shape table rests on the sequence as well as on the content.
 */
#include "engine/text/numbering/CPlvNumberingShape.h"

#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/numbering/NumberFormat.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzFormat.h"
#include "foundation/KwzPlatform.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The last sequence handed out. New sequences start above 0, the sequence of every
// numbering that never took one, so a numbering that takes one matches no entry that
// is already in memory.
uint32_t g_nLastSequence = 0;

bool IsLevelDigit(wchar_t ch)
{
    return ch >= L'1' && ch <= L'9';
}

}  // namespace

PRESULT CPlvNumberingShape::QueryInterface(const _GUID&, void** object)
{
    // A caller that ignores the result still finds null in its pointer.
    if (object)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvNumberingShape::_Init(int)
{
    CKwzStringW format;
    // The string is not reset between levels, so each head gets the format before it plus its own
    // code. The ninth has 27 characters, within PLV_HS_FORMAT_MAX.
    for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
        if (!(format += L'#') || !(format += static_cast<wchar_t>(L'1' + level)) || !(format += L'.') ||
            !m_heads[level]._SetStrFormat(format))
            return false;
    }
    return true;
}

void CPlvNumberingShape::_OnRelease()
{
    for (CPlvParaHeadingShape2& head : m_heads)
        head._OnRelease();
}

bool CPlvNumberingShape::_FillParameterSet(IKwzParameterSet* set) const
{
    CKwzParameterSet wrapper(set, true);
    return _GetParameterSet(wrapper);
}

void CPlvNumberingShape::_NewSequence()
{
    m_nSequence = ++g_nLastSequence;
}

bool CPlvNumberingShape::_Assign(const CPlvNumberingShape& other)
{
    // Copying the heads is the only step that can fail, so the other fields change only after all
    // nine succeed. m_seqTbl is left out because it belongs to a pass on this object.
    for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
        if (!m_heads[level]._Assign(other.m_heads[level]))
            return false;
    }
    m_nStartNumber = other.m_nStartNumber;
    m_nSequence = other.m_nSequence;
    m_guid = other.m_guid;
    return true;
}

bool CPlvNumberingShape::_IsEquivalent(const CPlvNumberingShape& other) const
{
    for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
        if (!m_heads[level]._IsEquivalent(other.m_heads[level]))
            return false;
    }
    return m_nStartNumber == other.m_nStartNumber && PlvIsEqualGUID(m_guid, other.m_guid);
}

bool CPlvNumberingShape::_IsEqual(const CPlvNumberingShape& other) const
{
    // Numberings with the same content but different sequences count as different, which keeps
    // separate lists apart in the table.
    return m_nSequence == other.m_nSequence && _IsEquivalent(other);
}

void CPlvNumberingShape::_InitSeqTbl()
{
    // Without this, the first items would continue the runs of an earlier pass, through pointers
    // to items that may no longer exist.
    for (const IPlvNumberedItem*& item : m_seqTbl)
        item = nullptr;
}

// Items at level indexes 0, 1, 1, 0, 1 with start number 1 get the numbers 1, 1, 2, 2, 1: the
// second item of level 0 clears the entry of level 1, so the last item starts a new run.
void CPlvNumberingShape::_NumberItem(IPlvNumberedItem* item, uint32_t level, bool quiet)
{
    if (!item)
        return;
    level = _ClampLevel(level);
    const uint32_t start = m_nStartNumber != 0 ? m_nStartNumber : 1;
    PLVLEVLINK link;
    uint32_t number = 1;
    // A run goes on: the item takes over the link of the item before it at this level and counts
    // one further.
    if (const IPlvNumberedItem* previous = m_seqTbl[level]) {
        link = previous->_GetLevLink();
        number = previous->_GetLevNumber() + 1;
    } else if (level == 0) {
        number = start;
    } else {
        // The first item of a run below the top links to the nearest level above that has an item,
        // trying level - 1 first and 0 last.
        for (uint32_t k = level; k-- > 0 && !link._HasLevPrev();)
            link.m_pItem = m_seqTbl[k];
        // Nothing stands above, so the start number travels in the link while the item's own
        // number stays 1.
        if (!link._HasLevPrev())
            link.m_nStart = start;
    }
    if (quiet)
        item->_SetLevInfo0(link, number);
    else
        item->_SetLevInfo(link, number);
    m_seqTbl[level] = item;
    // A new item ends the runs of all deeper levels, so their next items count from 1 again.
    for (uint32_t k = level + 1; k < PLV_NUMBERING_LEVELS; ++k)
        m_seqTbl[k] = nullptr;
}

// Codes in the format: "#1" to "#9" give that level's counter in that level's own number format,
// "#X" and "#x" the decimal path down to the item's level, and "#" before another character gives
// that character, so "##" yields one "#".
bool CPlvNumberingShape::_MakeHeadingText(uint32_t level, const uint16_t counters[PLV_NUMBERING_LEVELS],
                                          CKwzStringW& out) const
{
    using CommonMain::Misc::NumberFormat;
    level = _ClampLevel(level);
    out.Empty();
    const wchar_t* format = m_heads[level]._GetStrFormat();
    bool ok = true;
    // Any character below 32 ends the format, the terminator included, so no length is needed.
    for (size_t i = 0; ok && format[i] >= 32; ++i) {
        if (format[i] != L'#') {
            ok = out += format[i];
            continue;
        }
        const wchar_t next = format[i + 1];
        // A lone "#" at the end adds nothing; stopping here also keeps the index from passing the
        // terminator.
        if (next < 32)
            break;
        ++i;
        if (next == L'X' || next == L'x') {
            for (uint32_t k = 0; ok && k <= level; ++k) {
                wchar_t number[NumberFormat::kSingleSize];
                _IntWsprintf(number, NumberFormat::kSingleSize, L"%d", static_cast<int>(counters[k]));
                ok = out += number;
                // Counters 1, 2, 3 at level index 2 give "1.2.3." for "#X" and "1.2.3" for "#x".
                // At level 0 both keep the point, as in "1.".
                if (ok && !(next == L'x' && k == level && level != 0))
                    ok = out += L'.';
            }
        } else if (IsLevelDigit(next)) {
            const uint32_t source = static_cast<uint32_t>(next - L'1');
            wchar_t number[NumberFormat::kSingleSize];
            // A number that cannot be made is left out and the rest of the heading still built;
            // only a failed append ends the loop.
            if (NumberFormat::_MakeNumString(m_heads[source]._GetNumFormat(), counters[source], number,
                                             NumberFormat::kSingleSize, nullptr, false))
                ok = out += number;
        } else {
            ok = out += next;
        }
    }
    if (!ok)
        out.Empty();
    return ok;
}

// Follows the codes of _MakeHeadingText but counts each level number as one character, whatever
// its value. For "#X" at level index 2, height 1000, that is 6 halves, so 3000, or 3183 in bold.
int32_t CPlvNumberingShape::_EstimateTextWidth(int32_t vertical, uint32_t level, const IKwzCharShape& shape) const
{
    level = _ClampLevel(level);
    const int32_t height = static_cast<int32_t>(shape._GetHeight());
    const bool bold = shape._GetBold() != 0;
    // Half characters of a character of the text itself.
    auto charHalves = [&](wchar_t ch) {
        if (vertical == 2)
            return 2;
        return _IntGetCharClass(ch) == KWZ_CHARCLASS_LATIN ? 1 : 2;
    };
    const wchar_t* format = m_heads[level]._GetStrFormat();
    int32_t total = 0;
    for (size_t i = 0; format[i] >= 32; ++i) {
        wchar_t tested = format[i];
        int32_t halves = 0;
        if (format[i] != L'#') {
            halves = charHalves(format[i]);
        } else {
            const wchar_t next = format[i + 1];
            if (next < 32)
                break;
            ++i;
            if (next == L'X' || next == L'x') {
                const int32_t doubled = static_cast<int32_t>(level) * 2;
                // One half for each digit and each point; "#x" has one point less except at level
                // 0.
                halves = level == 0 ? 2 : (next == L'X' ? doubled + 2 : doubled + 1);
                if (vertical == 2)
                    halves *= 2;
            } else if (IsLevelDigit(next)) {
                const bool wide = vertical == 2 || m_heads[next - L'1']._GetNumFormat() > PLV_NUMFMT_LATIN_SMALL;
                halves = wide ? 2 : 1;
            } else {
                // The character after "#" is the one drawn, so the bold test below must see it; an
                // escaped space is not widened.
                tested = next;
                halves = charHalves(next);
            }
        }
        int32_t width = _IntMulDiv(height, halves, 2);
        if (bold && tested != L' ')
            width += _IntMulDiv(width, 61, 1000);
        total += width;
    }
    return total;
}

bool CPlvNumberingShape::_GetParameterSet(CKwzParameterSet& set) const
{
    if (set.IsEmpty())
        return false;
    for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
        if (!m_heads[level]._GetParameterSet(set, level))
            return false;
    }
    // The sequence is not passed on, since it only has meaning within this process.
    return set.SetUInt(PLV_NSP_START, KWZ_PARAM_UINT16, m_nStartNumber) && set.SetGUID(PLV_NSP_GUID, m_guid);
}

bool CPlvNumberingShape::_SetParameterSet(const CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    for (uint32_t level = 0; level < PLV_NUMBERING_LEVELS; ++level) {
        if (!m_heads[level]._SetParameterSet(set, level))
            return false;
    }
    // Items missing from the set leave the current values as they are.
    if (set.ItemExist(PLV_NSP_START))
        _SetStartNumber(set.GetUInt(PLV_NSP_START));
    if (set.ItemExist(PLV_NSP_GUID))
        m_guid = set.GetGUID(PLV_NSP_GUID);
    return true;
}

CKwzShapeTbl<CPlvNumberingShape>* GetPlvNumberingShapeTbl()
{
    // The character shapes that the level heads refer to must outlive this table, so
    // their table is made first (statics end in reverse order).
    GetPlvCharShapeTbl();
    static CKwzShapeTbl<CPlvNumberingShape> table(PLV_NUMBERING_TBL_TYPE, 0xFFFE);
    return &table;
}

// The pointer only selects the overload by its type and is not read.
CKwzShapeTbl<CPlvNumberingShape>* KwzShapeTblOf(const CPlvNumberingShape*)
{
    return GetPlvNumberingShapeTbl();
}
