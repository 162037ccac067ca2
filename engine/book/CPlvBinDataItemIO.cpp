// The stored forms of a binary-data item: record 19 and the element "m:content". A link
// is written with its path and its path relative to the document, and read back
// resolved against the document's folder; other kinds carry their content id and
// format, and their data travels separately under the content name.
#include <algorithm>

#include "engine/book/CPlvBinDataItem.h"
#include "engine/book/PlvBinDataPaths.h"
#include "engine/files/IPlvNativeFile.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "foundation/CKwzComPtr.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

const tagENUMLIST kKinds[] = {
    {PLVBINDATA_TYPE_LINK, L"Detach"},
    {PLVBINDATA_TYPE_EMBED, L"Attach"},
    {PLVBINDATA_TYPE_OBJECT, L"Object"},
    {PLVBINDATA_TYPE_ONLINE, L"Online"},
    {0, nullptr},
};

// The path of the document being written or read; null outside a document run.
const wchar_t* DocumentPath(IPlvNativeFile* file)
{
    const wchar_t* path = file != nullptr ? file->_GetPathName() : nullptr;
    return path != nullptr && path[0] != 0 ? path : nullptr;
}

}  // namespace

void CPlvBinDataItem::ResolveLink(const wchar_t* document)
{
    CKwzStringW path = m_path;
    if (PlvResolveLinkPath(document, path))
        _SetPath(path);
}

void CPlvBinDataItem::_Serialize(CPlvDataBlock& block)
{
    const wchar_t* document = DocumentPath(block._GetMainCtx());
    if (block.IsStoring()) {
        block.BeginRecord(PLV_TAG_BINDATA);
        block << m_type << m_resourceGUID;
        if (_IsLink()) {
            block.WriteString(m_path, -1);
            block.WriteString(PlvMakeRelativePath(document, m_path), -1);
        } else {
            block << m_contentID;
            block.WriteString(m_format, -1);
        }
        block.EndRecord();
        return;
    }
    if (block.ReadRecord(PLV_TAG_BINDATA) != PLV_TAG_BINDATA)
        return;
    block >> m_type >> m_resourceGUID;
    if (_IsLink()) {
        CKwzStringW path;
        block._ReadStringW(path);
        // The relative path is written for other readers; the document's folder finds a
        // moved target here.
        block.ReadString(nullptr, 0);
        _SetPath(path);
        if (document != nullptr)
            ResolveLink(document);
    } else {
        uint16_t content = 0;
        block >> content;
        SetContentID(content);
        block._ReadStringW(m_format);
        _SetPath(L"");
    }
    block.EndRecord();
}

void CPlvBinDataItem::_SerializePLVX(CPlvXMLBlock& block)
{
    const wchar_t* document = DocumentPath(block._GetMainCtx());
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:content"));
        if (!element) {
            KwzRaiseError(2);
            return;
        }
        block.SetAttribute(element, L"m:type", kKinds, _GetType());
        if (_IsLink()) {
            block.SetAttributeNS(element, L"m:traget", m_path);
            block.SetAttributeNS(element, L"m:relation", PlvMakeRelativePath(document, m_path));
        } else {
            block.SetAttribute(element, L"m:id", static_cast<uint32_t>(m_contentID));
            block.SetAttributeNS(element, L"m:format", m_format);
        }
        if (IKWZXMLElement* parent = block._GetParentElement())
            parent->appendChild(element);
        return;
    }
    IKWZXMLElement* element = block._GetParentElement();
    if (element == nullptr)
        return;
    block.GetAttribute(element, L"m:type", kKinds, m_type);
    if (_IsLink()) {
        if (const wchar_t* target = block.GetAttributeNS(element, L"m:traget"))
            _SetPath(target);
        if (element->hasAttribute(L"m:relation") && document != nullptr)
            ResolveLink(document);
        return;
    }
    _SetPath(L"");
    uint32_t content = 0;
    if (block.GetAttribute(element, L"m:id", content, 0u, 0u)) {
        SetContentID(static_cast<uint16_t>(content));
        const wchar_t* format = block.GetAttributeNS(element, L"m:format");
        if (format != nullptr)
            m_format.Assign(format, std::min(CKwzStringW::SafeStrlen(format), PLVBINDATA_MAX_PATH));
    }
}
