/*
 * Holds one counted reference to the last copy and hands out data sources and data objects around
 * it. A copy starts with OpenClipboard(true), which drops the held source, and CreateDataSource
 * puts a new one in its place; a paste starts at GetDataObject.
 */
#include "engine/shell/clipboard/CPlvClipboard.h"

#include <new>

#include "engine/shell/clipboard/CPlvDataObject.h"
#include "engine/shell/clipboard/CPlvDataSource.h"
#include "engine/shell/clipboard/FrameApiClipboard.h"

CPlvClipboard::~CPlvClipboard()
{
    _HoldDataSource(nullptr);
}

PRESULT CPlvClipboard::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

void CPlvClipboard::_SetInternalCopyCut(signed char on)
{
    m_flags = on != 0 ? (m_flags | kInternalCopyCut) : (m_flags & ~kInternalCopyCut);
}

void CPlvClipboard::_HoldDataSource(IPlvDataSource* source)
{
    // Adding before releasing keeps the source alive when it is already the held one and has no
    // other reference.
    if (source != nullptr)
        source->AddRef();
    if (m_held != nullptr)
        m_held->Release();
    m_held = source;
}

void CPlvClipboard::OpenClipboard(bool open)
{
    _SetInternalCopyCut(open ? 1 : 0);
    // A copy starts by dropping the old one, so that a copy that fails leaves nothing
    // stale to paste.
    if (open)
        _HoldDataSource(nullptr);
}

bool CPlvClipboard::IsEmpty()
{
    return !FrameApiGetClipBoardStatus() && m_held == nullptr;
}

IPlvDataSource* CPlvClipboard::CreateDataSource()
{
    _HoldDataSource(nullptr);
    IPlvDataSource* source = PlvNewDataSource(m_engine);
    if (source != nullptr)
        _HoldDataSource(source);
    // The caller gets a reference of its own besides the held one and has to release it.
    return source;
}

IPlvDataSource* CPlvClipboard::CreateScratchSource()
{
    return PlvNewDataSource(m_engine);
}

IPlvDataObject* CPlvClipboard::GetDataObject()
{
    if (m_held == nullptr) {
        // With nothing held but the host's status set, a new source is made so that the data
        // object's Prepare has one to start from.
        if (!FrameApiGetClipBoardStatus())
            return nullptr;
        IPlvDataSource* made = CreateDataSource();
        if (made == nullptr)
            return nullptr;
        // Drops the caller's reference; m_held keeps the source.
        made->Release();
    }
    auto* object = new (std::nothrow) BaseComObject<CPlvDataObject>(this);
    if (object == nullptr)
        return nullptr;
    object->AddRef();
    object->SetDataSource(m_held);
    return object;
}
