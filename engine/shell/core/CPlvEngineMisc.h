// The engine's miscellany: temporary PNG copies of pictures, the drawing library's
// picture and colour operations passed on to its designer, and the typography
// context. It lives inside the engine and is not reference counted.
#pragma once

#include <cstdint>
#include <string>

#include "engine/shell/core/CPlvPresentTypographyCtx.h"

class IPresentObject;

class CPlvEngineMisc {
public:
    // With the site's picture conversion on (option 32) and the picture readable, has the
    // drawing library write it as "<temporary folder>/<name>.png" (at most 1024 x 1024
    // pixels), an older copy there removed first, and replaces path by the copy's. False,
    // path unchanged, when the option is off, the file or the temporary folder is
    // missing, or the conversion fails.
    bool MakePictureCopy(std::wstring& path);
    // With remove set, deletes a copy MakePictureCopy made: only a ".png" file directly
    // in the temporary folder is removed. Answers 0 when it was (or with remove clear,
    // touching nothing), else non-zero with the file left where it is.
    int RemovePictureCopy(const std::wstring& path, bool remove);
    // The designer's picture and colour operations of the same names, given the
    // arguments unchanged (the picture test with a second argument of 0); each answers
    // the designer's answer, and false or null without a designer.
    bool ImageOperationF(const void* a, const void* b, uint8_t value, int32_t first, int32_t second,
                         uint8_t index) const;
    bool ImageOperationH(const void* picture) const;
    IPresentObject* ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color) const;
    IPresentObject* ImageOperationA(const void* picture, uint32_t color) const;

    const CPlvPresentTypographyCtx& GetTypographyCtx() const { return m_typography; }

private:
    CPlvPresentTypographyCtx m_typography;
};
