// A picture file put into the caret topic of an importer's editing controller as a
// picture item, as the insert-picture command makes one: the file (or the engine's
// converted copy of it) taken into the book's data, shown at its natural size, or
// within 230 by 200 pixels at 132 per inch when asked, without line or fill.
#pragma once

#include <cstdint>

class CFilterTempFile;
class CKwzSize;
class IPlvMarker;

class CImportPicture {
public:
    // The largest size a capped picture takes, in 1/7200 inch.
    static constexpr int32_t kMaxWidth = 12545;
    static constexpr int32_t kMaxHeight = 10909;

    // Inserts the picture; false when the file gives no picture data or size, or the
    // caret topic takes no picture (it is asked first without changing anything).
    static bool Insert(IPlvMarker* marker, const wchar_t* path, bool capSize);
    // The same at the size given, in 1/7200 inch; a size without both sides is taken
    // from the picture, capped when asked.
    static bool Insert(IPlvMarker* marker, const wchar_t* path, int32_t width, int32_t height, bool capSize = true);
    // The same for a part extracted from a package: the book takes the file over, so
    // the picture is written once. A size without both sides is taken from the picture,
    // capped.
    static bool Insert(IPlvMarker* marker, CFilterTempFile& file, int32_t width, int32_t height);

private:
    static bool InsertSized(IPlvMarker* marker, const wchar_t* path, bool capSize, const CKwzSize& given,
                            CFilterTempFile* taken = nullptr);
};
