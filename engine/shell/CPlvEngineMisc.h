// The engine's miscellany: temporary PNG copies of pictures. It lives inside the engine
// and is not reference counted.
#pragma once

#include <string>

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
};
