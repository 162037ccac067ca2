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
inline constexpr uint32_t PRESENT_TAG_SHADOW = 997;
inline constexpr uint32_t PRESENT_TAG_PICTURE = 998;
inline constexpr uint32_t PRESENT_TAG_3DFORMAT = 999;
inline constexpr uint32_t PRESENT_TAG_COLOR = 1001;
inline constexpr uint32_t PRESENT_TAG_GRADIENT_CTX = 1008;
inline constexpr uint32_t PRESENT_TAG_TEXTURE_CTX = 1009;
inline constexpr uint32_t PRESENT_TAG_HATCH_CTX = 1010;
inline constexpr uint32_t PRESENT_TAG_SHADOW_CTX = 1013;
inline constexpr uint32_t PRESENT_TAG_PICTURE_CTX = 1014;
inline constexpr uint32_t PRESENT_TAG_3DFORMAT_CTX = 1015;

CKwzShapeTbl<CPresentGradient>* GetPresentGradientTbl();
CKwzShapeTbl<CPresentTexture>* GetPresentTextureTbl();
CKwzShapeTbl<CPresentHatch>* GetPresentHatchTbl();
CKwzShapeTbl<CPresentShadow>* GetPresentShadowTbl();
CKwzShapeTbl<CPresentPicture>* GetPresentPictureTbl();
CKwzShapeTbl<CPresent3DFormat>* GetPresent3DFormatTbl();
// Seeded with its entries 0 and 1 at its first use, so that no colour record ever gets
// id 0 (which colour values read as none) or the reserved id 1.
CKwzShapeTbl<CPresentColor>* GetPresentColorTbl();

// The tables bound to the record types, for the id holders.
CKwzShapeTbl<CPresentPicture>* KwzShapeTblOf(const CPresentPicture*);
CKwzShapeTbl<CPresentColor>* KwzShapeTblOf(const CPresentColor*);

// Seeds the record tables built so far (all but the colour table) that are still
// empty; false when a table's reserved entries cannot be stored.
bool PresentInitRecordTables();
// Empties those tables again (the library's shutdown).
void PresentExitRecordTables();
