/*
 * Fills the host's filter record from a filter's fixed description, looking up the display texts
 * by key in the string table.
 */
#include "filters/library/PlvFilterDescription.h"

#include <string>

#include "filters/library/PlvDocGroupTexts.h"
#include "foundation/KwzStrUtil.h"

using CommonMain::Util::StringUtil::Ustrlcpy;

namespace {

template <size_t N>
void CopyText(wchar_t (&field)[N], const std::wstring& text)
{
    // N is deduced from the field, so the copy is bounded by that field's own length.
    Ustrlcpy(field, text.c_str(), N);
}

}  // namespace

void PlvFillFilterInfo(tagKWZFILTERINFO* info, const PLVFILTERDESC& desc)
{
    // The caller must set size beforehand; a record smaller than expected is left untouched, as
    // writing could run past its end.
    if (info == nullptr || info->size < KWZFILTERINFO_SIZE)
        return;
    info->flags = desc.flags;
    info->clipboardFormat = 0;
    info->orderKey = desc.orderKey;
    info->groupKey = desc.groupKey;
    info->typeKey = desc.typeKey;
    CopyText(info->name, desc.id);
    CopyText(info->displayName, PlvDocGroupText(desc.descriptionKey));
    CopyText(info->workFormat, L"QDM");
    CopyText(info->pattern, PlvDocGroupText(desc.patternKey));
    CopyText(info->extension, PlvDocGroupText(desc.extensionKey));
}
