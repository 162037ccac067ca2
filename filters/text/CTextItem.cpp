/*
 * Joins the plain text filter to the importer: Discovery and ImportDirect pass the file on to
 * CTextImport. Setup fills the stored import option set, which a later ImportDirect reads, or
 * hands over to the export dialog of the base class.
 */
#include "filters/text/CTextItem.h"

#include "engine/files/filter/CPlvFilterManager.h"
#include "filters/text/CTextExport.h"
#include "filters/text/CTextImport.h"
#include "filters/text/PlvTextFiles.h"
#include "params/PlvHostIds.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

const PLVFILTERDESC kDesc{
    L"TEXT",
    PLV_TEXT_FILTER_FLAGS,
    0x10000106,
    0x10000106,
    0x10000111,
    "DEFAULT_DOCGROUP_IDS_TEXT_ITEM_DESCRIPTION",
    "DEFAULT_DOCGROUP_IDS_TEXT_ITEM_FILTER",
    "DEFAULT_DOCGROUP_IDS_TEXT_ITEM_EXTENSION",
};

}  // namespace

CTextItem::CTextItem() : CTextLibraryItem(kDesc, false) {}

bool CTextItem::Discovery(const wchar_t* path)
{
    return CTextImport::Discovery(path);
}

bool CTextItem::ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t*)
{
    CTextImport importer;
    // The file is opened once for the Unicode test and again by Import. An option set never filled
    // puts the whole text into the central topic.
    return importer.Import(book, path, _GetOptions(true), PlvIsUnicodeTextFile(path));
}

bool CTextItem::Setup(uint32_t flags, const wchar_t* path, CPlvBook*, wchar_t*)
{
    // The import bit is tested first, so flags with both bits run the import dialog alone.
    if ((flags & PLVFILTER_KIND_IMPORT) != 0) {
        CKwzParameterSet& options = _GetOptions(true);
        // The reference makes this replace the filter's own set, which the dialog then fills in
        // place.
        options = KwzCreateParameterSet(PLVSET_TEXT_IMPORT);
        if (options.IsEmpty())
            return true;
        CTextImport importer;
        return importer.Setup(path, options);
    }
    if ((flags & PLVFILTER_KIND_EXPORT) != 0)
        return _SetupExport(PLVSET_TEXT_EXPORT);
    return true;
}
