// The process-wide tables of the drawing library's shape-format records, their table
// ids (the numbers by which id mappers and collectors name them) and the record tags of
// their binary forms. Records are named by 16-bit ids, so every table stops at 0xFFFE.
// Emptying or destroying a table drops its records without their destructors: a record
// never gives references back into a table that may already be gone.
#pragma once

#include <cstdint>

#include "foundation/CKwzShapeTbl.h"

class CPresentGradient;
class CPresentTexture;
class CPresentHatch;
class CPresentShadow;
class CPresentPicture;
class CPresent3DFormat;
class CPresentColor;
class CPresentFill;
class CPresentLine;
class CPresentShape;

inline constexpr int32_t PRESENT_TBL_GRADIENT = 256;
inline constexpr int32_t PRESENT_TBL_TEXTURE = 257;
inline constexpr int32_t PRESENT_TBL_HATCH = 258;
inline constexpr int32_t PRESENT_TBL_FILL = 259;
inline constexpr int32_t PRESENT_TBL_LINE = 260;
inline constexpr int32_t PRESENT_TBL_SHADOW = 261;
inline constexpr int32_t PRESENT_TBL_PICTURE = 262;
inline constexpr int32_t PRESENT_TBL_3DFORMAT = 263;
inline constexpr int32_t PRESENT_TBL_SHAPE = 264;
inline constexpr int32_t PRESENT_TBL_COLOR = 265;
// The id collectors' table of binary-data ids.
inline constexpr uint32_t PRESENT_TBL_BINDATA = 0;
inline constexpr int32_t PRESENT_TBL_MAX_ID = 0xFFFE;

// Record tags: the records' own forms, then the editing contexts' state records.
inline constexpr uint32_t PRESENT_TAG_GRADIENT = 992;
inline constexpr uint32_t PRESENT_TAG_TEXTURE = 993;
inline constexpr uint32_t PRESENT_TAG_HATCH = 994;
inline constexpr uint32_t PRESENT_TAG_FILL = 995;
inline constexpr uint32_t PRESENT_TAG_LINE = 996;
inline constexpr uint32_t PRESENT_TAG_SHADOW = 997;
inline constexpr uint32_t PRESENT_TAG_PICTURE = 998;
inline constexpr uint32_t PRESENT_TAG_3DFORMAT = 999;
inline constexpr uint32_t PRESENT_TAG_SHAPE = 1000;
inline constexpr uint32_t PRESENT_TAG_COLOR = 1001;
inline constexpr uint32_t PRESENT_TAG_GRADIENT_CTX = 1008;
inline constexpr uint32_t PRESENT_TAG_TEXTURE_CTX = 1009;
inline constexpr uint32_t PRESENT_TAG_HATCH_CTX = 1010;
inline constexpr uint32_t PRESENT_TAG_FILL_CTX = 1011;
inline constexpr uint32_t PRESENT_TAG_LINE_CTX = 1012;
inline constexpr uint32_t PRESENT_TAG_SHADOW_CTX = 1013;
inline constexpr uint32_t PRESENT_TAG_PICTURE_CTX = 1014;
inline constexpr uint32_t PRESENT_TAG_3DFORMAT_CTX = 1015;

CKwzShapeTbl<CPresentGradient>* GetPresentGradientTbl();
CKwzShapeTbl<CPresentTexture>* GetPresentTextureTbl();
CKwzShapeTbl<CPresentHatch>* GetPresentHatchTbl();
CKwzShapeTbl<CPresentShadow>* GetPresentShadowTbl();
CKwzShapeTbl<CPresentPicture>* GetPresentPictureTbl();
CKwzShapeTbl<CPresent3DFormat>* GetPresent3DFormatTbl();
CKwzShapeTbl<CPresentFill>* GetPresentFillTbl();
CKwzShapeTbl<CPresentLine>* GetPresentLineTbl();
CKwzShapeTbl<CPresentShape>* GetPresentShapeTbl();
// Seeded with its entries 0 and 1 at its first use, so that no colour record ever gets
// id 0 (which colour values read as none) or the reserved id 1.
CKwzShapeTbl<CPresentColor>* GetPresentColorTbl();

// The tables bound to the record types, for the id holders.
CKwzShapeTbl<CPresentPicture>* KwzShapeTblOf(const CPresentPicture*);
CKwzShapeTbl<CPresentColor>* KwzShapeTblOf(const CPresentColor*);
inline CKwzShapeTbl<CPresentGradient>* KwzShapeTblOf(const CPresentGradient*)
{
    return GetPresentGradientTbl();
}
inline CKwzShapeTbl<CPresentTexture>* KwzShapeTblOf(const CPresentTexture*)
{
    return GetPresentTextureTbl();
}
inline CKwzShapeTbl<CPresentHatch>* KwzShapeTblOf(const CPresentHatch*)
{
    return GetPresentHatchTbl();
}
inline CKwzShapeTbl<CPresentShadow>* KwzShapeTblOf(const CPresentShadow*)
{
    return GetPresentShadowTbl();
}
inline CKwzShapeTbl<CPresent3DFormat>* KwzShapeTblOf(const CPresent3DFormat*)
{
    return GetPresent3DFormatTbl();
}
inline CKwzShapeTbl<CPresentFill>* KwzShapeTblOf(const CPresentFill*)
{
    return GetPresentFillTbl();
}
inline CKwzShapeTbl<CPresentLine>* KwzShapeTblOf(const CPresentLine*)
{
    return GetPresentLineTbl();
}

// The entry a holder names, or a default record while the table is not seeded.
template <class T, class W>
const T& PresentEntry(const CKwzShapeID<T, W>& holder)
{
    static const T none;
    const T* entry = holder._Get();
    return entry ? *entry : none;
}

// Seeds the record tables (all but the colour table) with their two fixed entries
// (seeding a seeded table changes nothing); false, the later tables left alone, when a
// table's fixed entries cannot be stored.
bool PresentInitRecordTables();
// Empties those tables again (the library's shutdown).
void PresentExitRecordTables();
