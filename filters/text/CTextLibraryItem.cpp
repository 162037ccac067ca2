/*
 * Shares description, id test and text export between the two text filters; _SetupExport renews
 * the option set that ExportDirect later passes to the exporter.
 */
#include "filters/text/CTextLibraryItem.h"

#include <cwchar>

#include "filters/text/CTextExport.h"
#include "params/sets/IKwzParameterSet.h"

void CTextLibraryItem::GetInfo(tagKWZFILTERINFO* info)
{
    PlvFillFilterInfo(info, m_desc);
}

bool CTextLibraryItem::ExportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* options)
{
    CTextExport exporter;
    return exporter.Export(book, path, options, _GetOptions(false), m_unicode);
}

bool CTextLibraryItem::IsFilter(const wchar_t* filterID)
{
    return filterID != nullptr && std::wcscmp(filterID, m_desc.id) == 0;
}

bool CTextLibraryItem::_SetupExport(uint32_t setID)
{
    CKwzParameterSet& options = _GetOptions(false);
    // The old export options are dropped before the dialog opens, so a cancelled dialog does not
    // bring them back.
    options = KwzCreateParameterSet(setID);
    if (options.IsEmpty())
        return true;
    CTextExport exporter;
    return exporter.OptionsDialog(options);
}
