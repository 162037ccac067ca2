// The typography of the drawing facade: counted copies of the engine's font records, the
// default face name, script classes, and the faces the calligraphy draws and measures
// with. Faces come from the platform's font catalogue (aliases and substitutes resolve a
// name to an installed face) and are cached by name and pixel size, never made per call.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "drawing/IPresentTypography.h"
#include "drawing/PresentFontRecord.h"
#include "drawing/records/PresentUncounted.h"
#include "platform/text/CFontFace.h"

class CFontCatalog;

class PresentTypography : public PresentUncounted<IPresentTypography> {
public:
    // The face every default name asks for.
    static constexpr wchar_t kDefaultFontName[] = L"ArialUnicodeMS";

    PresentTypography();
    PresentTypography(const PresentTypography&) = delete;
    PresentTypography& operator=(const PresentTypography&) = delete;
    ~PresentTypography() override;

    PresentFontRecord* CreateFontRecord(const PresentFontRecord* record) override;
    bool ReleaseFontRecord(PresentFontRecord* record) override;
    bool FontExist(uint8_t, const wchar_t*) override { return true; }
    int32_t ReservedA() override { return 0; }
    void GetDefaultFontName(uint8_t language, wchar_t* buffer, uint32_t capacity) override;
    int32_t GetBaseFontName(const wchar_t*, wchar_t*, uint16_t*) override { return 0; }
    int32_t GetSystemFontName(const wchar_t*, wchar_t*) override { return 0; }
    int32_t GetCharClass(uint32_t character) override;
    int32_t GetSubstFontNameSimple(const wchar_t*, wchar_t*) override { return 0; }
    int32_t GetSubstClassFontNameSimple(uint8_t, const wchar_t*, wchar_t*, uint32_t*, uint32_t*) override { return 0; }
    int32_t ReservedB(intptr_t) override { return 0; }
    int32_t ReservedC(intptr_t, intptr_t) override { return 0; }

    // The face of the entry's name (at most its 32 characters) at pixelSize; null when the
    // name is empty, the size is refused or the font services are missing.
    const CFontFace* FindFace(const PresentFontEntry& entry, int32_t pixelSize);
    // The catalogue faces come from; null when the font services could not start.
    CFontCatalog* GetCatalog() const { return m_catalog.get(); }

private:
    struct FaceKey {
        std::array<wchar_t, PRESENT_FACE_NAME_LEN> name{};
        int32_t size = 0;
        auto operator<=>(const FaceKey&) const = default;
    };

    std::unique_ptr<CFontCatalog> m_catalog;
    std::map<FaceKey, std::optional<CFontFace>> m_faces;
};
