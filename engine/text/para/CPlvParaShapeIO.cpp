// The stored forms of a paragraph shape: record 27 with ids through the file's id
// mapper, the self-contained record with the tab definition and heading after it, and
// the XML element "m:parashape" with its children "m:paramargin" and "m:paraoption".
//
// "m:paraoption" keeps what the other two cannot: heading type, level, heading and tab
// definition (ids through the file's id mapper), the automatic-space bits, and, under
// the name of the attribute whose text cannot carry it, any enumerated value without a
// name and any length whose text does not read back as the stored value. Readers that
// know only "m:paramargin" skip it; an element without it reads as it always did.
#include <iterator>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvParaShape.h"
#include "engine/text/para/CPlvTabDef.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

const tagENUMLIST kAlignTypes[] = {
    {0, L"Justify"}, {1, L"Left"}, {2, L"Right"}, {3, L"Center"}, {4, L"Distribute"}, {0, nullptr},
};
const tagENUMLIST kTextAlignments[] = {
    {0, L"Baseline"}, {1, L"Top"}, {2, L"Center"}, {3, L"Bottom"}, {0, nullptr},
};
const tagENUMLIST kBreakLatinWords[] = {
    {0, L"KeepWord"},
    {1, L"Hyphenation"},
    {2, L"BreakWord"},
    {0, nullptr},
};
const tagENUMLIST kLineSpacingTypes[] = {
    {0, L"Percent"},
    {1, L"Fixed"},
    {2, L"BetweenLines"},
    {0, nullptr},
};

// A length of the shape, taken and given through its accessors.
struct LengthMember {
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
constexpr LengthMember kRecordLengths[] = {kLeftMargin,  kRightMargin, kIndentation,
                                           kPrevSpacing, kNextSpacing, kLineSpacing};

// The lengths of "m:paramargin" besides the line spacing, in their written order.
constexpr struct {
    const wchar_t* name;
    LengthMember member;
} kMarginLengths[] = {
    {L"m:indent", kIndentation}, {L"m:left", kLeftMargin},  {L"m:right", kRightMargin},
    {L"m:prev", kPrevSpacing},   {L"m:next", kNextSpacing},
};

// The enumerated attributes of "m:parashape", in their written order.
constexpr struct {
    const wchar_t* name;
    const tagENUMLIST* table;
    uint32_t (CKwzParaShape::*get)() const;
    void (CKwzParaShape::*set)(uint32_t);
} kShapeEnums[] = {
    {L"m:align", kAlignTypes, &CKwzParaShape::_GetAlignType, &CKwzParaShape::_SetAlignType},
    {L"m:vAlign", kTextAlignments, &CKwzParaShape::_GetTextAlignment, &CKwzParaShape::_SetTextAlignment},
    {L"m:latinAlign", kBreakLatinWords, &CKwzParaShape::_GetBreakLatinWord, &CKwzParaShape::_SetBreakLatinWord},
};

// The unit code of absolute URC lengths in the XML form (points).
constexpr int kURCUnit = 0;
// The range of a "Percent" line spacing read from XML.
constexpr int32_t kMaxPercent = 500;

// The plain part of record 27: the bit word and the lengths.
struct RecordBlock {
    uint32_t bits = 0;
    int32_t lengths[std::size(kRecordLengths)] = {};
};

RecordBlock RecordBlockOf(const CKwzParaShape& shape)
{
    RecordBlock plain{shape._GetBitWord()};
    int32_t* length = plain.lengths;
    for (const LengthMember& member : kRecordLengths)
        *length++ = (shape.*member.get)();
    return plain;
}

// The old heading is given back under its own type before the word read replaces the
// type, so its reference never lands in the other table.
void TakeRecordBlock(CPlvParaShape& shape, const RecordBlock& plain)
{
    shape._ResetHeading();
    shape._SetBitWord(plain.bits);
    const int32_t* length = plain.lengths;
    for (const LengthMember& member : kRecordLengths)
        (shape.*member.set)(*length++);
}

// The bit word and the lengths, in the block's direction.
void SerializeBlock(CKwzDataBlock& block, RecordBlock& plain)
{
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

// A length of "m:paramargin" in its text form: a "Percent" line spacing is a plain
// number in its range, anything else a URC text.
bool ReadMarginLength(CKwzXMLBlock& block, IKWZXMLElement* margin, const wchar_t* name, bool percent, int32_t& out)
{
    if (percent)
        return block.GetAttribute(margin, name, out, 0, kMaxPercent);
    return block.GetAttributeURC(margin, name, out);
}

// Writes a length on "m:paramargin" and, when its text reads back as another value
// (hundredths cut short, a percentage out of range, a length beyond the text's
// precision), the stored value under the same name on "m:paraoption".
void WriteMarginLength(CKwzXMLBlock& block, IKWZXMLElement* margin, IKWZXMLElement* option, const wchar_t* name,
                       bool percent, int32_t value)
{
    if (percent)
        block.SetAttribute(margin, name, value);
    else
        block.SetAttributeURC(margin, name, value, kURCUnit);
    int32_t back = 0;
    if (!ReadMarginLength(block, margin, name, percent, back) || back != value)
        block.SetAttribute(option, name, value);
}

// Writes an enumerated attribute and, for a value its table has no name for, the value
// itself under the same name on "m:paraoption".
void WriteEnum(CKwzXMLBlock& block, IKWZXMLElement* element, IKWZXMLElement* option, const wchar_t* name,
               const tagENUMLIST* table, uint32_t value)
{
    block.SetAttribute(element, name, table, value);
    if (CKwzXMLBlock::_GetEnumListItemToken(table, value) == nullptr)
        block.SetAttribute(option, name, value);
}

// Reads an enumerated attribute by its name, then the value "m:paraoption" keeps for
// it; answers whether either was there.
bool ReadEnum(CKwzXMLBlock& block, IKWZXMLElement* element, IKWZXMLElement* option, const wchar_t* name,
              const tagENUMLIST* table, uint32_t& value)
{
    bool found = block.GetAttribute(element, name, table, value);
    if (uint32_t stored = 0; block.GetAttribute(option, name, stored, 0u, 0u)) {
        value = stored;
        found = true;
    }
    return found;
}

}  // namespace

void CPlvParaShape::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        RecordBlock plain = RecordBlockOf(*this);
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
    if (block.ReadRecord(PLV_TAG_PARASHAPE) != PLV_TAG_PARASHAPE)
        return;
    RecordBlock plain;
    uint16_t tabDef = 0;
    uint16_t heading = 0;
    SerializeBlock(block, plain);
    block >> tabDef >> heading;
    block.EndRecord();
    TakeRecordBlock(*this, plain);
    _SetTabDefID(KwzFromFileID(mapper, KWZ_IDMAP_TABDEF, tabDef));
    if (_IsNumbering())
        _SetNumberingID(KwzFromFileID(mapper, KWZ_IDMAP_NUMBERING, heading));
    else if (_IsBullet())
        _SetBulletID(KwzFromFileID(mapper, KWZ_IDMAP_BULLET, heading));
}

