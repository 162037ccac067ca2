// The stored forms of a book's print settings: record 32 and the element "cp:printInfo".
#include <algorithm>

#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {

// The same number goes to BeginRecord on storing and to ReadRecord on loading in _Serialize;
// changing it makes records already stored unreadable.
constexpr uint32_t kTag = 32;
// Lengths in the element are millimetres (unit code 3).
constexpr int kUnitMM = 3;
// Limits of the element's values: a paper side of at least 10 mm, margins up to 1188 mm.
constexpr int32_t kMinPaper = 2835;
// Both limits count 7200 units to the inch, like the lengths they bound, not millimetres: 10 /
// 25.4 * 7200 is 2834.6, rounded to 2835, and 1188 / 25.4 * 7200 gives 336756.
constexpr int32_t kMaxMargin = 336756;

// One table serves both directions, so a token changed here no longer matches elements already
// written. The end is marked by the null name and not by its value, since 0 is also the value of
// "Normal".
const tagENUMLIST kMethodTokens[] = {
    {0, L"Normal"}, {1, L"FitSize"}, {2, L"HalfPage"}, {3, L"Span"}, {0, nullptr},
};
const tagENUMLIST kOrientationTokens[] = {{1, L"portrait"}, {2, L"landscape"}, {0, nullptr}};
const tagENUMLIST kShowTokens[] = {{0, L"none"}, {1, L"show"}, {0, nullptr}};
const tagENUMLIST kAlignTokens[] = {{0, L"Left"}, {1, L"Center"}, {2, L"Right"}, {0, nullptr}};

// Indexed like m_margins, so the array holds left, right, top, bottom. Reordering one without the
// other swaps margins on reading and writing.
const wchar_t* const kMarginNames[4] = {L"cp:marginLeft", L"cp:marginRight", L"cp:marginTop", L"cp:marginBottom"};

// The id written for a shape: its file id, or 0xFFFFFFFF for none.
uint32_t FileShapeID(IKwzShapeMapperCtx* mapper, uint32_t id)
{
    // The no-shape value goes round the mapper, because it names no shape that could have a file
    // id.
    return id != PLVPRINT_NO_SHAPE ? KwzToFileID(mapper, KWZ_IDMAP_CHARSHAPE, id) : PLVPRINT_NO_SHAPE;
}

// A token attribute into a field of another width; unknown tokens leave it.
template <class Field>
void ReadToken(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, const tagENUMLIST* table,
               Field& field)
{
    // The lookup fills 32 bits, while the fields passed in differ in width, so the value lands in
    // a local first and is narrowed only on success. "Span" in kMethodTokens, for example, arrives
    // as 3.
    uint32_t value = 0;
    if (block.GetAttribute(element, name, table, value))
        field = static_cast<Field>(value);
}

// The text of the first element of that name below the parent, when its first child is
// a text node; otherwise the text stays.
void ReadText(IKWZXMLElement* parent, const wchar_t* name, CKwzStringW& text)
{
    // The search covers descendants at any depth in document order, not only direct children, so
    // item 0 is the first match in the whole subtree.
    CKwzComPtr<IKWZXMLNodeList> found(parent->getElementsByTagName(name));
    CKwzComPtr<IKWZXMLNode> element(found && found->getLength() > 0 ? found->item(0) : nullptr);
    CKwzComPtr<IKWZXMLNode> first(element ? element->getFirstChild() : nullptr);
    if (first && first->getNodeType() == KWZXML_TEXT_NODE)
        text = first->getNodeValue();
}

// A child element of that name holding the text as a text node.
void AppendText(CKwzXMLBlock& block, IKWZXMLElement* parent, const wchar_t* name, const CKwzStringW& text)
{
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(name));
    IKWZXMLDocument* document = block._GetXMLDoc();
    // Both are checked before anything is attached, so a failure here leaves the parent as it was.
    if (!element || document == nullptr)
        return;
    CKwzComPtr<IKWZXMLText> node(document->createTextNode(text));
    if (node)
        element->appendChild(node);
    // Attached last and even when no text node could be made; the parent then gets an empty
    // element.
    parent->appendChild(element);
}

}  // namespace

