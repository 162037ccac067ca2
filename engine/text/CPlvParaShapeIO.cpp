// The stored forms of a paragraph shape: record 27 with ids through the file's id
// mapper, the self-contained record with the tab definition and heading after it, and
// the XML element "m:parashape" with its child "m:paramargin".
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

// The unit code of absolute URC lengths in the XML form (points).
constexpr int kURCUnit = 0;
// The range of a "Percent" line spacing read from XML.
constexpr int32_t kMaxPercent = 500;

uint32_t ToFile(IKwzShapeMapperCtx* mapper, uint32_t kind, uint32_t id)
{
    return mapper ? mapper->FindID(kind, id) : id;
}

uint32_t FromFile(IKwzShapeMapperCtx* mapper, uint32_t kind, uint32_t id)
{
    return mapper ? mapper->GetID(kind, id) : id;
}

// The bit word and the six lengths, in the block's direction.
void SerializeBlock(CKwzDataBlock& block, uint32_t& bits, int32_t (&lengths)[6])
{
    if (block.IsStoring()) {
        block << bits;
        for (int32_t length : lengths)
            block << length;
        return;
    }
    block >> bits;
    for (int32_t& length : lengths)
        block >> length;
}

void Fail(uint32_t error)
{
    _IntSetLastError(error);
    KwzThrowLastError();
}

}  // namespace

void CPlvParaShape::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        uint32_t bits = _GetBitWord();
        int32_t lengths[6] = {_GetLeftMargin(),  _GetRightMargin(),  _GetIndentation(),
                              _GetPrevSpacing(), _GetNextSpacing(), _GetLineSpacing()};
        uint16_t heading = 0;
        if (_IsNumbering())
            heading = static_cast<uint16_t>(ToFile(mapper, KWZ_IDMAP_NUMBERING, m_headingID));
        else if (_IsBullet())
            heading = static_cast<uint16_t>(ToFile(mapper, KWZ_IDMAP_BULLET, m_headingID));
        block.BeginRecord(PLV_TAG_PARASHAPE);
        SerializeBlock(block, bits, lengths);
        block << static_cast<uint16_t>(ToFile(mapper, KWZ_IDMAP_TABDEF, _GetTabDefID())) << heading;
        block.EndRecord();
        return;
    }
    if (block.ReadRecord(PLV_TAG_PARASHAPE) != PLV_TAG_PARASHAPE)
        return;
    uint32_t bits = 0;
    int32_t lengths[6] = {};
    uint16_t tabDef = 0;
    uint16_t heading = 0;
    SerializeBlock(block, bits, lengths);
    block >> tabDef >> heading;
    block.EndRecord();
    // The old heading is given back under its own type before the word read replaces
    // the type, so its reference never lands in the other table.
    _ResetHeading();
    _SetBitWord(bits);
    _SetLeftMargin(lengths[0]);
    _SetRightMargin(lengths[1]);
    _SetIndentation(lengths[2]);
    _SetPrevSpacing(lengths[3]);
    _SetNextSpacing(lengths[4]);
    _SetLineSpacing(lengths[5]);
    _SetTabDefID(FromFile(mapper, KWZ_IDMAP_TABDEF, tabDef));
    if (_IsNumbering())
        _SetNumberingID(FromFile(mapper, KWZ_IDMAP_NUMBERING, heading));
    else if (_IsBullet())
        _SetBulletID(FromFile(mapper, KWZ_IDMAP_BULLET, heading));
}

