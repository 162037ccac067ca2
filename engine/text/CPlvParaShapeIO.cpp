// The stored forms of a paragraph shape: record 27 with ids through the file's id
// mapper, the self-contained record with the tab definition and heading after it, and
// the XML element "m:parashape" with its child "m:paramargin".
#include <iterator>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/text/CPlvBulletShape.h"
#include "engine/text/CPlvNumberingShape.h"
#include "engine/text/CPlvParaShape.h"
#include "engine/text/CPlvTabDef.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzXMLBlock.h"
#include "storage/KwzThrowMode.h"

namespace {

// In these tables a null name marks the end; the number cannot, since 0 is also a real value.
const tagENUMLIST kAlignTypes[] = {
    {0, L"Justify"}, {1, L"Left"}, {2, L"Right"}, {3, L"Center"}, {4, L"Distribute"}, {0, nullptr},
};
const tagENUMLIST kTextAlignments[] = {
    {0, L"Baseline"}, {1, L"Top"}, {2, L"Center"}, {3, L"Bottom"}, {0, nullptr},
};
const tagENUMLIST kBreakLatinWords[] = {
    {0, L"KeepWord"}, {1, L"Hyphenation"}, {2, L"BreakWord"}, {0, nullptr},
};
const tagENUMLIST kLineSpacingTypes[] = {
    {0, L"Percent"}, {1, L"Fixed"}, {2, L"BetweenLines"}, {0, nullptr},
};

// A length of the shape, taken and given through its accessors.
struct LengthMember {
    // Pointers to a getter and its setter let one table of lengths drive both saving and loading,
    // so the two directions cannot fall out of step.
    int32_t (CKwzParaShape::*get)() const;
    void (CKwzParaShape::*set)(int32_t);
};
constexpr LengthMember kLeftMargin{&CKwzParaShape::_GetLeftMargin, &CKwzParaShape::_SetLeftMargin};
constexpr LengthMember kRightMargin{&CKwzParaShape::_GetRightMargin, &CKwzParaShape::_SetRightMargin};
constexpr LengthMember kIndentation{&CKwzParaShape::_GetIndentation, &CKwzParaShape::_SetIndentation};
constexpr LengthMember kPrevSpacing{&CKwzParaShape::_GetPrevSpacing, &CKwzParaShape::_SetPrevSpacing};
constexpr LengthMember kNextSpacing{&CKwzParaShape::_GetNextSpacing, &CKwzParaShape::_SetNextSpacing};
constexpr LengthMember kLineSpacing{&CKwzParaShape::_GetLineSpacing, &CKwzParaShape::_SetLineSpacing};

// The lengths in the order both record forms store them.
constexpr LengthMember kRecordLengths[] = {kLeftMargin,  kRightMargin,  kIndentation,
                                           kPrevSpacing, kNextSpacing, kLineSpacing};

// The lengths of "m:paramargin" besides the line spacing, in their written order.
constexpr struct {
    // The attribute name inside m:paramargin, used unchanged by both the writer and the reader.
    const wchar_t* name;
    LengthMember member;
} kMarginLengths[] = {
    {L"m:indent", kIndentation}, {L"m:left", kLeftMargin},  {L"m:right", kRightMargin},
    {L"m:prev", kPrevSpacing},   {L"m:next", kNextSpacing},
};

// The unit code of absolute URC lengths in the XML form (points).
constexpr int kURCUnit = 0;
// The range of a "Percent" line spacing read from XML.
constexpr int32_t kMaxPercent = 500;

// The plain part of record 27: the bit word and the lengths.
struct RecordBlock {
    // The bit word packs several small settings of the shape, the heading type among them.
    uint32_t bits = 0;
    int32_t lengths[std::size(kRecordLengths)] = {};
};

RecordBlock RecordBlockOf(const CKwzParaShape& shape)
{
    RecordBlock plain{shape._GetBitWord()};
    int32_t* length = plain.lengths;
    // Follows kRecordLengths, as TakeRecordBlock does. Reordering or resizing that table changes
    // the stored record, and forms already saved would then be read into the wrong members.
    for (const LengthMember& member : kRecordLengths)
        *length++ = (shape.*member.get)();
    return plain;
}

// The old heading is given back under its own type before the word read replaces the
// type, so its reference never lands in the other table.
void TakeRecordBlock(CPlvParaShape& shape, const RecordBlock& plain)
{
    shape._ResetHeading();
    // Replaces all packed settings at once, after which _IsNumbering and _IsBullet answer for the
    // shape that was read. The callers rely on this when they set the new heading.
    shape._SetBitWord(plain.bits);
    const int32_t* length = plain.lengths;
    for (const LengthMember& member : kRecordLengths)
        (shape.*member.set)(*length++);
}

// The bit word and the lengths, in the block's direction.
void SerializeBlock(CKwzDataBlock& block, RecordBlock& plain)
{
    // Both branches handle the same seven 32-bit values in the same order: the bit word, then the
    // six lengths. Storing leaves the block's values as they were; loading overwrites them.
    if (block.IsStoring()) {
        block << plain.bits;
        for (int32_t length : plain.lengths)
            block << length;
        return;
    }
    block >> plain.bits;
    for (int32_t& length : plain.lengths)
        block >> length;
}

void Fail(uint32_t error)
{
    // The code must be set first, because KwzThrowLastError takes no argument and works from the
    // last error. Callers return straight after Fail, so they stop even if control comes back.
    _IntSetLastError(error);
    KwzThrowLastError();
}

}  // namespace

