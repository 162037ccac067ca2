/*
 * LoadTables spreads the rows of one format over an array of maps, one map per kind of resource,
 * keyed by the foreign name. The named getters only choose the table; Find does the checks and the
 * lookup for all of them. Loading must come first, since Find refuses until then.
 */
#include "filters/library/PVResourceMapper.h"

#include "filters/library/PVResourceRows.h"

bool PVResourceMapper::LoadTables(int set)
{
    for (auto& table : m_tables)
        table.clear();
    // Set even when the set number yields no rows; lookups then fail because the tables are empty,
    // and the result is true all the same.
    m_usable = true;
    for (const PVRESOURCEROW& row : PvResourceRows(set)) {
        ResourceMappingInfo info;
        // An icon row keeps the default nType, kIconRow, and gets its two GUIDs from the row's
        // numbers, which fill only the first field. Any other row leaves the GUIDs null.
        if (row.table == PV_TABLE_ICON) {
            info.guidGroup = _GUID{row.group, 0, 0, {}};
            info.guidSign = _GUID{row.sign, 0, 0, {}};
        } else {
            info.nType = kValueRow;
        }
        // Copied for both kinds, since an icon row may carry a number too.
        info.nValue = row.value;
        // The first row of a name stays.
        m_tables[row.table].emplace(row.name, info);
    }
    return m_usable;
}

bool PVResourceMapper::Find(PVResourceTable table, const wchar_t* name, ResourceMappingInfo& out) const
{
    // The enum is backed by int and can hold values outside its names, so the range is checked
    // before it indexes the array. PV_TABLE_COUNT is itself one past the last table.
    if (!m_usable || name == nullptr || table < 0 || table >= PV_TABLE_COUNT)
        return false;
    const auto found = m_tables[table].find(name);
    if (found == m_tables[table].end())
        return false;
    // A copy, so the caller's result stays valid when another set is loaded.
    out = found->second;
    return true;
}

bool PVResourceMapper::GetTopicShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_TOPIC_SHAPE, name, out);
}

bool PVResourceMapper::GetAlignInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_ALIGN, name, out);
}

bool PVResourceMapper::GetCalloutShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_CALLOUT_SHAPE, name, out);
}

bool PVResourceMapper::GetBranchShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_BRANCH_SHAPE, name, out);
}

bool PVResourceMapper::GetBoundaryShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_BOUNDARY_SHAPE, name, out);
}

bool PVResourceMapper::GetRelationshipShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_RELATIONSHIP_SHAPE, name, out);
}

bool PVResourceMapper::GetIconResourceInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_ICON, name, out);
}

bool PVResourceMapper::GetLineDashStyleInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_DASH_STYLE, name, out);
}

bool PVResourceMapper::GetConnectionPointInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_CONNECTION_POINT, name, out);
}

bool PVResourceMapper::GetConnectionArroweInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_CONNECTION_ARROW, name, out);
}

bool PVResourceMapper::GetParaInfo(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_PARA, name, out);
}

bool PVResourceMapper::GetPicturePosition(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_PICTURE_POSITION, name, out);
}

bool PVResourceMapper::GetMirrorType(const wchar_t* name, ResourceMappingInfo& out) const
{
    return Find(PV_TABLE_MIRROR, name, out);
}

bool PVResourceMapper::GetGrowDirectionType(const wchar_t* name, ResourceMappingInfo& out) const
{
    // The caller splits the word in nValue: 0x0201 means family 2, tree, with side 1.
    return Find(PV_TABLE_GROW_DIRECTION, name, out);
}
