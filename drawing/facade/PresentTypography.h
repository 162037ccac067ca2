// The typography of the drawing facade: counted copies of the engine's font records, the
// font services (which families are installed, the default, system, base and substitute
// names, all answered from the platform's font catalogue), script classes, and the faces
// the calligraphy draws and measures with. Faces are cached by name and pixel size, never
// made per call.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "drawing/IPresentTypography.h"
#include "drawing/PresentFontRecord.h"
#include "drawing/records/PresentUncounted.h"
#include "platform/text/CFontFace.h"

class CFontCatalog;

class PresentTypography : public PresentUncounted<IPresentTypography> {
public:
    // The default name when the platform's font services are missing.
    static constexpr wchar_t kDefaultFontName[] = L"ArialUnicodeMS";
    // Substitute candidates offered per name.
    static constexpr size_t kMaxCandidates = 8;

    PresentTypography();
    PresentTypography(const PresentTypography&) = delete;
    PresentTypography& operator=(const PresentTypography&) = delete;
    ~PresentTypography() override;

    PresentFontRecord* CreateFontRecord(const PresentFontRecord* record) override;
    bool ReleaseFontRecord(PresentFontRecord* record) override;
    bool FontExist(uint8_t language, const wchar_t* faceName) override;
    int32_t ReservedA() override { return 0; }
    void GetDefaultFontName(uint8_t language, wchar_t* buffer, uint32_t capacity) override;
    int32_t GetBaseFontName(const wchar_t* faceName, wchar_t* buffer, uint16_t* value) override;
    int32_t GetSystemFontName(const wchar_t* faceName, wchar_t* buffer) override;
    int32_t GetCharClass(uint32_t character) override;
    int32_t GetSubstFontNameSimple(const wchar_t* faceName, wchar_t* buffer) override;
    int32_t GetSubstClassFontNameSimple(uint8_t language, const wchar_t* faceName, wchar_t* buffer, uint32_t* first,
                                        uint32_t* second) override;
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

    // The family the catalogue ranks first for the language's generic sans-serif face;
    // empty without the font services.
    std::string DefaultFamily(uint8_t language);

    std::unique_ptr<CFontCatalog> m_catalog;
    std::string m_defaultFamilies[2];
    std::map<FaceKey, std::optional<CFontFace>> m_faces;
};
