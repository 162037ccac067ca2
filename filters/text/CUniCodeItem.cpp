/*
 * Joins the Unicode text filter to the importer: discovery rests on the file's mark or UTF-8
 * content, and the import always asks for a Unicode reader.
 */
#include "filters/text/CUniCodeItem.h"

#include <cstdio>

#include "engine/files/filter/CPlvFilterManager.h"
#include "filters/text/CTextImport.h"
#include "filters/text/PlvTextFiles.h"
#include "foundation/KwzFile.h"
#include "params/PlvHostIds.h"

namespace {

const PLVFILTERDESC kDesc{
    L"UNICODE",
    PLV_TEXT_FILTER_FLAGS,
    0x10000107,
    0x10000105,
    0x10000110,
    "DEFAULT_DOCGROUP_IDS_UNICODE_ITEM_DESCRIPTION",
    "DEFAULT_DOCGROUP_IDS_UNICODE_ITEM_FILTER",
    "DEFAULT_DOCGROUP_IDS_UNICODE_ITEM_EXTENSION",
};

}  // namespace

CUniCodeItem::CUniCodeItem() : CTextLibraryItem(kDesc, true) {}

bool CUniCodeItem::Discovery(const wchar_t* path)
{
    return PlvIsUnicodeTextFile(path);
}

bool CUniCodeItem::ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t*)
{
    // CTextImport::Import makes the new sheet before it opens the file. Trying the path first
    // turns away a file that cannot be opened while the book is still unchanged.
    std::FILE* file = path != nullptr ? _IntWfopen(path, L"rb") : nullptr;
    if (file == nullptr)
        return false;
    std::fclose(file);
    CTextImport importer;
    return importer.Import(book, path, _GetOptions(true), true);
}

bool CUniCodeItem::Setup(uint32_t flags, const wchar_t*, CPlvBook*, wchar_t*)
{
    // Without the export bit there is nothing to ask, and the answer is true.
    return (flags & PLVFILTER_KIND_EXPORT) == 0 || _SetupExport(PLVSET_TEXT_IMPORT);
}
