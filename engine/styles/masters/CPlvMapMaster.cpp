/*
 * Keeps the style defaults of a sheet: tables of topic masters by type and level, shared shape ids
 * for boundaries and relationships, and the text styles of items, notes and the lock label. Calls
 * that take a caller's parameter set go through two small helpers, which check the set, and for
 * topic masters the type and level, before a member function or lambda does the work. Table access
 * goes through the bounds-checked lookups, so a bad type or level ends in false, null or 0.
 * Filling appends to the tables, so _Init expects them empty, which _Reset ensures by clearing
 * first.
 */
#include "engine/styles/masters/CPlvMapMaster.h"

#include <new>

#include "drawing/IPresentShape.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "engine/styles/masters/PlvMasterShapes.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// An operation on the caller's set, which the call holds a reference to while it runs;
// false without a set.
template <class Op>
bool WithSet(IKwzParameterSet* set, Op op)
{
    if (set == nullptr)
        return false;
    CKwzParameterSet held(set, true);
    return op(held);
}

// A topic master's operation (one of its member functions) on the caller's set for the
// master of the type and level; false without that master or a set.
template <class Member>
bool WithLevelSet(const CPlvMapMaster& map, uint32_t type, uint32_t level, IKwzParameterSet* set, Member member)
{
    // Looked up without clamping, so a level past the end fails instead of reading or changing the
    // deepest level's master. With 3 levels, level 3 gives false.
    CPlvTopicMaster* master = map._GetTopicMaster(type, level, false);
    // The master is tested first, so without one the set is never wrapped. The lambda is needed
    // because WithSet passes on the wrapped set alone, while the member function also needs its
    // master.
    return master != nullptr && WithSet(set, [&](CKwzParameterSet& held) { return (master->*member)(held); });
}

}  // namespace

// Refuses every interface id, and nulls the result so that a caller is not left with a stale
// pointer. A null result pointer is accepted.
PRESULT CPlvMapMaster::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// ---- Parameter sets ---------------------------------------------------------------------------

bool CPlvMapMaster::GetTopicMasterSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_GetParameterSet);
}

// A test checks only that the master exists. It doesn't look at the set, so a test with a null set
// can succeed where the real call returns false.
bool CPlvMapMaster::SetTopicMasterSet(bool testOnly, uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    if (testOnly)
        return _GetTopicMaster(type, level, false) != nullptr;
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_SetParameterSet);
}

bool CPlvMapMaster::GetNeuronFormSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_GetNeuronFormSet);
}

bool CPlvMapMaster::SetNeuronFormSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_SetNeuronFormSet);
}

bool CPlvMapMaster::GetNeuronShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_GetNeuronShapeSet);
}

bool CPlvMapMaster::SetNeuronShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_SetNeuronShapeSet);
}

bool CPlvMapMaster::GetFiberShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_GetFiberShapeSet);
}

bool CPlvMapMaster::SetFiberShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_SetFiberShapeSet);
}

bool CPlvMapMaster::GetCharShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_GetCharShapeSet);
}

bool CPlvMapMaster::SetCharShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_SetCharShapeSet);
}

bool CPlvMapMaster::GetParaShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_GetParaShapeSet);
}

bool CPlvMapMaster::SetParaShapeSet(uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    return WithLevelSet(*this, type, level, set, &CPlvTopicMaster::_SetParaShapeSet);
}

// The boundary shape belongs to the whole sheet, so there is no type or level to look up and the
// set is the only thing checked here.
bool CPlvMapMaster::GetBoundaryShapeSet(IKwzParameterSet* set)
{
    return WithSet(set, [this](CKwzParameterSet& s) { return PlvMasterGetShapeSet(m_boundaryShape, s); });
}

bool CPlvMapMaster::SetBoundaryShapeSet(IKwzParameterSet* set)
{
    return WithSet(set, [this](CKwzParameterSet& s) { return PlvMasterSetShapeSet(m_boundaryShape, s); });
}

