/*
 * Keeps a packed colour in step with the colour table while it is built, assigned and serialized.
 * Each serializer works on a local copy of the value, lets the colour context convert it, and
 * passes a value it has read to Assign, which takes the reference. Without a context, two of the
 * three forms fall back to the plain 64-bit value.
 */
#include "drawing/CPlvRawColor.h"

#include "drawing/IPresentColorCtx.h"
#include "drawing/IPresentEngine.h"
#include "drawing/PlvPresentEngineProc.h"
#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {

const wchar_t kValueAttribute[] = L"m:value";

// The colour context of the drawing facade (made on the first request); null before the
// engine exists or when the facade cannot be made.
IPresentColorCtx* ColorCtx()
{
    IPresentEngine* present = PlvGetPresentEngine();
    return present ? present->GetColorCtx() : nullptr;
}

}  // namespace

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
    // The new value is counted before the old one is given up, so the order stays right for
    // assigning the same value should _DecColorRef ever release something.
    if (addRef)
        _IncColorRef(value);
    _DecColorRef(m_value);
    m_value = value;
    return true;
}

void CPlvRawColor::_IncColorRef(uint64_t value)
{
    // The id is bits 32-47: 0x01FF000500000000 gives 5 and is counted, while 0x01FF000000123456
    // gives 0 and never reaches the context.
    if (_TableID(value) == 0)
        return;
    if (IPresentColorCtx* ctx = ColorCtx())
        ctx->AddColorRef(value);
}

void CPlvRawColor::_DecColorRef(uint64_t) {}

void CPlvRawColor::_Serialize(CKwzArchive& archive)
{
    uint64_t value = m_value;
    if (IPresentColorCtx* ctx = ColorCtx())
        ctx->SerializeColor(archive, value);
    else if (archive.IsStoring())
        archive << static_cast<unsigned long long>(value);
    else
        value = archive._ReadQWord();
    // When storing, the local copy is dropped, so writing a colour takes no extra reference.
    if (!archive.IsStoring())
        Assign(value, true);
}

void CPlvRawColor::_SerializePLVX(CKwzXMLBlock& block, const wchar_t* name)
{
    if (IPresentColorCtx* ctx = ColorCtx()) {
        uint64_t value = m_value;
        ctx->SerializeColorXml(block, name, value);
        if (!block.IsStoring())
            Assign(value, true);
        return;
    }
    // Without a colour context: the plain value as a child element of that name.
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
    // Stays 0 when the parent or the named child is missing, so such a read replaces the old
    // colour with 0, which takes no reference.
    int64_t value = 0;
    if (parent) {
        CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(parent, name));
        if (element)
            block.GetAttribute(element, kValueAttribute, value, 0, 0);
    }
    Assign(static_cast<uint64_t>(value), true);
}

bool CPlvRawColor::_Serialize2(CKwzArchive& archive)
{
    IPresentColorCtx* ctx = ColorCtx();
    // No plain-value fallback here: it could not carry the table record that this form includes.
    if (!ctx)
        return false;
    uint64_t value = m_value;
    // Leaves before Assign, so a failed read keeps the old colour.
    if (!ctx->SerializeColorSelf(archive, value))
        return false;
    if (!archive.IsStoring())
        Assign(value, true);
    return true;
}
