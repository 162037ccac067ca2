// The stored forms of a character shape: record 22 of the document files, the
// self-contained record 22 with face names, and the XML element "m:charshape".
#include <algorithm>
#include <cstring>

#include "drawing/CPlvRawColor.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Reserved bytes of both record forms.
constexpr int8_t kReservedByte = 4;
// The writers put these reserved values into the record and the readers take them into locals that
// are then dropped, so their place in the field order matters but not what was read.
constexpr uint16_t kReservedWord = 0;

// Heights the stored forms accept, in 1/100 point (1 to 4096 points). A record keeps 0,
// which means "no height of its own", but nothing above the ceiling: heights go through
// 32-bit layout arithmetic that a height near 2^31 would overflow.
constexpr int32_t kMinHeight = 100;
// Derived from the editing context's ceiling, so the XML reader and both record readers share one
// upper limit of 409600.
constexpr int32_t kMaxHeight = static_cast<int32_t>(PLVCHAR_MAX_HEIGHT);
// Applied by both record readers straight after the field list is read. For example 500000 becomes
// 409600, while 1200 and 0 pass unchanged.
uint32_t LimitRecordHeight(uint32_t height)
{
    return std::min(height, static_cast<uint32_t>(kMaxHeight));
}

// The last row is marked by its null name and not by its number, since 0 is also the number of
// "none". New rows go before it.
const tagENUMLIST kUnderlineShapes[] = {
    {0, L"none"},      {1, L"solid"},         {2, L"doublesolid"}, {3, L"thicksolid"},       {4, L"dot"},
    {5, L"squaredot"}, {6, L"dash"},          {7, L"thickdash"},   {8, L"longdash"},         {9, L"thicklongdash"},
    {10, L"dashdot"},  {11, L"thickdashdot"}, {12, L"dashdotdot"}, {13, L"thickdashdotdot"}, {0, nullptr},
};
// The same table serves the writer and the reader, so a changed name here also changes which
// stored names are recognised.
const tagENUMLIST kStrikeoutTypes[] = {{0, L"none"}, {1, L"line"}, {2, L"double"}, {0, nullptr}};
// Shared by outline and shadow, which are both stored as a plain on or off choice.
const tagENUMLIST kShowTypes[] = {{0, L"none"}, {1, L"show"}, {0, nullptr}};

// One colour in the archive's direction; a read colour takes its table reference.
uint64_t SerializeColor(CKwzArchive& archive, uint64_t value)
{
    // One call serves both directions: storing callers pass the colour and ignore the result,
    // loading callers pass 0 and keep the result.
    CPlvRawColor color;
    color.Assign(value, false);
    color._Serialize(archive);
    return color;
}

// The colour as the named child of the block's parent element.
uint64_t SerializeColorPLVX(CKwzXMLBlock& block, const wchar_t* name, uint64_t value)
{
    CPlvRawColor color;
    color.Assign(value, false);
    color._SerializePLVX(block, name);
    return color;
}

// The colour as the named child of holder; the block's parent element is put back.
uint64_t SerializeColorPLVXIn(CKwzXMLBlock& block, IKWZXMLElement* holder, const wchar_t* name, uint64_t value)
{
    // The colour code works on whatever element the block holds as parent, so the holder is
    // swapped in for this one call. Without the restore, later colours of the shape would be
    // looked for or written inside the decoration.
    IKWZXMLElement* parent = block._GetParentElement();
    block._SetParentElement(holder);
    const uint64_t color = SerializeColorPLVX(block, name, value);
    block._SetParentElement(parent);
    return color;
}

// Appends a new element (with one optional attribute writer) to parent.
template <class Fill>
CKwzComPtr<IKWZXMLElement> AppendChild(CKwzXMLBlock& block, IKWZXMLElement* parent, const wchar_t* name, Fill fill)
{
    // If the element can't be created, the null pointer is returned, fill is not run and nothing
    // is appended. A caller that wants to add children must test the result first.
    CKwzComPtr<IKWZXMLElement> child(block.CreateElementNS(name));
    if (!child)
        return child;
    fill(static_cast<IKWZXMLElement*>(child));
    parent->appendChild(child);
    return child;
}

