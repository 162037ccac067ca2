// The common form of the items of the foreign map formats: the description of a direct
// import filter, and discovery and import through an importer made for that one call
// and destroyed before the call answers, so nothing carries over from one call to the
// next. The foreign formats are not exported and have no option step, and their ids are
// compared without regard to ASCII case.
//
// TImporter is default-constructible and has: bool Init() (false: the item answers false
// and touches neither the file nor the book), bool Discovery(const wchar_t* path),
// bool Import(CPlvBook* book, const wchar_t* path) and void Cleanup(), which runs after
// every successful Init.
#pragma once

#include <memory>
#include <new>

#include "filters/library/CFilterLibraryItem.h"
#include "filters/library/PlvFilterDescription.h"
#include "foundation/KwzStrUtil.h"

// Imports, direct: the flags of every foreign item.
inline constexpr uint32_t PLV_FOREIGN_FILTER_FLAGS = KWZFILTER_IMPORT | KWZFILTER_DIRECT;

template <class TImporter>
class CForeignFilterItem : public CFilterLibraryItem {
public:
    explicit CForeignFilterItem(const PLVFILTERDESC& desc) : m_desc(desc) {}

    void GetInfo(tagKWZFILTERINFO* info) override { PlvFillFilterInfo(info, m_desc); }
    bool Discovery(const wchar_t* path) override
    {
        return _Run([path](TImporter& importer) { return importer.Discovery(path); });
    }
    // The foreign importers take no options.
    bool ImportDirect(CPlvBook* book, const wchar_t* path, const wchar_t*) override
    {
        return _Run([book, path](TImporter& importer) { return importer.Import(book, path); });
    }
    bool IsFilter(const wchar_t* filterID) override
    {
        return filterID != nullptr && CommonMain::Util::StringUtil::Ustricmp(filterID, m_desc.id) == 0;
    }

private:
    template <class Step>
    static bool _Run(Step step)
    {
        std::unique_ptr<TImporter> importer(new (std::nothrow) TImporter());
        if (importer == nullptr || !importer->Init())
            return false;
        const bool answer = step(*importer);
        importer->Cleanup();
        return answer;
    }

    PLVFILTERDESC m_desc;
};
