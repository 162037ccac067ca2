// The stored forms of a numbering: record 25 of the document files, the self-contained
// records of the clipboard's paragraph shapes, and the element "m:number".
#include <cwchar>

#include "engine/text/numbering/CPlvNumberingShape.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

// Lets the reader pass over text nodes and other elements among the children. The name is compared
// with its prefix.
bool IsNumberHead(IKWZXMLNode* node)
{
    if (!node || node->getNodeType() != KWZXML_ELEMENT_NODE)
        return false;
    const wchar_t* name = node->getNodeName();
    return name && std::wcscmp(name, L"m:numberhead") == 0;
}

// A read that failed after its record was found: the record is left and the archive
// error raised.
bool FailRead(CKwzDataBlock& block)
{
    // The record has to be left first, because nothing after a throw would run.
    block.EndRecord();
    KwzThrowLastError();
    return false;
}

}  // namespace

bool CPlvNumberingShape::_Serialize(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_NUMBERING);
        bool written = true;
        // The head is written before the earlier result is tested, so one failure does not skip
        // the heads after it and the record keeps its nine-head layout.
        for (CPlvParaHeadingShape2& head : m_heads)
            written = head._Serialize(block) && written;
        block << m_nStartNumber << m_guid;
        // EndRecord comes first in the test for the same reason: the record must be closed even
        // after a failed head.
        return block.EndRecord() && written;
    }
    if (block.ReadRecord(PLV_TAG_NUMBERING) != PLV_TAG_NUMBERING)
        return false;
    // Read aside, so a record cut short changes nothing.
    CPlvNumberingShape read;
    for (CPlvParaHeadingShape2& head : read.m_heads) {
        if (!head._Serialize(block))
            return FailRead(block);
    }
    block >> read.m_nStartNumber >> read.m_guid;
    block.EndRecord();
    if (!_Assign(read))
        return false;
    // Must follow _Assign, which copies the 0 of the fresh object. Left at 0, the numbering could
    // equal a table entry of the same content that never took a sequence.
    _NewSequence();
    return true;
}

bool CPlvNumberingShape::_SerializeWithShapes(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        // Each head writes records of its own, so no enclosing record is open here and the first
        // failure can return at once.
        for (CPlvParaHeadingShape2& head : m_heads) {
            if (!head._SerializeWithShapes(block))
                return false;
        }
        block.BeginRecord(PLV_TAG_NUMBERING);
        block << m_nStartNumber << m_guid;
        return block.EndRecord();
    }
    CPlvNumberingShape read;
    // The heads' records come before the numbering's own and must be read in that order.
    for (CPlvParaHeadingShape2& head : read.m_heads) {
        if (!head._SerializeWithShapes(block))
            return false;
    }
    if (block.ReadRecord(PLV_TAG_NUMBERING) != PLV_TAG_NUMBERING)
        return false;
    block >> read.m_nStartNumber >> read.m_guid;
    block.EndRecord();
    if (!_Assign(read))
        return false;
    _NewSequence();
    return true;
}

void CPlvNumberingShape::_SerializePLVX(CKwzXMLBlock& block, uint32_t id)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (!block.IsStoring()) {
        if (!parent)
            return;
        int32_t start = 0;
        // The limits match the 16-bit start number, so the cast in _SetStartNumber loses nothing.
        if (block.GetAttribute(parent, L"m:start", start, 0, 65535))
            _SetStartNumber(static_cast<uint32_t>(start));
        _GUID guid{};
        if (block.GetAttributeUUID(parent, L"m:uuid", guid))
            m_guid = guid;
        if (!parent->hasChildNodes())
            return;
        CKwzComPtr<IKWZXMLNodeList> children(parent->getChildNodes());
        const uint32_t count = children ? children->getLength() : 0;
        for (uint32_t i = 0; i < count; ++i) {
            CKwzComPtr<IKWZXMLNode> node(children->item(static_cast<int32_t>(i)));
            if (!IsNumberHead(node))
                continue;
            auto* child = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
            int32_t level = 0;
            // Stored levels count from 1, the heads from 0: "m:level" 3 fills m_heads[2]. Values
            // of 0 and 10 pass the attribute's limits but have no head, so they are skipped.
            if (!child || !block.GetAttribute(child, L"m:level", level, 0, 10) || level < 1 ||
                level > static_cast<int32_t>(PLV_NUMBERING_LEVELS))
                continue;
            // A head reads from the block's parent element, so its own element is put there for
            // the call and the numbering's is put back afterwards.
            block._SetParentElement(child);
            m_heads[level - 1]._SerializePLVX(block, level);
            block._SetParentElement(parent);
        }
        _NewSequence();
        return;
    }
    CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:number"));
    if (!element) {
        _IntSetLastError(2);
        KwzThrowLastError();
        return;
    }
    block.SetAttribute(element, L"m:id", id);
    block.SetAttribute(element, L"m:start", static_cast<int32_t>(m_nStartNumber));
    block.SetAttributeUUID(element, L"m:uuid", m_guid);
    // The heads add their elements under the block's parent element, which is therefore the new
    // element until all nine are written.
    block._SetParentElement(element);
    for (uint32_t level = 1; level <= PLV_NUMBERING_LEVELS; ++level)
        m_heads[level - 1]._SerializePLVX(block, static_cast<int32_t>(level));
    block._SetParentElement(parent);
    // The element is attached last, so one that received no heads never reaches the document.
    if (parent && element->hasChildNodes())
        parent->appendChild(element);
}