bool CPlvMapMaster::GetRelationshipShapeSet(IKwzParameterSet* set)
{
    return WithSet(set, [this](CKwzParameterSet& s) { return PlvMasterGetShapeSet(m_relationshipShape, s); });
}

bool CPlvMapMaster::SetRelationshipShapeSet(IKwzParameterSet* set)
{
    return WithSet(set, [this](CKwzParameterSet& s) { return PlvMasterSetShapeSet(m_relationshipShape, s); });
}

// Note text has one style per sheet, kept in m_noteText, which does the reading and writing for
// the four note calls.
bool CPlvMapMaster::GetNoteCharShapeSet(IKwzParameterSet* set)
{
    return WithSet(set, [this](CKwzParameterSet& s) { return m_noteText._GetCharShapeSet(s); });
}

bool CPlvMapMaster::SetNoteCharShapeSet(IKwzParameterSet* set)
{
    return WithSet(set, [this](CKwzParameterSet& s) { return m_noteText._SetCharShapeSet(s); });
}

bool CPlvMapMaster::GetNoteParaShapeSet(IKwzParameterSet* set)
{
    return WithSet(set, [this](CKwzParameterSet& s) { return m_noteText._GetParaShapeSet(s); });
}

bool CPlvMapMaster::SetNoteParaShapeSet(IKwzParameterSet* set)
{
    return WithSet(set, [this](CKwzParameterSet& s) { return m_noteText._SetParaShapeSet(s); });
}

// ---- Levels -----------------------------------------------------------------------------------

bool CPlvMapMaster::AddLevelMaster(bool testOnly, uint32_t type, uint32_t level, IKwzParameterSet* set)
{
    CPlvTopicMasterTbl* table = _GetTopicMasterTbl(type);
    // The level is only validated; it doesn't choose where the new master goes. With 3 levels,
    // levels 1 to 3 are accepted and the new master becomes index 3 in each case. An empty table
    // is refused, so the first level has to come from _Init, _AddTopicMaster or _Copy.
    if (level == 0 || table == nullptr || table->empty() || level > table->size() ||
        table->size() >= PLVMASTER_MAX_LEVELS)
        return false;
    // A test stops here, after all the checks and before anything is allocated or changed.
    if (testOnly)
        return true;
    std::unique_ptr<CPlvTopicMaster> master(new (std::nothrow) CPlvTopicMaster);
    if (!master)
        return false;
    // The plain pointer is taken before the move, which leaves the unique_ptr null. The table owns
    // the master from then on.
    CPlvTopicMaster* added = master.get();
    table->push_back(std::move(master));
    // Unlike in the other set calls, a null set is no failure here: the new level keeps the
    // settings it was constructed with.
    return set == nullptr || WithSet(set, [added](CKwzParameterSet& held) { return added->_SetParameterSet(held); });
}

// Removes the level and every deeper one, because the levels of a table have no gaps. Level 0 is
// refused, so this call can't empty a table.
bool CPlvMapMaster::RemoveLevelMaster(bool testOnly, uint32_t type, uint32_t level)
{
    CPlvTopicMasterTbl* table = _GetTopicMasterTbl(type);
    if (level == 0 || table == nullptr || table->empty() || level >= table->size())
        return false;
    // The level serves as the new size: with 4 levels, removing level 2 keeps indices 0 and 1 and
    // destroys the masters at 2 and 3.
    if (!testOnly)
        table->resize(level);
    return true;
}

uint32_t CPlvMapMaster::_GetLevelCount(uint32_t type) const
{
    const CPlvTopicMasterTbl* table = _GetTopicMasterTbl(type);
    return table != nullptr ? static_cast<uint32_t>(table->size()) : 0;
}

CPlvTopicMasterTbl* CPlvMapMaster::_GetTopicMasterTbl(uint32_t type)
{
    return type < PLVMASTER_TYPE_COUNT ? &m_tables[type] : nullptr;
}