// The match is exact, prefix and letter case included, and an element without a name matches
// nothing.
bool IsNamed(IKWZXMLElement* element, const wchar_t* name)
{
    const wchar_t* tag = element->getNodeName();
    return tag && std::wcscmp(tag, name) == 0;
}

}  // namespace

// Stores or loads the shape as record 22 with font ids. The fields carry no names, so the storing
// and the loading branch must list them in the same order and with the same widths; a change to
// one needs the same change in the other.
void CPlvCharShape::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_CHARSHAPE);
        // Font ids are translated to the file's own numbering and stored in 16 bits, slot 0
        // through the major map and slot 1 through the minor map. Loading goes back through the
        // same two maps.
        block << static_cast<uint16_t>(KwzToFileID(mapper, KWZ_IDMAP_FONT_MAJOR, m_props.faceIds[0]))
              << static_cast<uint16_t>(KwzToFileID(mapper, KWZ_IDMAP_FONT_MINOR, m_props.faceIds[1])) << m_props.ratio
              << static_cast<signed char>(m_props.spacing) << static_cast<signed char>(m_props.offset) << m_props.height
              << m_props.attributes << static_cast<signed char>(kReservedByte)
              << static_cast<signed char>(kReservedByte);
        // The colours follow in the order text, underline, shade, shadow, and the strikeout colour
        // comes only after the reserved word. The loading branch repeats this order.
        SerializeColor(block, m_props.textColor);
        SerializeColor(block, m_props.underlineColor);
        SerializeColor(block, m_props.shadeColor);
        SerializeColor(block, m_props.shadowColor);
        block << kReservedWord;
        SerializeColor(block, m_props.strikeoutColor);
        block.EndRecord();
        return;
    }
    // With any other record next, the shape keeps its values and no record is closed.
    if (block.ReadRecord(PLV_TAG_CHARSHAPE) != PLV_TAG_CHARSHAPE)
        return;
    // These fields are narrower in the record than in the shape, or need translating, so they are
    // read into locals first. Spacing and offset are signed bytes: a stored -5 must widen to -5
    // and not to 251.
    uint16_t faces[2] = {};
    signed char spacing = 0;
    signed char offset = 0;
    signed char reserved = 0;
    uint16_t reservedWord = 0;
    block >> faces[0] >> faces[1] >> m_props.ratio >> spacing >> offset >> m_props.height >> m_props.attributes >>
        reserved >> reserved;
    // The mapper turns the file's font numbers back into the ids used in memory, each slot through
    // the map it was stored with.
    m_props.faceIds[0] = static_cast<uint16_t>(KwzFromFileID(mapper, KWZ_IDMAP_FONT_MAJOR, faces[0]));
    m_props.faceIds[1] = static_cast<uint16_t>(KwzFromFileID(mapper, KWZ_IDMAP_FONT_MINOR, faces[1]));
    m_props.height = LimitRecordHeight(m_props.height);
    m_props.spacing = spacing;
    m_props.offset = offset;
    m_props.textColor = SerializeColor(block, 0);
    m_props.underlineColor = SerializeColor(block, 0);
    m_props.shadeColor = SerializeColor(block, 0);
    m_props.shadowColor = SerializeColor(block, 0);
    block >> reservedWord;
    m_props.strikeoutColor = SerializeColor(block, 0);
    // The attribute word was read whole, without going through the single setters, so this step
    // must come after the read.
    _LimitOutlineShadow();
    block.EndRecord();
}

