/*
 * Keeps one growing list of faces per language slot and turns a face id into the name, type,
 * metrics or CJK answer of a face. An id is the entry's position plus one, so a removed face keeps
 * its entry with the id set to 0, and the ids after it do not shift. _GetListed answers only for a
 * listed id, while _GetFaceItem falls back to the slot's default, and the name, type, metrics and
 * CJK answers build on that fallback. The default is 0 or the id of a listed face, and adding,
 * removing and choosing a default keep it so.
 */
#include "engine/styles/CPlvFontList.h"

#include <cwchar>
#include <cwctype>

namespace {

// Compares without regard to case; a 0 in only one name is a mismatch, so neither name is read
// past its end.
bool SameName(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b) {
        if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b)))
            return false;
        if (*a == 0)
            return true;
    }
}

}  // namespace

int32_t CPlvFontList::_AddFace(uint32_t slot, const wchar_t* name, uint8_t type, const tagKWZTEXTMETRICS* metrics,
                               bool cjk)
{
    if (slot >= PLV_FONT_SLOTS || !name || !*name)
        return -1;
    CPlvFaceItem face{};
    // The cut comes before the lookup, so a longer name finds the entry its first 63 characters
    // made earlier.
    std::wcsncpy(face.m_szName, name, PLV_FACE_NAME_LEN - 1);
    const int32_t existing = _GetFaceID(slot, face.m_szName, type);
    if (existing != -1)
        return existing;
    auto& faces = m_faces[slot];
    // Ids are 16 bits wide.
    if (faces.GetSize() >= 0xFFFF)
        return -1;
    face.m_nType = type;
    // With 3 entries the new id is 4, even when one of the three is empty.
    face.m_nID = static_cast<uint16_t>(faces.GetSize() + 1);
    face.m_bCJK = cjk;
    face.m_bHasMetrics = metrics != nullptr;
    if (metrics)
        face.m_metrics = *metrics;
    if (faces.Add(face) < 0)
        return -1;
    // Also 0 after the last listed face was removed, so the next face added becomes the default.
    if (m_nDefault[slot] == 0)
        m_nDefault[slot] = face.m_nID;
    return face.m_nID;
}

bool CPlvFontList::_RemoveFace(uint32_t slot, uint32_t faceId)
{
    if (!_GetListed(slot, faceId))
        return false;
    m_faces[slot].ElementAt(static_cast<int32_t>(faceId) - 1).m_nID = 0;
    if (m_nDefault[slot] == faceId) {
        m_nDefault[slot] = 0;
        for (int32_t i = 0; i < m_faces[slot].GetSize(); ++i) {
            if (m_faces[slot][i].m_nID != 0) {
                m_nDefault[slot] = m_faces[slot][i].m_nID;
                break;
            }
        }
    }
    return true;
}

bool CPlvFontList::_SetDefaultFaceID(uint32_t slot, uint32_t faceId)
{
    if (!_GetListed(slot, faceId))
        return false;
    m_nDefault[slot] = faceId;
    return true;
}

uint32_t CPlvFontList::_GetDefaultFaceID(uint32_t slot) const
{
    return slot < PLV_FONT_SLOTS ? m_nDefault[slot] : 0;
}

int32_t CPlvFontList::_GetFaceCount(uint32_t slot) const
{
    // Counts emptied entries too, so this is the highest id given out, not the number of usable
    // faces.
    return slot < PLV_FONT_SLOTS ? m_faces[slot].GetSize() : 0;
}

const CPlvFaceItem* CPlvFontList::_GetListed(uint32_t slot, uint32_t faceId) const
{
    if (slot >= PLV_FONT_SLOTS || faceId == 0 || faceId > static_cast<uint32_t>(m_faces[slot].GetSize()))
        return nullptr;
    const CPlvFaceItem& face = m_faces[slot][static_cast<int32_t>(faceId) - 1];
    return face.m_nID != 0 ? &face : nullptr;
}

const CPlvFaceItem* CPlvFontList::_GetFaceItem(uint32_t slot, uint32_t faceId) const
{
    if (const CPlvFaceItem* face = _GetListed(slot, faceId))
        return face;
    return slot < PLV_FONT_SLOTS ? _GetListed(slot, m_nDefault[slot]) : nullptr;
}

const CPlvFaceItem* CPlvFontList::_GetRealFaceItem(uint32_t slot, uint32_t faceId) const
{
    return _GetFaceItem(slot, faceId);
}

int32_t CPlvFontList::_GetFaceID(uint32_t slot, const wchar_t* name, uint8_t type) const
{
    if (slot >= PLV_FONT_SLOTS || !name)
        return -1;
    for (int32_t i = 0; i < m_faces[slot].GetSize(); ++i) {
        const CPlvFaceItem& face = m_faces[slot][i];
        // Emptied entries are passed over, so adding a removed face again gives it a new id.
        if (face.m_nID != 0 && face.m_nType == type && SameName(face.m_szName, name))
            return face.m_nID;
    }
    return -1;
}

const wchar_t* CPlvFontList::_GetRealFaceName(uint32_t slot, uint32_t faceId) const
{
    if (const CPlvFaceItem* face = _GetRealFaceItem(slot, faceId))
        return face->m_szName;
    if (slot >= PLV_FONT_SLOTS)
        return L"";
    uint8_t type = 0;
    FpsGetDefaultFontName(slot, m_defaultName[slot], type);
    return m_defaultName[slot];
}

uint8_t CPlvFontList::_GetRealFaceType(uint32_t slot, uint32_t faceId) const
{
    const CPlvFaceItem* face = _GetRealFaceItem(slot, faceId);
    return face ? face->m_nType : 1;
}

const tagKWZTEXTMETRICS* CPlvFontList::_GetTextMetrics(uint32_t slot, uint32_t faceId) const
{
    const CPlvFaceItem* face = _GetRealFaceItem(slot, faceId);
    // A listed face without metrics answers null; the default face's metrics are not tried
    // instead.
    return face && face->m_bHasMetrics ? &face->m_metrics : nullptr;
}

bool CPlvFontList::_HasCJKSupport(uint32_t slot, uint32_t faceId) const
{
    const CPlvFaceItem* face = _GetRealFaceItem(slot, faceId);
    return face && face->m_bCJK;
}