bool CPlvParaShape::_SerializeWithShapes(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        RecordBlock plain = RecordBlockOf(*this);
        block.BeginRecord(PLV_TAG_PARASHAPE);
        SerializeBlock(block, plain);
        block.EndRecord();
        if (!_GetTabDef()->_SerializeWithShapes(block))
            return false;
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
    CPlvTabDef tabDef;
    CPlvNumberingShape numbering;
    CPlvBulletShape bullet;
    if (!tabDef._SerializeWithShapes(block))
        return false;
    const uint32_t headingType = (plain.bits >> kHeadingType.shift) & ((1u << kHeadingType.width) - 1);
    if (headingType == KWZ_HEADING_NUMBERING && !numbering._SerializeWithShapes(block))
        return false;
    if (headingType == KWZ_HEADING_BULLET && !bullet._SerializeWithShapes(block))
        return false;
    // Everything is read before the shape changes, so a broken form leaves it whole.
    TakeRecordBlock(*this, plain);
    bool stored = _SetTabDef(&tabDef);
    if (_IsNumbering())
        stored = _SetNumbering(numbering) && stored;
    else if (_IsBullet())
        stored = _SetBullet(bullet) && stored;
    return stored;
}

void CPlvParaShape::_SerializePLVX(CKwzXMLBlock& block, uint32_t id)
{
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
    CKwzComPtr<IKWZXMLElement> option(block.CreateElementNS(L"m:paraoption"));
    if (!element || !margin || !option) {
        KwzRaiseError(2);
        return;
    }
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    uint32_t heading = 0;
    if (_IsNumbering())
        heading = KwzToFileID(mapper, KWZ_IDMAP_NUMBERING, m_headingID);
    else if (_IsBullet())
        heading = KwzToFileID(mapper, KWZ_IDMAP_BULLET, m_headingID);
    block.SetAttribute(option, L"m:headingType", _GetHeadingType());
    block.SetAttribute(option, L"m:level", _GetLevel());
    block.SetAttribute(option, L"m:heading", heading);
    block.SetAttribute(option, L"m:tabDef", KwzToFileID(mapper, KWZ_IDMAP_TABDEF, _GetTabDefID()));
    block.SetAttribute(option, L"m:autoSpaceEAsianEng", _GetAutoSpaceEAsianEng() != 0);
    block.SetAttribute(option, L"m:autoSpaceEAsianNum", _GetAutoSpaceEAsianNum() != 0);

    block.SetAttribute(element, L"m:id", id);
    for (const auto& entry : kShapeEnums)
        WriteEnum(block, element, option, entry.name, entry.table, (this->*entry.get)());
    block.SetAttribute(element, L"m:nonlatinAlign", _GetBreakNonLatinWord() != 0);
    for (const auto& entry : kMarginLengths)
        WriteMarginLength(block, margin, option, entry.name, false, (this->*entry.member.get)());
    WriteEnum(block, margin, option, L"m:lineSpacingType", kLineSpacingTypes, _GetLineSpacingType());
    WriteMarginLength(block, margin, option, L"m:lineSpacing", _GetLineSpacingType() == KWZ_LINESPACING_PERCENT,
                      _GetLineSpacing());
    element->appendChild(margin);
    element->appendChild(option);
    if (parent)
        parent->appendChild(element);
}

