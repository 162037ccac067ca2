// The icons and attributes of a node as markers of its topic. A built-in icon becomes
// an icon marker of the catalogue's sign, at most one per catalogue group and topic; an
// icon the catalogue does not know shows the one fallback sign, made on first need. The
// attributes become one text marker per node, whose signs (a group per attribute name,
// a sign per value) are shared across the map.
//
// A child that cannot be read (an "icon" without "BUILTIN", an "attribute" without
// "NAME" or "VALUE") is left out and the node goes on: one bad child costs that child,
// not the node, its later siblings or the import.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "filters/library/CImportSigns.h"
#include "filters/library/PVResourceMapper.h"
#include "foundation/KwzTypes.h"

class IKWZXMLElement;
class IPlvMarker;

class FreemindMarkers {
public:
    // The texts of the "docgroups" table the markers show.
    struct Texts {
        std::wstring unnamedAttribute;
        std::wstring unknownIconGroup;
        std::wstring unknownIcon;
        std::wstring defaultIcon;
        // Empty: no fallback sign is made and unknown icons are left out.
        std::wstring unknownIconPath;
    };

    FreemindMarkers(IPlvMarker* marker, const PVResourceMapper& mapper, Texts texts);

    // The node's "icon" children as icon markers of the caret topic.
    void ReadIcons(IKWZXMLElement* node);
    // The node's "attribute" children as one text marker of the caret topic.
    void ReadAttributes(IKWZXMLElement* node);

private:
    // 1 an icon the catalogue does not know; 2 to 6 its five built-in groups.
    enum IconCategory : uint32_t {
        kUnknownIcon = 1,
        kPriorityGroup,
        kSmileysGroup,
        kFlagGroup,
        kArrowGroup,
        kSingleGroup
    };
    struct IconMarkerInfo {
        _GUID sign{};
        IconCategory category = kUnknownIcon;
    };
    struct TextMarkerInfo {
        std::wstring name;
        std::wstring value;
    };
    struct GroupNKeywordInfo {
        _GUID group{};
        _GUID sign{};
    };
    struct KeywordCountInfo {
        _GUID group{};
        uint64_t count = 0;
    };
    using Occurrences = std::multimap<std::wstring, KeywordCountInfo>;

    bool _ReadIcon(IKWZXMLElement* icon, IconMarkerInfo& info);
    bool _BuiltInCategory(const _GUID& group, IconCategory& category) const;
    bool _UnknownIconSign(_GUID& sign);
    bool _InsertIconMarker(const _GUID& sign);
    void _ReadAttribute(IKWZXMLElement* attribute, std::vector<TextMarkerInfo>& out) const;
    _GUID _AttributeSign(const TextMarkerInfo& attribute, Occurrences& occurrences);
    _GUID _NewSign(const _GUID& group, const std::wstring& value);

    IPlvMarker* m_marker;
    const PVResourceMapper& m_mapper;
    Texts m_texts;
    CImportSigns m_signs;
    std::map<std::wstring, _GUID> m_attributeGroups;
    std::multimap<std::wstring, GroupNKeywordInfo> m_attributeSigns;
    _GUID m_unknownSign{};
    _GUID m_unknownGroup{};
};
