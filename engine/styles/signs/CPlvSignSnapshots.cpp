// The in-memory snapshots of signs and groups that the sign undo items keep to put an
// edited sign or group back: fixed fields, the whole 61-character text buffer, and for a
// sign its picture (by an id holding a reference of its own) and image path.
#include "engine/book/IPlvBinDataManager.h"
#include "engine/styles/signs/CPlvSignGroup.h"
#include "engine/styles/signs/PlvSignGeneration.h"
#include "storage/archive/CKwzArchive.h"

namespace {

void WriteBuffer(CKwzArchive& archive, const wchar_t* text)
{
    for (size_t i = 0; i < PLVSIGN_TEXT_SIZE; ++i)
        archive << text[i];
}

void ReadBuffer(CKwzArchive& archive, wchar_t* text)
{
    for (size_t i = 0; i < PLVSIGN_TEXT_SIZE; ++i)
        archive >> text[i];
    text[PLVSIGN_TEXT_MAX] = 0;
}

}  // namespace

void CPlvSignGroup::_SaveSnapshot(CKwzArchive& archive) const
{
    archive << m_props.type << m_guid;
    WriteBuffer(archive, m_props.name);
}

void CPlvSignGroup::_LoadSnapshot(CKwzArchive& archive)
{
    archive >> m_props.type >> m_guid;
    ReadBuffer(archive, m_props.name);
    PlvSignsChanged();
}

uint32_t CPlvSignItem::_SaveSnapshot(CKwzArchive& archive) const
{
    IPlvBinDataManager* manager = CPlvBinData::GetMan();
    const uint32_t image = m_props.image != 0 && manager != nullptr ? manager->AddRefData(m_props.image) : 0;
    archive << m_props.type << m_props.guid << image;
    WriteBuffer(archive, m_props.keyword);
    archive << static_cast<int32_t>(m_props.imagePath.GetLength());
    if (!m_props.imagePath.IsEmpty())
        archive.WriteString(m_props.imagePath, -1);
    return image;
}

void CPlvSignItem::_LoadSnapshot(CKwzArchive& archive)
{
    uint32_t image = 0;
    int32_t pathLength = 0;
    archive >> m_props.type >> m_props.guid >> image;
    ReadBuffer(archive, m_props.keyword);
    archive >> pathLength;
    if (pathLength != 0)
        archive._ReadStringW(m_props.imagePath);
    else
        m_props.imagePath.Empty();
    m_props.image = image;
    PlvSignsChanged();
}
