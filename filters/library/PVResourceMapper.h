// Foreign names of icons, shapes, line styles, alignments and layouts turned into what
// the engine uses instead: a sign of the built-in icon catalogue or an engine number.
// Each importer owns one mapper and loads the table set of its format; a name the
// mapper does not know is answered as not found and the importer decides what to do.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/KwzTypes.h"

// Table sets of LoadTables.
inline constexpr int PV_RESOURCE_SET_MINDMANAGER = 1;
inline constexpr int PV_RESOURCE_SET_FREEMIND = 2;
inline constexpr int PV_RESOURCE_SET_XMIND = 3;

// The tables, one per lookup.
enum PVResourceTable : int {
    PV_TABLE_TOPIC_SHAPE,
    PV_TABLE_ALIGN,
    PV_TABLE_CALLOUT_SHAPE,
    PV_TABLE_BRANCH_SHAPE,
    PV_TABLE_BOUNDARY_SHAPE,
    PV_TABLE_RELATIONSHIP_SHAPE,
    PV_TABLE_ICON,
    PV_TABLE_DASH_STYLE,
    PV_TABLE_CONNECTION_POINT,
    PV_TABLE_CONNECTION_ARROW,
    PV_TABLE_PARA,
    PV_TABLE_PICTURE_POSITION,
    PV_TABLE_MIRROR,
    PV_TABLE_GROW_DIRECTION,
    PV_TABLE_COUNT,
};

class PVResourceMapper {
public:
    // Row kinds of ResourceMappingInfo::nType.
    static constexpr uint32_t kIconRow = 0;
    static constexpr uint32_t kValueRow = 1;

    struct ResourceMappingInfo {
        uint32_t nType = kIconRow;
        // An icon row's sign group and sign in the built-in catalogue.
        _GUID guidGroup{};
        _GUID guidSign{};
        // A value row's engine number; the number an icon row carries (a task
        // percentage), else 0.
        int32_t nValue = 0;
    };

    // An unusable mapper: every lookup answers false until a set is loaded.
    PVResourceMapper() = default;
    virtual ~PVResourceMapper() = default;

    // Replaces every row by the rows of the set (PV_RESOURCE_SET_*); a set number it
    // does not know leaves the tables empty. The mapper is usable afterwards.
    bool LoadTables(int set);

    // Each answers true with the name's row copied out; false, out untouched, when the
    // mapper is not usable, the name is null or its table has no row of exactly that
    // name (case included).
    bool GetTopicShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetAlignInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetCalloutShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetBranchShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetBoundaryShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetRelationshipShapeInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetIconResourceInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetLineDashStyleInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetConnectionPointInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetConnectionArroweInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetParaInfo(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetPicturePosition(const wchar_t* name, ResourceMappingInfo& out) const;
    bool GetMirrorType(const wchar_t* name, ResourceMappingInfo& out) const;
    // The growth direction word: family in the high byte (1 map, 2 tree, 3 class, 4
    // org-chart), side in the low byte.
    bool GetGrowDirectionType(const wchar_t* name, ResourceMappingInfo& out) const;

    // The lookup of one table.
    bool Find(PVResourceTable table, const wchar_t* name, ResourceMappingInfo& out) const;

private:
    bool m_usable = false;
    std::map<std::wstring, ResourceMappingInfo> m_tables[PV_TABLE_COUNT];
};