// The order and width of the fields are the record's format, so the storing and the loading half
// must change together. Loading puts the shape ids, which are still file ids, into m_headerFileID
// and m_footerFileID; m_headerShape and m_footerShape are not touched here and need a separate
// mapping step.
bool CPlvBookPrintInfo::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    // Each of the three exits below undoes this with DecLevel; a new early return has to do the
    // same, or the records that follow are handled at the wrong level.
    block.IncLevel();
    if (block.IsStoring()) {
        block.BeginRecord(kTag);
        block << m_method << m_width << m_height;
        for (const int32_t margin : m_margins)
            block << margin;
        block << m_orientation << m_pagesAcross << m_pagesDown << m_zoom;
        // The alignment is cast so that it is stored as an unsigned 32-bit value, the type the
        // loading half reads back into headerAlign.
        block << m_printHeader << static_cast<uint32_t>(m_headerAlign) << FileShapeID(mapper, m_headerShape);
        block.WriteString(m_headerText, -1);
        block << m_printFooter << static_cast<uint32_t>(m_footerAlign) << FileShapeID(mapper, m_footerShape);
        block.WriteString(m_footerText, -1);
        block.EndRecord();
        block.DecLevel();
        return true;
    }
    // With another tag the method gives up before any field is read, so the settings keep the
    // values they had.
    if (block.ReadRecord(kTag) != kTag) {
        block.DecLevel();
        return false;
    }
    uint32_t headerAlign = 0;
    uint32_t footerAlign = 0;
    uint32_t headerShape = 0;
    uint32_t footerShape = 0;
    block >> m_method >> m_width >> m_height;
    for (int32_t& margin : m_margins)
        block >> margin;
    block >> m_orientation >> m_pagesAcross >> m_pagesDown >> m_zoom;
    block >> m_printHeader >> headerAlign >> headerShape;
    block._ReadStringW(m_headerText);
    block >> m_printFooter >> footerAlign >> footerShape;
    block._ReadStringW(m_footerText);
    m_headerAlign = static_cast<int32_t>(headerAlign);
    m_footerAlign = static_cast<int32_t>(footerAlign);
    // A stored 0xFFFFFFFF turns into -1 here, the same value _ReadXML uses when the shape
    // attribute is absent.
    m_headerFileID = static_cast<int32_t>(headerShape);
    m_footerFileID = static_cast<int32_t>(footerShape);
    block.EndRecord();
    block.DecLevel();
    return true;
}

// Unlike _Serialize this reports nothing: a missing element on reading or a failed creation on
// writing passes silently.
void CPlvBookPrintInfo::_SerializePLVX(CKwzXMLBlock& block)
{
    if (block.IsStoring())
        _WriteXML(block);
    else
        _ReadXML(block);
}