// Stores or loads the shape with face names in place of font ids, so no id mapper is needed.
// Storing returns true; loading returns false only when the next record is not a character shape,
// and the shape is then left as it was.
bool CPlvCharShape::_SerializeWithFaces(CKwzDataBlock& block)
{
    // The order must match the order of the 64-bit values in the record, strikeout last, because
    // both branches walk this array by position.
    uint64_t* const colors[] = {&m_props.textColor, &m_props.underlineColor, &m_props.shadeColor, &m_props.shadowColor,
                                &m_props.strikeoutColor};
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_CHARSHAPE);
        for (uint32_t slot = 0; slot < 2; ++slot) {
            // The buffer starts zeroed and at most PLV_FACE_NAME_LEN - 1 characters are copied, so
            // its last character stays 0. A slot without a face item is stored as type 0 with an
            // empty name, which keeps the layout fixed.
            wchar_t name[PLV_FACE_NAME_LEN] = {};
            uint8_t type = 0;
            if (const CKwzFaceItem* face = _GetFaceItem(slot)) {
                std::copy_n(face->m_face.szName, PLV_FACE_NAME_LEN - 1, name);
                type = face->m_face.nFlags;
            }
            block << type;
            // The whole buffer is written whatever the length of the name, and the reader takes
            // the same number of bytes.
            block._Write(name, sizeof name);
        }
        // All five colours go out as plain 64-bit values first; the fuller colour records come
        // after this fixed part.
        block << m_props.ratio << static_cast<signed char>(m_props.spacing) << static_cast<signed char>(m_props.offset)
              << m_props.height << m_props.attributes << static_cast<signed char>(kReservedByte)
              << static_cast<signed char>(kReservedByte) << static_cast<unsigned long long>(m_props.textColor)
              << static_cast<unsigned long long>(m_props.underlineColor)
              << static_cast<unsigned long long>(m_props.shadeColor)
              << static_cast<unsigned long long>(m_props.shadowColor) << kReservedWord
              << static_cast<unsigned long long>(m_props.strikeoutColor);
        // A colour with a table id gets a further record of its own. The reader decides from the
        // plain value's table id whether to expect one, so the two tests must stay the same or the
        // reading position is lost.
        for (uint64_t* color : colors) {
            if (CRawColor::_TableID(*color) == 0)
                continue;
            CPlvRawColor record;
            record.Assign(*color, false);
            record._Serialize2(block);
        }
        block.EndRecord();
        return true;
    }
    if (block.ReadRecord(PLV_TAG_CHARSHAPE) != PLV_TAG_CHARSHAPE)
        return false;
    // Type comes before name for each slot, as written, and the face is set only when both are
    // known.
    for (uint32_t slot = 0; slot < 2; ++slot) {
        uint8_t type = 0;
        wchar_t name[PLV_FACE_NAME_LEN] = {};
        block >> type;
        block._Read(name, sizeof name);
        // The stored buffer need not be terminated.
        name[PLV_FACE_NAME_LEN - 1] = 0;
        _SetFaceByName(slot, name, type);
    }
    signed char spacing = 0;
    signed char offset = 0;
    signed char reserved = 0;
    uint16_t reservedWord = 0;
    // Filled in the order of the colors array: the first four stand before the reserved word, the
    // fifth, strikeout, after it.
    unsigned long long values[5] = {};
    block >> m_props.ratio >> spacing >> offset >> m_props.height >> m_props.attributes >> reserved >> reserved >>
        values[0] >> values[1] >> values[2] >> values[3] >> reservedWord >> values[4];
    m_props.height = LimitRecordHeight(m_props.height);
    m_props.spacing = spacing;
    m_props.offset = offset;
    // The plain value is taken first and replaced only when the colour's own record reads
    // successfully. A colour with table id 0 has no such record and keeps the plain value.
    for (size_t i = 0; i < 5; ++i) {
        *colors[i] = values[i];
        if (CRawColor::_TableID(values[i]) == 0)
            continue;
        CPlvRawColor record;
        record.Assign(values[i], false);
        if (record._Serialize2(block))
            *colors[i] = record;
    }
    // Needed here as in _Serialize, since the attribute word again came in as a whole.
    _LimitOutlineShadow();
    block.EndRecord();
    return true;
}

// The id matters only for storing, where it becomes the m:id attribute; loading ignores it.
void CPlvCharShape::_SerializePLVX(CKwzXMLBlock& block, uint32_t id)
{
    if (block.IsStoring())
        _WritePLVX(block, id);
    else
        _ReadPLVX(block);
}

