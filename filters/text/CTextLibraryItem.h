// What the two text filter items share: the description of a direct import and export
// filter with an option step, the text export (narrow or Unicode) and the id compared
// exactly, case included.
#pragma once

#include <cstdint>

#include "filters/library/CFilterLibraryItem.h"
#include "filters/library/PlvFilterDescription.h"

// Imports, exports, direct, with an option step.
inline constexpr uint32_t PLV_TEXT_FILTER_FLAGS =
    KWZFILTER_IMPORT | KWZFILTER_EXPORT | KWZFILTER_DIRECT | KWZFILTER_SETUP;

class CTextLibraryItem : public CFilterLibraryItem {
public:
    void GetInfo(tagKWZFILTERINFO* info) override;
    // The text export of the book with the export's option set.
    bool ExportDirect(CPlvBook* book, const wchar_t* path, const wchar_t* options) override;
    bool IsFilter(const wchar_t* filterID) override;

protected:
    CTextLibraryItem(const PLVFILTERDESC& desc, bool unicode) : m_desc(desc), m_unicode(unicode) {}
    // The export's option dialog on a new set of the set id, which becomes the export's
    // option set; true when no set can be made.
    bool _SetupExport(uint32_t setID);

private:
    PLVFILTERDESC m_desc;
    bool m_unicode;
};
