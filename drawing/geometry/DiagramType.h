// What a diagram is: its type word (the high byte names the family, the whole word the
// kind) and its catalogue, the number of its preset geometry.
#pragma once

#include <cstdint>

#include "drawing/type/ClassTypeEnum.h"

namespace Present::Drawing {

using DiagramType = Present::Type::ClassTypeEnum<uint16_t>;
using Catalog = Present::Type::ClassTypeEnum<uint32_t>;

// Type words. In hit testing, 0 stands for any family.
inline constexpr uint16_t kDiagramNone = 0;
inline constexpr uint16_t kDiagramFigure = 256;
inline constexpr uint16_t kDiagramPicFrame = 258;
inline constexpr uint16_t kDiagramUnderline = 259;
inline constexpr uint16_t kDiagramTwig = 512;
inline constexpr uint16_t kDiagramRelation = 768;
inline constexpr uint16_t kDiagramOutline = 1024;

inline uint8_t _GetDiagramFamily(uint16_t type)
{
    return static_cast<uint8_t>(type >> 8);
}
inline bool _IsFigureType(uint16_t type)
{
    return _GetDiagramFamily(type) == 1;
}
inline bool _IsTwigType(uint16_t type)
{
    return _GetDiagramFamily(type) == 2;
}
inline bool _IsRelationType(uint16_t type)
{
    return _GetDiagramFamily(type) == 3;
}
inline bool _IsOutlineType(uint16_t type)
{
    return _GetDiagramFamily(type) == 4;
}
inline bool _IsPicFrameType(uint16_t type)
{
    return type == kDiagramPicFrame;
}
inline bool _IsNoneType(uint16_t type)
{
    return type == kDiagramNone;
}

// Catalogue ranges: twigs (branch lines) 100-107, relations 200-203, outlines
// (boundaries) 300-308 of which 300-304 are rings and 305-308 brackets, figures
// (topic shapes) 400-411.
inline bool _IsTwigCatalog(uint32_t catalog)
{
    return catalog >= 100 && catalog < 108;
}
inline bool _IsRelationCatalog(uint32_t catalog)
{
    return catalog >= 200 && catalog < 204;
}
inline bool _IsOutlineCatalog(uint32_t catalog)
{
    return catalog >= 300 && catalog < 309;
}
inline bool _IsRingOutline(uint32_t catalog)
{
    return catalog >= 300 && catalog <= 304;
}
inline bool _IsBracketOutline(uint32_t catalog)
{
    return catalog > 304 && catalog < 309;
}
inline bool _IsFigureCatalog(uint32_t catalog)
{
    return catalog >= 400 && catalog < 412;
}

}  // namespace Present::Drawing
