#include "engine/files/CPlvFileShapeMapper.h"

#include <algorithm>
#include <new>

#include "storage/stream/KwzThrowMode.h"

namespace {
// Last-error code of a failed allocation.
constexpr uint32_t kErrorMemory = 2;
}  // namespace

int32_t CPlvFileShapeMapper::CMapTbl::_Find(uint32_t id, int32_t* insertAt) const
{
    const auto at = std::lower_bound(m_items.begin(), m_items.end(), id);
    const auto position = static_cast<int32_t>(at - m_items.begin());
    if (insertAt != nullptr)
        *insertAt = position;
    return at != m_items.end() && *at == id ? position : -1;
}

bool CPlvFileShapeMapper::CMapTbl::_Add(uint32_t id)
{
    int32_t at = 0;
    if (_Find(id, &at) >= 0)
        return true;
    if (!_Reserve())
        return false;
    m_items.insert(m_items.begin() + at, id);
    return true;
}

bool CPlvFileShapeMapper::CMapTbl::_Add2(uint32_t id)
{
    if (!_Reserve())
        return false;
    m_items.push_back(id);
    return true;
}

void CPlvFileShapeMapper::CMapTbl::_RemoveAll()
{
    std::vector<uint32_t>().swap(m_items);
}

uint32_t CPlvFileShapeMapper::CMapTbl::_SafeGet(int32_t i) const
{
    return i >= 0 && i < _GetCount() ? m_items[static_cast<size_t>(i)] : 0;
}

uint32_t CPlvFileShapeMapper::CMapTbl::_SafeGet2(int32_t i) const
{
    return i > 0 ? _SafeGet(i - 1) : 0;
}

int32_t CPlvFileShapeMapper::CMapTbl::_SafeFind(uint32_t id) const
{
    return std::max(_Find(id), 0);
}

int32_t CPlvFileShapeMapper::CMapTbl::_SafeFind2(uint32_t id) const
{
    return id == 0 ? 0 : _Find(id) + 1;
}

bool CPlvFileShapeMapper::CMapTbl::_Reserve()
{
    const int32_t count = _GetCount();
    if (count % kBlock != 0 || count < _GetCapacity())
        return true;
    try {
        m_items.reserve(static_cast<size_t>(count / kBlock + 1) * kBlock);
    } catch (const std::bad_alloc&) {
        return KwzRaiseError(kErrorMemory);
    }
    return true;
}