// The form that refers to shared definitions by id. Ids in memory and ids in the file differ, so
// the mapper converts each one on the way out and on the way in, and the file holds them in 16
// bits.
void CPlvParaShape::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        RecordBlock plain = RecordBlockOf(*this);
        // Stays 0 for a shape with neither numbering nor bullet. The field is written all the
        // same, which keeps the record's layout fixed.
        uint16_t heading = 0;
        if (_IsNumbering())
            heading = static_cast<uint16_t>(KwzToFileID(mapper, KWZ_IDMAP_NUMBERING, m_headingID));
        else if (_IsBullet())
            heading = static_cast<uint16_t>(KwzToFileID(mapper, KWZ_IDMAP_BULLET, m_headingID));
        block.BeginRecord(PLV_TAG_PARASHAPE);
        SerializeBlock(block, plain);
        block << static_cast<uint16_t>(KwzToFileID(mapper, KWZ_IDMAP_TABDEF, _GetTabDefID())) << heading;
        block.EndRecord();
        return;
    }
    // Without the expected record the shape is left exactly as it was, and the caller gets no sign
    // of it.
    if (block.ReadRecord(PLV_TAG_PARASHAPE) != PLV_TAG_PARASHAPE)
        return;
    RecordBlock plain;
    uint16_t tabDef = 0;
    uint16_t heading = 0;
    SerializeBlock(block, plain);
    block >> tabDef >> heading;
    block.EndRecord();
    // Must come before the heading id is set: it drops the old heading and brings in the type that
    // decides below whether the stored number is a numbering id or a bullet id.
    TakeRecordBlock(*this, plain);
    _SetTabDefID(KwzFromFileID(mapper, KWZ_IDMAP_TABDEF, tabDef));
    if (_IsNumbering())
        _SetNumberingID(KwzFromFileID(mapper, KWZ_IDMAP_NUMBERING, heading));
    else if (_IsBullet())
        _SetBulletID(KwzFromFileID(mapper, KWZ_IDMAP_BULLET, heading));
}

// The form that needs no id mapper: the tab definition and the heading are written out in full
// after the plain record. On loading they are read into local objects first and given to the shape
// at the end.
bool CPlvParaShape::_SerializeWithShapes(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        RecordBlock plain = RecordBlockOf(*this);
        block.BeginRecord(PLV_TAG_PARASHAPE);
        SerializeBlock(block, plain);
        block.EndRecord();
        if (!_GetTabDef()->_SerializeWithShapes(block))
            return false;
        // At most one heading follows the tab definition, numbering being tried first. The heading
        // type in the bit word tells the reader which one to expect.
        if (CPlvNumberingShape* numbering = _GetNumbering())
            return numbering->_SerializeWithShapes(block);
        if (CPlvBulletShape* bullet = _GetBullet())
            return bullet->_SerializeWithShapes(block);
        return true;
    }
    if (block.ReadRecord(PLV_TAG_PARASHAPE) != PLV_TAG_PARASHAPE)
        return false;
    RecordBlock plain;
    SerializeBlock(block, plain);
    block.EndRecord();
    // Temporary holders for what is read; the shape takes them over through its setters below.
    CPlvTabDef tabDef;
    CPlvNumberingShape numbering;
    CPlvBulletShape bullet;
    if (!tabDef._SerializeWithShapes(block))
        return false;
    // Taken from the word just read, because the shape itself still has its old type here. The
    // mask keeps the lowest width bits after the shift; a width of 2, say, would give 3.
    const uint32_t headingType = (plain.bits >> kHeadingType.shift) & ((1u << kHeadingType.width) - 1);
    // Reads numbering data only if the type calls for it, since the writer stored none otherwise.
    if (headingType == KWZ_HEADING_NUMBERING && !numbering._SerializeWithShapes(block))
        return false;
    if (headingType == KWZ_HEADING_BULLET && !bullet._SerializeWithShapes(block))
        return false;
    // Everything is read before the shape changes, so a broken form leaves it whole.
    TakeRecordBlock(*this, plain);
    // The setters come first in the && expressions below, so the heading is set even when the tab
    // definition could not be stored. The result is true only if both worked.
    bool stored = _SetTabDef(&tabDef);
    if (_IsNumbering())
        stored = _SetNumbering(numbering) && stored;
    else if (_IsBullet())
        stored = _SetBullet(bullet) && stored;
    return stored;
}

