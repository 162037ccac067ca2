// A multi-level numbering: nine level heads, a start number, an identity GUID and a
// sequence. Numbered paragraphs and outline-numbered topics refer to one by its id in
// the numbering table; it turns their level counters into heading text and, during a
// numbering pass, links every numbered item to its predecessor.
//
// Level indexes run from 0 to 8. A paragraph shape can carry levels up to 15; every
// operation here reads a level index above 8 as level 8, so no level ever reaches past
// the nine heads.
#pragma once

#include <cstdint>

#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/numbering/CPlvParaHeadingShape.h"
#include "engine/text/numbering/IKwzNumberingShape.h"
#include "engine/text/numbering/IPlvNumberedItem.h"
#include "foundation/KwzTypes.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class IKwzCharShape;

// Table type code.
inline constexpr int32_t PLV_NUMBERING_TBL_TYPE = 7;
inline constexpr uint32_t PLV_NUMBERING_LEVELS = 9;

// Parameter items after the nine levels.
inline constexpr uint32_t PLV_NSP_START = 16484;
inline constexpr uint32_t PLV_NSP_GUID = 16486;

class CPlvNumberingShape : public IKwzNumberingShape, public CKwzShapeRefCnt {
public:
    // Nine empty level heads, start number 0, sequence 0, the null GUID.
    CPlvNumberingShape() = default;
    CPlvNumberingShape(const CPlvNumberingShape& other) = default;
    ~CPlvNumberingShape() override = default;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // The level index used for level: level, or 8 for any level above 8.
    static uint32_t _ClampLevel(uint32_t level)
    {
        return level < PLV_NUMBERING_LEVELS ? level : PLV_NUMBERING_LEVELS - 1;
    }

    // The engine default: outline formats "#1." to "#1.#2.#3.#4.#5.#6.#7.#8.#9.".
    bool _Init(int);
    // Empties every level head (the table entry is being released).
    void _OnRelease();

    bool _FillParameterSet(IKwzParameterSet* set) const override;
    const CPlvParaHeadingShape2* _GetShape(uint32_t level) const override { return &m_heads[_ClampLevel(level)]; }
    CPlvParaHeadingShape2* _GetShape(uint32_t level) { return &m_heads[_ClampLevel(level)]; }
    const wchar_t* _GetStrFormat(uint32_t level) const override { return _GetShape(level)->_GetStrFormat(); }
    uint32_t _GetNumFormat(uint32_t level) const override { return _GetShape(level)->_GetNumFormat(); }
    uint32_t _GetStartNumber() const override { return m_nStartNumber; }
    void _SetStartNumber(uint32_t start) { m_nStartNumber = static_cast<uint16_t>(start); }
    const _GUID& _GetGUID() const { return m_guid; }
    void _SetGUID(const _GUID& guid) { m_guid = guid; }
    uint32_t _GetSequence() const { return m_nSequence; }
    void _SetSequence(uint32_t sequence) { m_nSequence = sequence; }
    // Takes the next value of the process-wide sequence counter.
    void _NewSequence();

    // The level heads (false at the first that fails), then start number, sequence and
    // GUID.
    bool _Assign(const CPlvNumberingShape& other);
    // Level heads equivalent, start numbers and GUIDs equal; the sequence is not
    // compared.
    bool _IsEquivalent(const CPlvNumberingShape& other) const;
    // The table's equality: equal sequences and equivalent.
    bool _IsEqual(const CPlvNumberingShape& other) const;
    bool operator==(const CPlvNumberingShape& other) const { return _IsEqual(other); }

    // Numbering pass. _InitSeqTbl starts a pass; each numbered item is then handed to
    // _NumberPara or _NumberNeuron with its level index, which give it its level link
    // and number (quietly, or invalidating its layout).
    void _InitSeqTbl();
    void _NumberPara(IPlvNumberedItem* paragraph, uint32_t level, bool quiet) { _NumberItem(paragraph, level, quiet); }
    void _NumberNeuron(IPlvNumberedItem* topic, uint32_t level, bool quiet) { _NumberItem(topic, level, quiet); }

    // The heading text of a numbered item of the level from its nine level counters;
    // false (text emptied) when memory runs out.
    bool _MakeHeadingText(uint32_t level, const uint16_t counters[PLV_NUMBERING_LEVELS], CKwzStringW& out) const;
    // The width of the heading text estimated without measuring, for the shape's
    // height; vertical 2 counts every character full width.
    int32_t _EstimateTextWidth(int32_t vertical, uint32_t level, const IKwzCharShape& shape) const;

    // The nine levels, the start number and the GUID.
    bool _GetParameterSet(CKwzParameterSet& set) const;
    bool _SetParameterSet(const CKwzParameterSet& set);

    // Record 25; reading ends with a new sequence. False when the record is wrong or
    // cut short (nothing is changed then).
    bool _Serialize(CKwzDataBlock& block);
    // The nine heads in their self-contained form, then a record 25 with the start
    // number and the GUID.
    bool _SerializeWithShapes(CKwzDataBlock& block);
    // Writing: an "m:number" element with the id under the block's parent element.
    // Reading: from the block's parent element, which is the "m:number".
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t id);

private:
    void _NumberItem(IPlvNumberedItem* item, uint32_t level, bool quiet);

    CPlvParaHeadingShape2 m_heads[PLV_NUMBERING_LEVELS];
    uint16_t m_nStartNumber = 0;
    uint32_t m_nSequence = 0;
    _GUID m_guid{};
    // The last item numbered at each level during the current pass; owns nothing.
    const IPlvNumberedItem* m_seqTbl[PLV_NUMBERING_LEVELS] = {};
};

using CPlvNumberingShapeID = CKwzShapeID<CPlvNumberingShape, uint16_t>;
