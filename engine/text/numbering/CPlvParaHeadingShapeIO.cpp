// The stored forms of heading shapes: the fields inside a numbering or bullet record,
// the self-contained records of the clipboard's paragraph shapes, and the
// "m:numberhead" element of a numbering level.
//
// In XML the record fields travel as attributes of the owner's element ("m:numberhead"
// or "m:bullet") after the ones older readers know: the whole flags word (which holds
// the number format even when it has no name), width adjustment, text offset and the
// character shape's file id. Readers that know only "m:numtype" and "m:format" skip
// them.
#include <cstdint>

#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/text/numbering/CPlvParaHeadingShape.h"
#include "engine/text/numbering/NumberFormat.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// The XML names of the number formats.
const tagENUMLIST kNumFormats[] = {
    {PLV_NUMFMT_DIGIT, L"Digit"},
    {PLV_NUMFMT_LATIN_CAPITAL, L"LatinCapital"},
    {PLV_NUMFMT_LATIN_SMALL, L"LatinSmall"},
    {PLV_NUMFMT_ROMAN_CAPITAL, L"RomanCapital"},
    {PLV_NUMFMT_ROMAN_SMALL, L"RomanSmall"},
    {PLV_NUMFMT_CIRCLED_DIGIT, L"CircledDigit"},
    {PLV_NUMFMT_CIRCLED_LATIN_CAPITAL, L"CircledLatinCapital"},
    {PLV_NUMFMT_CIRCLED_LATIN_SMALL, L"CircledLatinSmall"},
    {0, nullptr},
};

}  // namespace

// The id goes out exactly as passed, so the caller decides whether it is a file id or a memory id.
// The field order is the stored layout and has to stay the same as in _ReadFields.
void CPlvParaHeadingShape::_WriteFields(CKwzDataBlock& block, uint32_t charShapeID) const
{
    block << m_nFlags << m_nWidthAdjust << m_nTextOffset << charShapeID;
}

// The three plain fields go straight into the members, while the id is handed back and
// m_charShapeID is left alone: the caller knows which kind of id was stored and how to turn it
// into a reference.
uint32_t CPlvParaHeadingShape::_ReadFields(CKwzDataBlock& block)
{
    uint32_t charShapeID = 0;
    block >> m_nFlags >> m_nWidthAdjust >> m_nTextOffset >> charShapeID;
    return charShapeID;
}

// The character shape travels as a file id here, translated through the block's mapper in both
// directions.
bool CPlvParaHeadingShape::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        const uint32_t id = m_charShapeID;
        _WriteFields(block, id != CPlvCharShapeID::kInvalid ? KwzToFileID(mapper, KWZ_IDMAP_CHARSHAPE, id) : id);
        return true;
    }
    const uint32_t fileID = _ReadFields(block);
    // The invalid id means "no character shape" and names no table entry, so it passes around the
    // mapper on loading just as it does on storing.
    if (fileID == CPlvCharShapeID::kInvalid)
        _SetCharShapeID(CPlvCharShapeID::kInvalid);
    else
        _SetCharShapeID(KwzFromFileID(mapper, KWZ_IDMAP_CHARSHAPE, fileID));
    return true;
}

// Stores a record with the plain fields and, after it, the character shape itself. The id in the
// record is not mapped; on loading its value decides just whether a shape follows.
bool CPlvParaHeadingShape::_SerializeWithShapes(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_NUMBERING);
        _WriteFields(block, m_charShapeID);
        block.EndRecord();
        CPlvCharShape* own = _GetCharShape();
        return !own || own->_SerializeWithFaces(block);
    }
    if (block.ReadRecord(PLV_TAG_NUMBERING) != PLV_TAG_NUMBERING)
        return false;
    const uint32_t memoryID = _ReadFields(block);
    // The record is closed before the shape is read, because the writer puts the shape behind the
    // record and not inside it.
    block.EndRecord();
    if (memoryID == CPlvCharShapeID::kInvalid) {
        _SetCharShapeID(CPlvCharShapeID::kInvalid);
        return true;
    }
    CPlvCharShape shape;
    // The shape is read into a local object and then handed to _SetCharShape, which gives this
    // heading its own id for it; the stored memory id is dropped.
    return shape._SerializeWithFaces(block) && _SetCharShape(&shape);
}

// Level 0 is expressed by leaving the attribute out, and nothing is done on loading.
void CPlvParaHeadingShape::_SerializePLVX(CKwzXMLBlock& block, int32_t level)
{
    if (block.IsStoring() && level != 0)
        block.SetAttribute(block._GetParentElement(), L"m:level", level);
}