bool CPlvParaShape::_SerializeWithShapes(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        uint32_t bits = _GetBitWord();
        int32_t lengths[6] = {_GetLeftMargin(),  _GetRightMargin(),  _GetIndentation(),
                              _GetPrevSpacing(), _GetNextSpacing(), _GetLineSpacing()};
        block.BeginRecord(PLV_TAG_PARASHAPE);
        SerializeBlock(block, bits, lengths);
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
    uint32_t bits = 0;
    int32_t lengths[6] = {};
    SerializeBlock(block, bits, lengths);
    block.EndRecord();
    CPlvTabDef tabDef;
    CPlvNumberingShape numbering;
    CPlvBulletShape bullet;
    if (!tabDef._SerializeWithShapes(block))
        return false;
    const uint32_t headingType = (bits >> kHeadingType.shift) & ((1u << kHeadingType.width) - 1);
    if (headingType == KWZ_HEADING_NUMBERING && !numbering._SerializeWithShapes(block))
        return false;
    if (headingType == KWZ_HEADING_BULLET && !bullet._SerializeWithShapes(block))
        return false;
    // Everything is read before the shape changes, so a broken form leaves it whole.
    _ResetHeading();
    _SetBitWord(bits);
    _SetLeftMargin(lengths[0]);
    _SetRightMargin(lengths[1]);
    _SetIndentation(lengths[2]);
    _SetPrevSpacing(lengths[3]);
    _SetNextSpacing(lengths[4]);
    _SetLineSpacing(lengths[5]);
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
    if (!element || !margin)
        return Fail(2);
    block.SetAttribute(element, L"m:id", id);
    block.SetAttribute(element, L"m:align", kAlignTypes, _GetAlignType());
    block.SetAttribute(element, L"m:vAlign", kTextAlignments, _GetTextAlignment());
    block.SetAttribute(element, L"m:latinAlign", kBreakLatinWords, _GetBreakLatinWord());
    block.SetAttribute(element, L"m:nonlatinAlign", _GetBreakNonLatinWord() != 0);
    block.SetAttributeURC(margin, L"m:indent", _GetIndentation(), kURCUnit);
    block.SetAttributeURC(margin, L"m:left", _GetLeftMargin(), kURCUnit);
    block.SetAttributeURC(margin, L"m:right", _GetRightMargin(), kURCUnit);
    block.SetAttributeURC(margin, L"m:prev", _GetPrevSpacing(), kURCUnit);
    block.SetAttributeURC(margin, L"m:next", _GetNextSpacing(), kURCUnit);
    block.SetAttribute(margin, L"m:lineSpacingType", kLineSpacingTypes, _GetLineSpacingType());
    if (_GetLineSpacingType() != KWZ_LINESPACING_PERCENT)
        block.SetAttributeURC(margin, L"m:lineSpacing", _GetLineSpacing(), kURCUnit);
    else
        block.SetAttribute(margin, L"m:lineSpacing", _GetLineSpacing());
    element->appendChild(margin);
    if (parent)
        parent->appendChild(element);
}

void CPlvParaShape::_ReadPLVX(CKwzXMLBlock& block)
{
    IKWZXMLElement* element = block._GetParentElement();
    if (!element)
        return Fail(10);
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
    _SetTabDefID(0);

    CKwzComPtr<IKWZXMLElement> margin(CKwzXMLBlock::_FindChildElement(element, L"m:paramargin"));
    if (!margin)
        return;
    int32_t length = 0;
    const struct {
        const wchar_t* name;
        void (CKwzParaShape::*set)(int32_t);
    } lengths[] = {
        {L"m:indent", &CKwzParaShape::_SetIndentation}, {L"m:left", &CKwzParaShape::_SetLeftMargin},
        {L"m:right", &CKwzParaShape::_SetRightMargin},  {L"m:prev", &CKwzParaShape::_SetPrevSpacing},
        {L"m:next", &CKwzParaShape::_SetNextSpacing},
    };
    for (const auto& entry : lengths) {
        if (block.GetAttributeURC(margin, entry.name, length))
            (this->*entry.set)(length);
    }
    value = _GetLineSpacingType();
    if (block.GetAttribute(margin, L"m:lineSpacingType", kLineSpacingTypes, value))
        _SetLineSpacingType(value);
    if (_GetLineSpacingType() != KWZ_LINESPACING_PERCENT) {
        if (block.GetAttributeURC(margin, L"m:lineSpacing", length))
            _SetLineSpacing(length);
    } else if (block.GetAttribute(margin, L"m:lineSpacing", length, 0, kMaxPercent)) {
        _SetLineSpacing(length);
    }
}