void CPlvParaShape::_ReadPLVX(CKwzXMLBlock& block)
{
    IKWZXMLElement* element = block._GetParentElement();
    if (!element) {
        KwzRaiseError(10);
        return;
    }
    CKwzComPtr<IKWZXMLElement> option(CKwzXMLBlock::_FindChildElement(element, L"m:paraoption"));
    for (const auto& entry : kShapeEnums) {
        uint32_t value = (this->*entry.get)();
        if (ReadEnum(block, element, option, entry.name, entry.table, value))
            (this->*entry.set)(value);
    }
    bool on = false;
    if (block.GetAttribute(element, L"m:nonlatinAlign", on))
        _SetBreakNonLatinWord(on ? 1 : 0);
    _ReadPLVXOption(block, option);

    CKwzComPtr<IKWZXMLElement> margin(CKwzXMLBlock::_FindChildElement(element, L"m:paramargin"));
    int32_t length = 0;
    for (const auto& entry : kMarginLengths) {
        if (ReadMarginLength(block, margin, entry.name, false, length))
            (this->*entry.member.set)(length);
        if (block.GetAttribute(option, entry.name, length, 0, 0))
            (this->*entry.member.set)(length);
    }
    uint32_t type = _GetLineSpacingType();
    if (ReadEnum(block, margin, option, L"m:lineSpacingType", kLineSpacingTypes, type))
        _SetLineSpacingType(type);
    if (ReadMarginLength(block, margin, L"m:lineSpacing", _GetLineSpacingType() == KWZ_LINESPACING_PERCENT, length))
        _SetLineSpacing(length);
    if (block.GetAttribute(option, L"m:lineSpacing", length, 0, 0))
        _SetLineSpacing(length);
}

void CPlvParaShape::_ReadPLVXOption(CKwzXMLBlock& block, IKWZXMLElement* option)
{
    // Without "m:paraoption" (and for each of its attributes that is missing) there is no
    // heading, level 0 and the default tab definition; the automatic-space bits stay.
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    uint32_t value = 0;
    block.GetAttribute(option, L"m:headingType", value, 0u, (1u << kHeadingType.width) - 1);
    _SetHeadingType(value);
    block.GetAttribute(option, L"m:level", value, 0u, (1u << kLevel.width) - 1);
    _SetLevel(value);
    uint32_t tabDef = 0;
    if (block.GetAttribute(option, L"m:tabDef", value, 0u, 0u))
        tabDef = KwzFromFileID(mapper, KWZ_IDMAP_TABDEF, value);
    _SetTabDefID(tabDef);
    const bool hasHeading = block.GetAttribute(option, L"m:heading", value, 0u, 0u);
    if (_IsNumbering())
        _SetNumberingID(hasHeading ? KwzFromFileID(mapper, KWZ_IDMAP_NUMBERING, value) : 0);
    else if (_IsBullet())
        _SetBulletID(hasHeading ? KwzFromFileID(mapper, KWZ_IDMAP_BULLET, value) : 0);
    bool on = false;
    if (block.GetAttribute(option, L"m:autoSpaceEAsianEng", on))
        _SetAutoSpaceEAsianEng(on ? 1 : 0);
    if (block.GetAttribute(option, L"m:autoSpaceEAsianNum", on))
        _SetAutoSpaceEAsianNum(on ? 1 : 0);
}
