#include "drawing/facade/PresentTypography.h"

#include <algorithm>
#include <new>
#include <string>

#include "foundation/KwzCharClass.h"
#include "foundation/KwzConvert.h"
#include "platform/text/CFontCatalog.h"

PresentTypography::PresentTypography() : m_catalog(CFontCatalog::Create()) {}

PresentTypography::~PresentTypography() = default;

PresentFontRecord* PresentTypography::CreateFontRecord(const PresentFontRecord* record)
{
    if (!record)
        return nullptr;
    auto* copy = new (std::nothrow) PresentFontRecordCopy;
    if (copy)
        static_cast<PresentFontRecord&>(*copy) = *record;
    return copy;
}

bool PresentTypography::ReleaseFontRecord(PresentFontRecord* record)
{
    if (!record)
        return false;
    auto* copy = static_cast<PresentFontRecordCopy*>(record);
    if (copy->refCount > 1) {
        --copy->refCount;
        return false;
    }
    delete copy;
    return true;
}

void PresentTypography::GetDefaultFontName(uint8_t, wchar_t* buffer, uint32_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    constexpr size_t kLength = std::size(kDefaultFontName) - 1;
    const size_t length = std::min<size_t>(kLength, capacity - 1);
    std::copy_n(kDefaultFontName, length, buffer);
    buffer[length] = L'\0';
}

int32_t PresentTypography::GetCharClass(uint32_t character)
{
    return _IntGetCharClass(static_cast<wchar_t>(character & 0xFFFF));
}

const CFontFace* PresentTypography::FindFace(const PresentFontEntry& entry, int32_t pixelSize)
{
    if (!m_catalog)
        return nullptr;
    FaceKey key;
    const wchar_t* end = std::find(entry.faceName, entry.faceName + PRESENT_FACE_NAME_LEN, L'\0');
    std::copy(entry.faceName, end, key.name.begin());
    key.size = pixelSize;
    auto found = m_faces.find(key);
    if (found == m_faces.end()) {
        std::optional<CFontFace> face;
        if (end != entry.faceName) {
            char name[PRESENT_FACE_NAME_LEN * 4 + 1];
            const int length = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, entry.faceName,
                                                       static_cast<int>(end - entry.faceName), name, sizeof name);
            if (length > 0)
                face = m_catalog->FindFont(std::string(name, static_cast<size_t>(length)), pixelSize);
        }
        found = m_faces.emplace(key, std::move(face)).first;
    }
    return found->second ? &*found->second : nullptr;
}