void CPlvBookPrintInfo::_WriteXML(CKwzXMLBlock& block)
{
    IKwzShapeMapperCtx* mapper = block.GetShapeMapperCtx();
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"cp:printInfo"));
    if (!element)
        return;
    block.SetAttribute(element, L"cp:method", kMethodTokens, m_method);
    block.SetAttributeUNIT(element, L"cp:width", m_width, kUnitMM);
    block.SetAttributeUNIT(element, L"cp:height", m_height, kUnitMM);
    for (int i = 0; i < 4; ++i)
        block.SetAttributeUNIT(element, kMarginNames[i], m_margins[i], kUnitMM);
    block.SetAttribute(element, L"cp:orientation", kOrientationTokens, m_orientation);
    // The page counts are bytes, so they are widened to be written as numbers. The spelling of the
    // attribute names belongs to the stored form and has to match the names _ReadXML looks up.
    block.SetAttribute(element, L"cp:horzParaperCount", static_cast<int32_t>(m_pagesAcross));
    block.SetAttribute(element, L"cp:vertParaperCount", static_cast<int32_t>(m_pagesDown));
    block.SetAttribute(element, L"cp:userZoom", m_zoom);
    block.SetAttribute(element, L"cp:printHeader", kShowTokens, static_cast<uint32_t>(m_printHeader));
    block.SetAttribute(element, L"cp:headerAlign", kAlignTokens, static_cast<uint32_t>(m_headerAlign));
    block.SetAttribute(element, L"cp:printFooter", kShowTokens, static_cast<uint32_t>(m_printFooter));
    block.SetAttribute(element, L"cp:footerAlign", kAlignTokens, static_cast<uint32_t>(m_footerAlign));
    // No shape is expressed by leaving the attribute out, which _ReadXML turns back into -1.
    if (m_headerShape != PLVPRINT_NO_SHAPE)
        block.SetAttribute(element, L"cp:headerCharShape", FileShapeID(mapper, m_headerShape));
    if (m_footerShape != PLVPRINT_NO_SHAPE)
        block.SetAttribute(element, L"cp:footerCharShape", FileShapeID(mapper, m_footerShape));
    AppendText(block, element, L"cp:headerText", m_headerText);
    AppendText(block, element, L"cp:footerText", m_footerText);
    // The finished element joins the tree only now; without a parent it is dropped.
    if (IKWZXMLElement* parent = block._GetParentElement())
        parent->appendChild(element);
}

void CPlvBookPrintInfo::_ReadXML(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    CKwzComPtr<IKWZXMLNodeList> found(parent != nullptr ? parent->getElementsByTagName(L"cp:printInfo") : nullptr);
    CKwzComPtr<IKWZXMLNode> holder(found && found->getLength() > 0 ? found->item(0) : nullptr);
    // This is a plain pointer to the object that holder keeps, so holder has to live until the
    // last read below.
    auto* element = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(holder));
    if (element == nullptr)
        return;
    ReadToken(block, element, L"cp:method", kMethodTokens, m_method);
    block.GetAttributeUNIT(element, L"cp:width", m_width, kMinPaper, INT32_MAX);
    block.GetAttributeUNIT(element, L"cp:height", m_height, kMinPaper, INT32_MAX);
    for (int i = 0; i < 4; ++i)
        block.GetAttributeUNIT(element, kMarginNames[i], m_margins[i], 0, kMaxMargin);
    ReadToken(block, element, L"cp:orientation", kOrientationTokens, m_orientation);
    uint32_t count = 0;
    // The range of 1 to 10 fits the byte that the count is narrowed to.
    if (block.GetAttribute(element, L"cp:horzParaperCount", count, 1u, 10u))
        m_pagesAcross = static_cast<uint8_t>(count);
    if (block.GetAttribute(element, L"cp:vertParaperCount", count, 1u, 10u))
        m_pagesDown = static_cast<uint8_t>(count);
    uint32_t zoom = 0;
    if (block.GetAttribute(element, L"cp:userZoom", zoom, 1000u, 10000u))
        m_zoom = zoom;
    ReadToken(block, element, L"cp:printHeader", kShowTokens, m_printHeader);
    ReadToken(block, element, L"cp:headerAlign", kAlignTokens, m_headerAlign);
    ReadToken(block, element, L"cp:printFooter", kShowTokens, m_printFooter);
    ReadToken(block, element, L"cp:footerAlign", kAlignTokens, m_footerAlign);
    uint32_t shape = 0;
    // Unlike the other attributes, a missing shape overwrites the old value: -1 replaces whatever
    // id was there before.
    m_headerFileID =
        block.GetAttribute(element, L"cp:headerCharShape", shape, 0u, 0u) ? static_cast<int32_t>(shape) : -1;
    m_footerFileID =
        block.GetAttribute(element, L"cp:footerCharShape", shape, 0u, 0u) ? static_cast<int32_t>(shape) : -1;
    ReadText(element, L"cp:headerText", m_headerText);
    ReadText(element, L"cp:footerText", m_footerText);
}