const CPlvTopicMasterTbl* CPlvMapMaster::_GetTopicMasterTbl(uint32_t type) const
{
    return type < PLVMASTER_TYPE_COUNT ? &m_tables[type] : nullptr;
}

// The table keeps ownership of the returned master. The pointer survives growth of the table,
// since the masters are separate heap objects, but not the removal of its level, _Clear or a _Copy
// into this map. The master can be changed even though the method is const.
CPlvTopicMaster* CPlvMapMaster::_GetTopicMaster(uint32_t type, uint32_t level, bool clamp) const
{
    const CPlvTopicMasterTbl* table = _GetTopicMasterTbl(type);
    if (table == nullptr || table->empty())
        return nullptr;
    if (level < table->size())
        return (*table)[level].get();
    return clamp ? table->back().get() : nullptr;
}

// With 4 levels, level 7 becomes 3. An empty table gives 0 as well, so the result alone doesn't
// prove that a master exists.
uint32_t CPlvMapMaster::_GetValidateLevel(uint32_t type, uint32_t level) const
{
    const uint32_t count = _GetLevelCount(type);
    if (level < count)
        return level;
    return count > 0 ? count - 1 : 0;
}

// The master comes by reference so that a refusal leaves it with the caller; after success the
// caller's pointer is null.
bool CPlvMapMaster::_AddTopicMaster(uint32_t type, std::unique_ptr<CPlvTopicMaster>& master)
{
    CPlvTopicMasterTbl* table = _GetTopicMasterTbl(type);
    if (!master || table == nullptr || table->size() >= PLVMASTER_MAX_LEVELS)
        return false;
    table->push_back(std::move(master));
    return true;
}

void CPlvMapMaster::_ClearTopicMasterTbl(uint32_t type)
{
    if (CPlvTopicMasterTbl* table = _GetTopicMasterTbl(type))
        table->clear();
}

// Uses the exact level without clamping, so a missing level gives false rather than the deepest
// level's text.
bool CPlvMapMaster::_GetLevelSubtext(uint32_t type, uint32_t level, wchar_t* buffer, int32_t length) const
{
    const CPlvTopicMaster* master = _GetTopicMaster(type, level, false);
    return master != nullptr && master->_GetSubtext(buffer, length);
}

bool CPlvMapMaster::_SetLevelSubtext(uint32_t type, uint32_t level, const wchar_t* text)
{
    CPlvTopicMaster* master = _GetTopicMaster(type, level, false);
    return master != nullptr && master->_SetSubtext(text);
}

// ---- Item styles and defaults -------------------------------------------------------------------

CPlvTextMarkerMaster* CPlvMapMaster::_GetTextMarkerMaster(uint32_t ctrlID)
{
    if (ctrlID == PLVCTRLID_TEXTMARKER)
        return &m_textMarker;
    return ctrlID == PLVCTRLID_RESOURCE ? &m_resource : nullptr;
}

void CPlvMapMaster::_SetBoundaryShapeID(uint32_t id)
{
    PlvMoveShapeRef(m_boundaryShape, id);
}

void CPlvMapMaster::_SetRelationshipShapeID(uint32_t id)
{
    PlvMoveShapeRef(m_relationshipShape, id);
}

IPresentShape* CPlvMapMaster::_GetBoundaryShape() const
{
    return PlvGetShape(m_boundaryShape);
}

IPresentShape* CPlvMapMaster::_GetRelationshipShape() const
{
    return PlvGetShape(m_relationshipShape);
}

// ---- Life ---------------------------------------------------------------------------------------

