#include "drawing/CPlvRawColor.h"

#include "drawing/IPresentColorCtx.h"
#include "foundation/CKwzComPtr.h"
#include "storage/CKwzArchive.h"
#include "storage/CKwzXMLBlock.h"

namespace {
const wchar_t kValueAttribute[] = L"m:value";
}

CPlvRawColor::CPlvRawColor(uint64_t value) : CRawColor(value)
{
    _IncColorRef(value);
}

CPlvRawColor::~CPlvRawColor()
{
    _DecColorRef(m_value);
}

CPlvRawColor& CPlvRawColor::operator=(const CPlvRawColor& other)
{
    m_value = other.m_value;
    return *this;
}

bool CPlvRawColor::Assign(uint64_t value, bool addRef)
{
    if (addRef)
        _IncColorRef(value);
    _DecColorRef(m_value);
    m_value = value;
    return true;
}

void CPlvRawColor::_IncColorRef(uint64_t value)
{
    IPresentColorCtx* ctx = PlvGetPresentColorCtx();
    if (ctx && _TableID(value) != 0)
        ctx->_AddColorRef(value);
}

void CPlvRawColor::_DecColorRef(uint64_t)
{
    // Colour-table records keep every reference _IncColorRef gave them: a shape value
    // may be copied freely without counting, so no copy can tell which reference it
    // would give back.
}

void CPlvRawColor::_Serialize(CKwzArchive& archive)
{
    uint64_t value = m_value;
    if (IPresentColorCtx* ctx = PlvGetPresentColorCtx())
        ctx->_SerializeColor(archive, value);
    else if (archive.IsStoring())
        archive << static_cast<unsigned long long>(value);
    else
        value = archive._ReadQWord();
    if (!archive.IsStoring())
        Assign(value, true);
}

void CPlvRawColor::_SerializePLVX(CKwzXMLBlock& block, const wchar_t* name)
{
    if (IPresentColorCtx* ctx = PlvGetPresentColorCtx()) {
        uint64_t value = m_value;
        ctx->_SerializeColorPLVX(block, name, value);
        if (!block.IsStoring())
            Assign(value, true);
        return;
    }
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        if (!parent)
            return;
        CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(name));
        if (!element)
            return;
        block.SetAttribute(element, kValueAttribute, static_cast<int64_t>(m_value));
        parent->appendChild(element);
        return;
    }
    int64_t value = 0;
    if (parent) {
        CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(parent, name));
        if (element)
            block.GetAttribute(element, kValueAttribute, value, 0, 0);
    }
    Assign(static_cast<uint64_t>(value), true);
}

bool CPlvRawColor::_SerializeRecord(CKwzArchive& archive)
{
    IPresentColorCtx* ctx = PlvGetPresentColorCtx();
    if (!ctx)
        return false;
    uint64_t value = m_value;
    if (!ctx->_SerializeColorRecord(archive, value))
        return false;
    if (!archive.IsStoring())
        Assign(value, true);
    return true;
}
