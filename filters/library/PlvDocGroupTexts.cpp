/*
 * Fetches the filters' texts from the host's string table, turns two of them into a size limit and
 * a path, and checks that an XML document was read to its end. A missing text comes back empty,
 * and each caller settles what that means.
 */
#include "filters/library/PlvDocGroupTexts.h"

#include "engine/shell/PlvLoadString.h"
#include "foundation/KwzPathVar.h"
#include "storage/xml/CKWZXMLDocument.h"

std::wstring PlvDocGroupText(const char* key)
{
    wchar_t buffer[PLV_DOCGROUP_TEXT_SIZE] = {};
    if (!PlvLoadString(PLV_DOCGROUPS_TABLE, key, buffer, PLV_DOCGROUP_TEXT_SIZE))
        return {};
    return buffer;
}

uint64_t PlvDocGroupAttachMaxSize()
{
    const std::wstring text = PlvDocGroupText("PV_DOCGROUP_IDS_ATTACHMAXSIZE");
    // Nineteen digits cannot overflow the count.
    if (text.empty() || text.size() > 19)
        return PLV_DOCGROUP_ATTACH_MAX_DEFAULT;
    uint64_t size = 0;
    for (const wchar_t c : text) {
        // A sign, blank or unit rejects the whole text, so "32MB" gives the default and not 32.
        if (c < L'0' || c > L'9')
            return PLV_DOCGROUP_ATTACH_MAX_DEFAULT;
        size = size * 10 + static_cast<uint64_t>(c - L'0');
    }
    return size > 0 ? size : PLV_DOCGROUP_ATTACH_MAX_DEFAULT;
}

std::wstring PlvDocGroupUnknownIconPath()
{
    const std::wstring named = PlvDocGroupText("PV_DOCGROUP_IDS_UNKNOWN_ICON_PATH");
    wchar_t path[KWZ_EXPANDED_PATH_SIZE] = {};
    if (named.empty() || !_IntExpandPath(named.c_str(), path))
        return {};
    return path;
}

std::wstring PlvDocGroupSheetTitle()
{
    return PlvDocGroupText("PV_DOCGROUP_IDS_EMPTY_SHEET_NAME");
}

bool PlvDocGroupReadWhole(IKWZXMLDocument* document)
{
    // A text cut off still gives the elements read before the cut.
    const auto* parsed = dynamic_cast<const CKWZXMLDocument*>(document);
    // The root comes with a reference, which is released below whatever the verdict.
    IKWZXMLElement* root = document != nullptr ? document->getDocumentElement() : nullptr;
    // The load error is known only for CKWZXMLDocument; any other implementation is judged by
    // having a root.
    const bool whole = root != nullptr && (parsed == nullptr || parsed->_GetLoadError().empty());
    if (root != nullptr)
        root->Release();
    if (!whole)
        PlvSetErrorMesgID(PLV_DOCGROUPS_TABLE, PV_DOCGROUP_IDS_DAMAGED_FILE);
    return whole;
}