// Works on the block's current parent element, so a storing caller must have made its new element
// the parent first. On loading, a field whose GetAttribute call answers false keeps its present
// value.
void CPlvParaHeadingShape::_SerializePLVXFields(CKwzXMLBlock& block)
{
    IKWZXMLElement* element = block._GetParentElement();
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    const uint32_t none = CPlvCharShapeID::kInvalid;
    if (block.IsStoring()) {
        const uint32_t id = m_charShapeID;
        block.SetAttribute(element, L"m:flags", m_nFlags);
        block.SetAttribute(element, L"m:widthAdjust", int32_t{m_nWidthAdjust});
        block.SetAttribute(element, L"m:textOffset", int32_t{m_nTextOffset});
        block.SetAttribute(element, L"m:charShape", id != none ? KwzToFileID(mapper, KWZ_IDMAP_CHARSHAPE, id) : id);
        return;
    }
    uint32_t value = 0;
    if (block.GetAttribute(element, L"m:flags", value, 0u, 0u))
        m_nFlags = value;
    int32_t length = 0;
    // The limits passed here keep the length within 16 bits before it reaches the setter.
    if (block.GetAttribute(element, L"m:widthAdjust", length, INT16_MIN, INT16_MAX))
        _SetWidthAdjust(length);
    if (block.GetAttribute(element, L"m:textOffset", length, INT16_MIN, INT16_MAX))
        _SetTextOffset(length);
    if (block.GetAttribute(element, L"m:charShape", value, 0u, 0u))
        _SetCharShapeID(value != none ? KwzFromFileID(mapper, KWZ_IDMAP_CHARSHAPE, value) : none);
}

// The base fields come first and the format string follows them directly, in both directions.
bool CPlvParaHeadingShape2::_Serialize(CKwzDataBlock& block)
{
    if (!CPlvParaHeadingShape::_Serialize(block))
        return false;
    if (block.IsStoring())
        return block.WriteString(m_strFormat, -1);
    // Reading into a local string keeps m_strFormat unchanged when the read fails, though the base
    // fields have been replaced by then.
    CKwzStringW format;
    if (!block._ReadStringW(format))
        return false;
    return m_strFormat = format;
}

// The format string gets a second record with the same tag, behind the base part and its optional
// character shape. The two records are told apart by their order alone, so the base call must stay
// first.
bool CPlvParaHeadingShape2::_SerializeWithShapes(CKwzDataBlock& block)
{
    if (!CPlvParaHeadingShape::_SerializeWithShapes(block))
        return false;
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_NUMBERING);
        const bool written = block.WriteString(m_strFormat, -1);
        // The record is closed even when the string could not be written, and either failure makes
        // the answer false.
        return block.EndRecord() && written;
    }
    if (block.ReadRecord(PLV_TAG_NUMBERING) != PLV_TAG_NUMBERING)
        return false;
    CKwzStringW format;
    const bool read = block._ReadStringW(format);
    block.EndRecord();
    return read && (m_strFormat = format);
}

// On loading the parent is the element to read from; on storing a new element is built, filled and
// then appended to the parent.
void CPlvParaHeadingShape2::_SerializePLVX(CKwzXMLBlock& block, int32_t level)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (!block.IsStoring()) {
        if (!parent)
            return;
        // The flags come first because they replace the whole word, number format included. A
        // recognised "m:numtype" then overrides that format, and without one the format from the
        // flags stays.
        _SerializePLVXFields(block);
        uint32_t format = _GetNumFormat();
        if (block.GetAttribute(parent, L"m:numtype", kNumFormats, format))
            _SetNumFormat(format);
        CKwzStringW text;
        if (block.ReadTextElementNS(parent, L"m:format", text))
            m_strFormat = text;
        // Looked at after "m:format", so the blank string wins when both are present.
        if (parent->hasAttribute(L"m:blankFormat")) {
            const wchar_t* blank = parent->getAttribute(L"m:blankFormat");
            m_strFormat = blank ? blank : L"";
        }
        return;
    }
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:numberhead"));
    if (!element) {
        _IntSetLastError(2);
        KwzThrowLastError();
        return;
    }
    // The level and field writers find their element through _GetParentElement, so the new element
    // has to be the parent while they run.
    block._SetParentElement(element);
    CPlvParaHeadingShape::_SerializePLVX(block, level);
    block.SetAttribute(element, L"m:numtype", kNumFormats, _GetNumFormat());
    _SerializePLVXFields(block);
    // "m:format" cannot hold a string of white space only (nor an empty one), so such a
    // string travels as an attribute.
    if (CKwzXMLBlock::IsStringWithOnlyWhiteSpace(m_strFormat))
        block.SetAttributeNS(element, L"m:blankFormat", m_strFormat);
    block.WriteTextElementNS(element, L"m:format", m_strFormat, false);
    // The old parent is put back before the element is appended, so the caller's next writes go to
    // the element it had set. With a null parent the new element is attached nowhere.
    block._SetParentElement(parent);
    if (parent)
        parent->appendChild(element);
}
