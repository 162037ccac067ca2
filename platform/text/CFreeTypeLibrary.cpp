/*
 * Ties one FreeType library instance to a shared pointer, so that the release by its last owner
 * shuts it down.
 */
#include "platform/text/CFreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

std::shared_ptr<CFreeTypeLibrary> CFreeTypeLibrary::Create()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;
    return std::shared_ptr<CFreeTypeLibrary>(new CFreeTypeLibrary(library));
}

CFreeTypeLibrary::~CFreeTypeLibrary()
{
    FT_Done_FreeType(m_library);
}