void CPlvParaShape::_SerializePLVX(CKwzXMLBlock& block, uint32_t id)
{
    // The id matters only for writing; the reader ignores it.
    if (block.IsStoring())
        _WritePLVX(block, id);
    else
        _ReadPLVX(block);
}

void CPlvParaShape::_WritePLVX(CKwzXMLBlock& block, uint32_t id)
{
    IKWZXMLElement* parent = block._GetParentElement();
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:parashape"));
    CKwzComPtr<IKWZXMLElement> margin(block.CreateElementNS(L"m:paramargin"));
    // Both elements must exist before anything is attached, so a failure here adds nothing to the
    // document.
    if (!element || !margin)
        return Fail(2);
    block.SetAttribute(element, L"m:id", id);
    block.SetAttribute(element, L"m:align", kAlignTypes, _GetAlignType());
    block.SetAttribute(element, L"m:vAlign", kTextAlignments, _GetTextAlignment());
    block.SetAttribute(element, L"m:latinAlign", kBreakLatinWords, _GetBreakLatinWord());
    // Written as true or false, so any nonzero setting reads back as 1.
    block.SetAttribute(element, L"m:nonlatinAlign", _GetBreakNonLatinWord() != 0);
    for (const auto& entry : kMarginLengths)
        block.SetAttributeURC(margin, entry.name, (this->*entry.member.get)(), kURCUnit);
    block.SetAttribute(margin, L"m:lineSpacingType", kLineSpacingTypes, _GetLineSpacingType());
    // A percentage is a plain number, while the other spacing types are lengths and go through the
    // unit conversion.
    if (_GetLineSpacingType() != KWZ_LINESPACING_PERCENT)
        block.SetAttributeURC(margin, L"m:lineSpacing", _GetLineSpacing(), kURCUnit);
    else
        block.SetAttribute(margin, L"m:lineSpacing", _GetLineSpacing());
    element->appendChild(margin);
    // Without a parent the finished element is attached to nothing and is dropped on return.
    if (parent)
        parent->appendChild(element);
}

void CPlvParaShape::_ReadPLVX(CKwzXMLBlock& block)
{
    // When reading, this is the m:parashape element itself, whereas the writer gets the element
    // that will contain it.
    IKWZXMLElement* element = block._GetParentElement();
    if (!element)
        return Fail(10);
    // Starts from the present setting, which is kept when the attribute cannot be read. The
    // attributes that follow work the same way.
    uint32_t value = _GetAlignType();
    if (block.GetAttribute(element, L"m:align", kAlignTypes, value))
        _SetAlignType(value);
    value = _GetTextAlignment();
    if (block.GetAttribute(element, L"m:vAlign", kTextAlignments, value))
        _SetTextAlignment(value);
    value = _GetBreakLatinWord();
    if (block.GetAttribute(element, L"m:latinAlign", kBreakLatinWords, value))
        _SetBreakLatinWord(value);
    bool nonLatin = false;
    if (block.GetAttribute(element, L"m:nonlatinAlign", nonLatin))
        _SetBreakNonLatinWord(nonLatin ? 1 : 0);
    // The XML form carries no heading, level or tab definition.
    _SetHeadingType(KWZ_HEADING_NONE);
    _SetLevel(0);
    // The level and tab definition are reset even if the margin element turns out to be missing.
    _SetTabDefID(0);

    CKwzComPtr<IKWZXMLElement> margin(CKwzXMLBlock::_FindChildElement(element, L"m:paramargin"));
    // With no m:paramargin the lengths and the line spacing stay as they were.
    if (!margin)
        return;
    int32_t length = 0;
    for (const auto& entry : kMarginLengths) {
        if (block.GetAttributeURC(margin, entry.name, length))
            (this->*entry.member.set)(length);
    }
    value = _GetLineSpacingType();
    if (block.GetAttribute(margin, L"m:lineSpacingType", kLineSpacingTypes, value))
        _SetLineSpacingType(value);
    // Asks the shape again, because the type may just have changed and it decides how the number
    // is read: as a length with a unit for Fixed, or as a plain number with the bounds 0 and 500
    // for Percent.
    if (_GetLineSpacingType() != KWZ_LINESPACING_PERCENT) {
        if (block.GetAttributeURC(margin, L"m:lineSpacing", length))
            _SetLineSpacing(length);
    } else if (block.GetAttribute(margin, L"m:lineSpacing", length, 0, kMaxPercent)) {
        _SetLineSpacing(length);
    }
}