// Builds the element apart from the document and appends it to the block's parent element at the
// end. In between, the new element itself is the block's parent, so that the colour helpers write
// into it.
void CPlvCharShape::_WritePLVX(CKwzXMLBlock& block, uint32_t id)
{
    IKWZXMLElement* parent = block._GetParentElement();
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:charshape"));
    if (!element)
        return;
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    block.SetAttribute(element, L"m:id", id);
    block.SetAttributeUNIT(element, L"m:size", static_cast<int32_t>(m_props.height), 0);
    // From here on every way out must put the old parent back; the only early return lies before
    // this line.
    block._SetParentElement(element);
    SerializeColorPLVX(block, L"m:textColor", m_props.textColor);
    SerializeColorPLVX(block, L"m:shadeColor", m_props.shadeColor);
    AppendChild(block, element, L"m:fontID", [&](IKWZXMLElement* child) {
        block.SetAttribute(child, L"m:main", KwzToFileID(mapper, KWZ_IDMAP_FONT_MAJOR, m_props.faceIds[0]));
        block.SetAttribute(child, L"m:sub", KwzToFileID(mapper, KWZ_IDMAP_FONT_MINOR, m_props.faceIds[1]));
    });
    AppendChild(block, element, L"m:ratio",
                [&](IKWZXMLElement* child) { block.SetAttribute(child, L"m:value", _GetRatio()); });
    AppendChild(block, element, L"m:spacing",
                [&](IKWZXMLElement* child) { block.SetAttribute(child, L"m:value", _GetSpacing()); });
    AppendChild(block, element, L"m:offset",
                [&](IKWZXMLElement* child) { block.SetAttribute(child, L"m:value", _GetOffset()); });
    // A flag is stored as an empty element whose mere presence means on. A flag that is off leaves
    // no trace in the output.
    if (_GetItalic())
        block.WriteElementNS(element, L"m:italic");
    if (_GetBold())
        block.WriteElementNS(element, L"m:bold");
    // A decoration with its colour inside it.
    auto writeDecoration = [&](const wchar_t* name, const wchar_t* attribute, const tagENUMLIST* table, uint32_t value,
                               const wchar_t* colorName, uint64_t color) {
        // The child must exist before its colour, which is written inside it. Outline passes a
        // null colour name because it has no colour of its own.
        CKwzComPtr<IKWZXMLElement> child = AppendChild(block, element, name, [&](IKWZXMLElement* created) {
            block.SetAttribute(created, attribute, table, value);
        });
        if (child && colorName)
            SerializeColorPLVXIn(block, child, colorName, color);
    };
    // A decoration with value 0 is left out entirely, so its colour is not stored either.
    if (_GetUnderlineShape())
        writeDecoration(L"m:underline", L"m:shape", kUnderlineShapes, _GetUnderlineShape(), L"m:underlineColor",
                        m_props.underlineColor);
    if (_GetStrikeoutType())
        writeDecoration(L"m:strikeout", L"m:type", kStrikeoutTypes, _GetStrikeoutType(), L"m:strikeoutColor",
                        m_props.strikeoutColor);
    if (_GetOutlineType())
        writeDecoration(L"m:outline", L"m:type", kShowTypes, _GetOutlineType(), nullptr, 0);
    if (_GetShadowType())
        writeDecoration(L"m:shadow", L"m:type", kShowTypes, _GetShadowType(), L"m:shdowColor", m_props.shadowColor);
    if (_GetEmboss())
        block.WriteElementNS(element, L"m:emboss");
    if (_GetEngrave())
        block.WriteElementNS(element, L"m:engrave");
    if (_GetSuperscript())
        block.WriteElementNS(element, L"m:superscript");
    if (_GetSubscript())
        block.WriteElementNS(element, L"m:subscript");
    // Puts the container back, both for the append below and for the caller's next element.
    block._SetParentElement(parent);
    // Without a container or without children the element is not attached, and the smart pointer
    // lets go of it on return.
    if (parent && element->hasChildNodes())
        parent->appendChild(element);
}

