/*
 * Records the character shapes of a paragraph so that they can later be put back or compared. A
 * save copies two or more runs into an owned array, while no run or a single run is reduced to one
 * shape id. The run count tells the other methods which of the two forms is in use and how many
 * table references the record has to give back.
 */
#include "engine/model/richtext/CPlvCharShapeSave.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/KwzPlatform.h"

namespace {
constexpr uint32_t kErrorMemory = 2;
}  // namespace

// Zeroing the source's run count hands its table references over: its destructor then gives
// nothing back, although its table pointer stays set.
CPlvCharShapeSave::CPlvCharShapeSave(CPlvCharShapeSave&& other) noexcept
    : m_runCount(std::exchange(other.m_runCount, 0)),
      m_charCount(other.m_charCount),
      m_shapeID(other.m_shapeID),
      m_runs(std::move(other.m_runs)),
      m_table(other.m_table)
{
}

CPlvCharShapeSave& CPlvCharShapeSave::operator=(CPlvCharShapeSave&& other) noexcept
{
    if (this != &other) {
        _Release();
        m_runCount = std::exchange(other.m_runCount, 0);
        m_charCount = other.m_charCount;
        m_shapeID = other.m_shapeID;
        m_runs = std::move(other.m_runs);
        m_table = other.m_table;
    }
    return *this;
}

CPlvCharShapeSave::~CPlvCharShapeSave()
{
    _Release();
}

void CPlvCharShapeSave::_Release()
{
    // A single run holds its reference through m_shapeID, longer records through each array entry,
    // and a count of 0 holds none.
    if (m_table != nullptr && m_runCount == 1)
        m_table->_Dec(static_cast<int32_t>(m_shapeID));
    if (m_table != nullptr && m_runCount >= 2) {
        for (uint32_t i = 0; i < m_runCount; ++i)
            m_table->_Dec(static_cast<int32_t>(m_runs[i].m_nID));
    }
    m_runs.reset();
    m_runCount = 0;
}

bool CPlvCharShapeSave::_Save(CKwzPara* para)
{
    _Release();
    para->_FlushCharShapeBuf();
    const uint32_t count = para->_GetCharShapeCount();
    if (count >= 2) {
        m_runs.reset(new (std::nothrow) CKwzCharShapeBuf[count]);
        if (!m_runs) {
            _IntSetLastError(kErrorMemory);
            return false;
        }
        std::copy_n(para->_GetCharShapeBuf(0), count, m_runs.get());
    } else {
        m_shapeID = count == 1 ? para->_GetCharShapeBuf(0)->m_nID : 0;
    }
    // Set only once the array is filled, so a failed allocation leaves a count of 0 and nothing to
    // release.
    m_runCount = count;
    // Only the low 16 bits are kept: 65537 characters become 1, and _Check cuts the current count
    // the same way.
    m_charCount = static_cast<uint16_t>(para->_GetCharCount());
    m_table = para->_GetCharShapeTbl();
    if (m_table == nullptr)
        return true;
    if (count == 1)
        m_table->_Inc(static_cast<int32_t>(m_shapeID));
    for (uint32_t i = 0; count >= 2 && i < count; ++i)
        m_table->_Inc(static_cast<int32_t>(m_runs[i].m_nID));
    return true;
}

bool CPlvCharShapeSave::_Restore(CKwzPara* para) const
{
    const uint32_t count = para->_GetCharCount();
    if (m_runCount < 2)
        return para->_SetCharShapeID(0, count, m_shapeID, true, true);
    // Reserving comes before the first change, so that a failure here leaves the paragraph's runs
    // alone.
    if (!para->_ReserveBuf(-1, m_runCount, -1))
        return false;
    // One run of shape 0 over the paragraph, then room for the kept runs.
    if (!para->_SetCharShapeID(0, count, 0, true, true) || !para->_SetBufSize(-1, m_runCount, -1))
        return false;
    IKwzShapeTbl<IKwzCharShape>* table = para->_GetCharShapeTbl();
    CKwzCharShapeBuf* runs = para->_GetCharShapeBuf(0);
    // The single run set above is about to be overwritten, so its reference is dropped by hand.
    // The runs written below take references of their own, and the record keeps its own for
    // another restore.
    if (table != nullptr)
        table->_Dec(static_cast<int32_t>(runs[0].m_nID));
    for (uint32_t i = 0; i < m_runCount; ++i) {
        runs[i] = m_runs[i];
        if (table != nullptr)
            table->_Inc(static_cast<int32_t>(runs[i].m_nID));
    }
    return true;
}

bool CPlvCharShapeSave::_Check(const CKwzPara* para) const
{
    return para != nullptr && static_cast<uint16_t>(para->_GetCharCount()) == m_charCount;
}

bool CPlvCharShapeSave::_Matches(CKwzPara* para) const
{
    if (!_Check(para))
        return false;
    para->_FlushCharShapeBuf();
    const uint32_t count = para->_GetCharShapeCount();
    // No run and a single run of shape 0 count as equal, since both are kept as id 0.
    if (m_runCount < 2)
        return count < 2 && (count == 1 ? para->_GetCharShapeBuf(0)->m_nID : 0) == m_shapeID;
    if (count != m_runCount)
        return false;
    const CKwzCharShapeBuf* runs = para->_GetCharShapeBuf(0);
    for (uint32_t i = 0; i < count; ++i)
        if (runs[i].m_nStart != m_runs[i].m_nStart || runs[i].m_nID != m_runs[i].m_nID)
            return false;
    return true;
}