bool CPlvMapMaster::_Init()
{
    // Gives each type its level 0, which AddLevelMaster needs before it can add more. On tables
    // that aren't empty this would append a further level instead. A failure returns at once and
    // leaves the masters already added in place.
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
        std::unique_ptr<CPlvTopicMaster> master(new (std::nothrow) CPlvTopicMaster);
        if (!master || !_AddTopicMaster(type, master))
            return false;
    }
    _SetRelationshipShapeID(1);
    m_relationshipCatalog = 0;
    m_relationshipZorder = 0;
    _SetBoundaryShapeID(1);
    m_boundary = PLVMAPMASTER_BOUNDARY_TRUMPET;
    m_boundaryCatalog = 0;
    if (!_InitItemStyles())
        return false;
    m_defaultFloating = PLVMASTER_FLOATING;
    return true;
}

void CPlvMapMaster::_Clear()
{
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type)
        _ClearTopicMasterTbl(type);
    // The shapes are released while the members still hold their ids; setting them to 1 first
    // would lose track of which shapes to release.
    PlvReleaseShape(m_relationshipShape);
    PlvReleaseShape(m_boundaryShape);
    m_relationshipShape = 1;
    m_boundaryShape = 1;
    m_defaultFloating = PLVMASTER_FLOATING;
    m_textMarker._Clear();
    m_resource._Clear();
    m_noteText._Clear();
    m_lockText._Clear();
}

bool CPlvMapMaster::_Copy(const CPlvMapMaster& other)
{
    // Shape ids go through the setters so that the references move along with them; a plain
    // assignment would leave the references on the old ids. The values below are plain numbers and
    // are simply assigned.
    _SetBoundaryShapeID(other.m_boundaryShape);
    _SetRelationshipShapeID(other.m_relationshipShape);
    m_defaultFloating = other.m_defaultFloating;
    m_boundary = other.m_boundary;
    m_boundaryCatalog = other.m_boundaryCatalog;
    m_relationshipCatalog = other.m_relationshipCatalog;
    m_relationshipZorder = other.m_relationshipZorder;
    for (uint32_t type = 0; type < PLVMASTER_TYPE_COUNT; ++type) {
        // Each table is emptied just before it is refilled, so the copied levels replace the old
        // ones and keep their indices. If an allocation fails, the tables of later types still
        // hold their former levels.
        _ClearTopicMasterTbl(type);
        for (const std::unique_ptr<CPlvTopicMaster>& source : other.m_tables[type]) {
            std::unique_ptr<CPlvTopicMaster> master(new (std::nothrow) CPlvTopicMaster);
            if (!master)
                return false;
            // Each level gets a master of its own, so later changes to one map's levels don't
            // reach the other's.
            master->_Copy(*source);
            _AddTopicMaster(type, master);
        }
    }
    m_textMarker._Copy(other.m_textMarker);
    m_resource._Copy(other.m_resource);
    m_noteText._Copy(other.m_noteText);
    return true;
}

// Walks the same styles that _Clear resets, the lock text included, though _Copy leaves that one
// out. A new member that holds a shape id has to be added here too, or its id would not reach the
// mapper.
void CPlvMapMaster::_CollectShapeIDs(IKwzShapeMapperCtx& mapper) const
{
    for (const CPlvTopicMasterTbl& table : m_tables) {
        for (const std::unique_ptr<CPlvTopicMaster>& master : table)
            master->_CollectShapeIDs(mapper);
    }
    // Both sheet-wide shapes are reported in two ways: the records collected from the shape, and
    // the shape's own id under the draw-shape map.
    PlvCollectShapeRecords(mapper, m_boundaryShape);
    PlvCollectShapeRecords(mapper, m_relationshipShape);
    mapper.AddID(KWZ_IDMAP_DRAWSHAPE, m_boundaryShape);
    mapper.AddID(KWZ_IDMAP_DRAWSHAPE, m_relationshipShape);
    m_textMarker._CollectShapeIDs(mapper);
    m_resource._CollectShapeIDs(mapper);
    m_noteText._CollectShapeIDs(mapper);
    m_lockText._CollectShapeIDs(mapper);
}