// Here the block's parent element is the character shape element itself, whereas the writer is
// given the container around it. Only what is found gets set: flags and decorations without an
// element keep the value the shape already had, so a shape to be read should start from its
// defaults.
void CPlvCharShape::_ReadPLVX(CKwzXMLBlock& block)
{
    IKWZXMLElement* element = block._GetParentElement();
    if (!element)
        return;
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    int32_t height = 0;
    // The height changes only when the call succeeds. The lower bound is 100 here, while the
    // record forms also keep 0.
    if (block.GetAttributeUNIT(element, L"m:size", height, kMinHeight, kMaxHeight))
        m_props.height = static_cast<uint32_t>(height);
    m_props.textColor = SerializeColorPLVX(block, L"m:textColor", 0);
    m_props.shadeColor = SerializeColorPLVX(block, L"m:shadeColor", 0);

    CKwzComPtr<IKWZXMLNodeList> children(element->getChildNodes());
    // A missing child list counts as empty, so the attributes and the two colours above still take
    // effect.
    const uint32_t count = children ? children->getLength() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        CKwzComPtr<IKWZXMLNode> node(children->item(static_cast<int32_t>(i)));
        // The raw child pointer borrows from node, which keeps the object alive only for this pass
        // of the loop.
        auto* child = node ? dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node)) : nullptr;
        if (!child || node->getNodeType() != KWZXML_ELEMENT_NODE)
            continue;
        uint32_t number = 0;
        int32_t value = 0;
        if (IsNamed(child, L"m:fontID")) {
            // The two slots are independent: when one attribute can't be read, that slot keeps its
            // id and the other is still set.
            if (block.GetAttribute(child, L"m:main", number, 0, 0))
                m_props.faceIds[0] = static_cast<uint16_t>(KwzFromFileID(mapper, KWZ_IDMAP_FONT_MAJOR, number));
            if (block.GetAttribute(child, L"m:sub", number, 0, 0))
                m_props.faceIds[1] = static_cast<uint16_t>(KwzFromFileID(mapper, KWZ_IDMAP_FONT_MINOR, number));
        } else if (IsNamed(child, L"m:ratio")) {
            // Ratio is read with the bounds 50 to 200, spacing below with -50 to 50 and offset
            // with -100 to 100. Each setter runs only when its attribute was read.
            if (block.GetAttribute(child, L"m:value", number, 50, 200))
                _SetRatio(number);
        } else if (IsNamed(child, L"m:spacing")) {
            if (block.GetAttribute(child, L"m:value", value, -50, 50))
                _SetSpacing(value);
        } else if (IsNamed(child, L"m:offset")) {
            if (block.GetAttribute(child, L"m:value", value, -100, 100))
                _SetOffset(value);
        } else if (IsNamed(child, L"m:italic")) {
            // Presence alone switches the flag on; no attribute is looked at, here or in the five
            // branches that follow.
            _SetItalic(1);
        } else if (IsNamed(child, L"m:bold")) {
            _SetBold(1);
        } else if (IsNamed(child, L"m:emboss")) {
            _SetEmboss(1);
        } else if (IsNamed(child, L"m:engrave")) {
            _SetEngrave(1);
        } else if (IsNamed(child, L"m:superscript")) {
            _SetSuperscript(1);
        } else if (IsNamed(child, L"m:subscript")) {
            _SetSubscript(1);
        } else if (IsNamed(child, L"m:underline")) {
            // The variable goes in holding the current shape, and the shape is set only when the
            // attribute was read.
            number = _GetUnderlineShape();
            if (block.GetAttribute(child, L"m:shape", kUnderlineShapes, number))
                _SetUnderlineShape(number);
            // The colour is read from inside the decoration, whether or not the shape attribute
            // was usable.
            m_props.underlineColor = SerializeColorPLVXIn(block, child, L"m:underlineColor", 0);
        } else if (IsNamed(child, L"m:strikeout")) {
            number = _GetStrikeoutType();
            if (block.GetAttribute(child, L"m:type", kStrikeoutTypes, number))
                _SetStrikeoutType(number);
            m_props.strikeoutColor = SerializeColorPLVXIn(block, child, L"m:strikeoutColor", 0);
        } else if (IsNamed(child, L"m:outline")) {
            number = _GetOutlineType();
            // The type is capped at 1, the highest number in the table.
            if (block.GetAttribute(child, L"m:type", kShowTypes, number))
                _SetOutlineType(std::min(number, 1u));
        } else if (IsNamed(child, L"m:shadow")) {
            number = _GetShadowType();
            if (!block.GetAttribute(child, L"m:type", kShowTypes, number))
                break;
            _SetShadowType(std::min(number, 1u));
            m_props.shadowColor = SerializeColorPLVXIn(block, child, L"m:shdowColor", 0);
        }
    }
}
