/*
 * Keeps a character's formatting as one raw block, so copying and comparing work on bytes, while
 * the font-dependent answers go through a font list passed in by the caller. The common EM square
 * is computed from both language slots on first request and then kept in the object; copying or
 * assigning a shape empties that cache.
 */
#include "engine/text/char/CKwzCharShape.h"

#include <cstring>

#include "engine/styles/IKwzFontList.h"
#include "foundation/KwzPlatform.h"

namespace {
// The EM square assumed for a face whose metrics are not known.
constexpr int32_t kDefaultEMSquare = 1024;
// The face ids stand first in the block; equality skips them.
constexpr size_t kFaceIdBytes = sizeof(tagKWZCHARSHAPEPROPS::faceIds);
}  // namespace

CKwzCharShape::CKwzCharShape()
{
    // Clears bytes that belong to no property too, because operator== compares them.
    std::memset(&m_props, 0, sizeof m_props);
}

CKwzCharShape::CKwzCharShape(const CKwzCharShape& other) : IKwzCharShape()
{
    std::memcpy(&m_props, &other.m_props, sizeof m_props);
}

CKwzCharShape& CKwzCharShape::operator=(const CKwzCharShape& other)
{
    if (this != &other)
        std::memcpy(&m_props, &other.m_props, sizeof m_props);
    m_nEMSquare = -1;
    return *this;
}

bool CKwzCharShape::operator==(const CKwzCharShape& other) const
{
    return std::memcmp(__PROPERTY_BEGIN() + kFaceIdBytes, other.__PROPERTY_BEGIN() + kFaceIdBytes,
                       __PROPERTY_SIZE() - kFaceIdBytes) == 0;
}

PRESULT CKwzCharShape::QueryInterface(const _GUID&, void** object)
{
    *object = nullptr;
    // The output is written unconditionally, so object must not be null.
    return KWZ_E_NOINTERFACE;
}

void CKwzCharShape::_LimitOutlineShadow()
{
    // A type of 3 becomes 1, while 0 stays 0.
    if (_GetOutlineType() > 1)
        _SetOutlineType(1);
    if (_GetShadowType() > 1)
        _SetShadowType(1);
}

const KWZTEXTMETRICS* CKwzCharShape::_GetTextMetrics(IKwzFontList* fontList, uint32_t slot) const
{
    return fontList ? fontList->GetFaceMetrics(slot, _GetFaceID(slot)) : nullptr;
}

int32_t CKwzCharShape::_GetEMSquare(IKwzFontList* fontList, uint32_t slot) const
{
    const KWZTEXTMETRICS* metrics = _GetTextMetrics(fontList, slot);
    return metrics ? metrics->nHeight : kDefaultEMSquare;
}

int32_t CKwzCharShape::_GetCommonEMSquare(IKwzFontList* fontList) const
{
    if (m_nEMSquare != -1)
        return m_nEMSquare;
    const int32_t latin = _GetEMSquare(fontList, 0);
    const int32_t other = _GetEMSquare(fontList, 1);
    // 0 is a cached answer meaning the slots differ, as with 1000 and 1024; -1 means not computed
    // yet.
    m_nEMSquare = latin == other ? latin : 0;
    return m_nEMSquare;
}

int32_t CKwzCharShape::_CalcSpacing(wchar_t ch, int32_t width) const
{
    // Control codes (0 to 30) never get letter spacing.
    if (m_props.spacing == 0 || ch <= 30)
        return 0;
    // The percentage is signed: spacing -5 on width 1000 gives -50.
    return _IntMulDiv(width, m_props.spacing, 100);
}
