/*
 * Writes one topic item as lines of the text export. PlvTextItemLines picks a builder by the
 * item's control id, and Indented joins what the builder returns, with the topic's indentation
 * before each line. The builders reach the item's own data through KindOf and the signs' keywords
 * through the marker's sign manager. Whatever is missing on the way leads to no line instead of an
 * error, and nothing is kept between calls.
 */
#include "filters/text/PlvTextItemLines.h"

#include <vector>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvSignManagerHandler.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/model/sign/IPlvTextMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/IPlvSomaAttachment.h"
#include "engine/model/soma/IPlvSomaComment.h"
#include "engine/model/soma/IPlvSomaHyperlink.h"
#include "engine/model/soma/IPlvSomaLabel.h"
#include "engine/model/soma/IPlvSomaPicture.h"
#include "engine/model/soma/IPlvSomaRelationship.h"
#include "engine/model/soma/IPlvSomaResource.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/KwzPath.h"
#include "params/sets/PlvBinDataManagerSlot.h"

namespace {

// Counted in characters, not bytes: ResourceLine passes the same number to GetResourceText as the
// length of its buffer.
constexpr size_t kTextSize = 1024;
// What the file of online data is called until it arrives.
constexpr wchar_t kOnlineName[] = L"...";

template <class I>
I* KindOf(CPlvSomaComponent* item)
{
    CPlvSoma* soma = item->_GetSoma();
    return soma != nullptr ? static_cast<I*>(soma->GetKindInterface()) : nullptr;
}

// Null when there is no marker, no handler or no manager, so an export without a marker merely
// loses its sign lines.
CPlvSignManager* SignsOf(IPlvMarker* marker)
{
    IPlvSignManagerHandler* handler = marker != nullptr ? marker->_GetSignManagerHandler() : nullptr;
    return handler != nullptr ? handler->GetSignManager() : nullptr;
}

// An unknown sign and a sign without a keyword both give an empty string. Callers that must leave
// out unknown signs therefore ask FindItem themselves first.
std::wstring Keyword(IPlvMarker* marker, const _GUID& guid)
{
    CPlvSignManager* signs = SignsOf(marker);
    IPlvSignItem* sign = signs != nullptr ? signs->FindItem(guid) : nullptr;
    return sign != nullptr && sign->GetKeyword() != nullptr ? sign->GetKeyword() : L"";
}

// Id 0 stands for no picture, which also covers an item without a picture interface.
std::wstring PictureLine(CPlvSomaComponent* item)
{
    auto* picture = KindOf<IPlvSomaPicture>(item);
    IPlvBinDataManager* data = PlvGetBinDataManager();
    const uint32_t id = picture != nullptr ? picture->_GetImageBinDataID() : 0;
    if (id == 0 || data == nullptr)
        return {};
    // Tested before the path is asked for, so online data gets the placeholder name whatever its
    // path would be.
    if (data->GetDataType(id) == PLVBINDATA_TYPE_ONLINE)
        return std::wstring(L"  # Picture : ") + kOnlineName + L"\n";
    const wchar_t* name = data->GetDataPath(id);
    return name != nullptr && name[0] != L'\0' ? L"  # Picture : " + std::wstring(name) + L"\n" : std::wstring();
}

// The sign must be known to the marker's sheet. A known sign without a keyword still gives a line,
// with nothing after the colon.
std::wstring IconLine(CPlvSomaComponent* item, IPlvMarker* marker)
{
    auto* icon = KindOf<IPlvIconMarker>(item);
    CPlvSignManager* signs = SignsOf(marker);
    if (icon == nullptr || signs == nullptr || signs->FindItem(icon->_GetSignGUID()) == nullptr)
        return {};
    return L"  # Icon Marker : " + Keyword(marker, icon->_GetSignGUID()) + L"\n";
}

std::vector<std::wstring> TextMarkerLines(CPlvSomaComponent* item, IPlvMarker* marker)
{
    std::vector<std::wstring> lines;
    auto* textMarker = KindOf<IPlvTextMarker>(item);
    CPlvSignManager* signs = SignsOf(marker);
    if (textMarker == nullptr || signs == nullptr)
        return lines;
    // The cursor starts at 1 because 0 ends the loop. GetNextSign moves it on, and as it is tested
    // only at the top, the sign returned by the call that sets it to 0 is still written. Signs the
    // sheet does not know are passed over without ending the walk.
    uint32_t cursor = 1;
    while (cursor != 0) {
        const _GUID guid = textMarker->GetNextSign(&cursor);
        if (signs->FindItem(guid) != nullptr)
            lines.push_back(L"  # Text Marker : " + Keyword(marker, guid) + L"\n");
    }
    return lines;
}

std::wstring ResourceLine(CPlvSomaComponent* item)
{
    auto* resource = KindOf<IPlvSomaResource>(item);
    wchar_t text[kTextSize] = {};
    if (resource == nullptr || !resource->GetResourceText(text, static_cast<int>(kTextSize)) || text[0] == L'\0')
        return {};
    return L"  # Resource : " + std::wstring(text) + L"\n";
}

std::wstring LabelLine(CPlvSomaComponent* item)
{
    auto* label = KindOf<IPlvSomaLabel>(item);
    const wchar_t* text = label != nullptr ? label->GetCommand() : nullptr;
    return text != nullptr && text[0] != L'\0' ? L"  # Label : " + std::wstring(text) + L"\n" : std::wstring();
}

// All or nothing: when the parser reports failure, comments it may already have put in the list
// are not written either.
std::vector<std::wstring> CommentLines(CPlvSomaComponent* item)
{
    std::vector<std::wstring> lines;
    auto* comment = KindOf<IPlvSomaComment>(item);
    std::vector<CPlvFieldParser::COMMENT> comments;
    if (comment == nullptr || !CPlvFieldParser::_ParseComments(comment->GetCommand(), comments))
        return lines;
    for (const CPlvFieldParser::COMMENT& c : comments)
        lines.push_back(L"  # Comment : " + std::wstring(c.name) + L" " + std::wstring(c.date) + L" = " +
                        std::wstring(c.text) + L" \n");
    return lines;
}

// Only a missing or empty description leaves the line out. One that PlvTextHyperlink cannot parse
// still gives the line's heading with nothing after it.
std::wstring HyperlinkLine(CPlvSomaComponent* item)
{
    auto* hyperlink = KindOf<IPlvSomaHyperlink>(item);
    const wchar_t* description = hyperlink != nullptr ? hyperlink->GetCommand() : nullptr;
    if (description == nullptr || description[0] == L'\0')
        return {};
    return L"  # Hyperlink : " + PlvTextHyperlink(description) + L"\n";
}

std::vector<std::wstring> AttachmentLines(CPlvSomaComponent* item)
{
    std::vector<std::wstring> lines;
    auto* attachment = KindOf<IPlvSomaAttachment>(item);
    const int32_t count = attachment != nullptr ? attachment->GetFileCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const wchar_t* path = attachment->GetFilePath(i);
        // Declared inside the loop so that both buffers start empty for each path and no name is
        // carried over from the file before.
        wchar_t name[KWZ_MAX_PATH] = {};
        wchar_t ext[KWZ_MAX_PATH] = {};
        // The extension comes with its dot, hence the test of ext[1] and the ext + 1 below. A path
        // ending in "plan.pdf" splits into "plan" and ".pdf" and is written as "plan.pdf"; "plan"
        // and "plan." are skipped, and the loop goes on with the next file.
        if (path == nullptr || path[0] == L'\0' ||
            !_IntSplitPath_s(path, nullptr, 0, nullptr, 0, name, KWZ_MAX_PATH, ext, KWZ_MAX_PATH) || name[0] == L'\0' ||
            ext[0] == L'\0' || ext[1] == L'\0')
            continue;
        lines.push_back(L"  # Attachment : " + std::wstring(name) + L"." + std::wstring(ext + 1) + L"\n");
    }
    return lines;
}

std::wstring RelationshipLine(CPlvSomaComponent* item)
{
    auto* relationship = KindOf<IPlvSomaRelationship>(item);
    CPlvNeuron* end = relationship != nullptr ? relationship->GetEndNeuron() : nullptr;
    if (end == nullptr || end->_GetMainTextList() == nullptr)
        return {};
    // No line feed is added here, unlike in the other builders: the line ends with whatever
    // PlvAppendListPlainText appends for the end topic's text.
    std::wstring line = L"  # Relationship with  ";
    PlvAppendListPlainText(end->_GetMainTextList(), PlvPlainTextForm::TextFile, line);
    return line;
}

// An empty string is how a builder says it has no line; skipping it keeps bare indentation out of
// the export. With a tab as indent, an empty entry and "  # Label : a\n" give just the tab and the
// label line.
std::wstring Indented(const std::vector<std::wstring>& lines, const std::wstring& indent)
{
    std::wstring out;
    for (const std::wstring& line : lines)
        if (!line.empty())
            out += indent + line;
    return out;
}

}  // namespace

std::wstring PlvTextHyperlink(const wchar_t* description)
{
    uint32_t type = PLVLINK_UNKNOWN;
    int32_t option = 0;
    CKwzStringW link;
    CKwzStringW subject;
    CKwzStringW text;
    if (!CPlvFieldParser::_ParseHyperlink(description, type, option, link, subject, text))
        return {};
    // Stays in place for every type the switch does not name. Each of these words ends in a space,
    // which remains at the end of the result.
    const wchar_t* kind = L"UNKNOWN ";
    switch (type) {
        case PLVLINK_WEB: kind = L"URL "; break;
        case PLVLINK_EMAIL: kind = L"EMAIL "; break;
        case PLVLINK_FILE: kind = L"FILE "; break;
        case PLVLINK_FOLDER: kind = L"FOLDER "; break;
        // Both types get the same word, so the exported text does not tell them apart.
        case PLVLINK_MAP:
        case PLVLINK_CURRENT: kind = L"VAVODOD "; break;
        default: break;
    }
    // A web link x with no subject and the text y becomes "Link : x, Subject : , Text : y, Type :
    // URL ": empty fields keep their headings.
    return L"Link : " + std::wstring(link) + L", Subject : " + std::wstring(subject) + L", Text : " +
           std::wstring(text) + L", Type : " + kind;
}

std::wstring PlvTextItemLines(CPlvSomaComponent* item, IPlvMarker* marker, const std::wstring& indent)
{
    if (item == nullptr)
        return {};
    switch (item->_GetCtrlID()) {
        case PLVCTRLID_PICTURE: return Indented({PictureLine(item)}, indent);
        case PLVCTRLID_ICONMARKER: return Indented({IconLine(item, marker)}, indent);
        case PLVCTRLID_TEXTMARKER: return Indented(TextMarkerLines(item, marker), indent);
        case PLVCTRLID_RESOURCE: return Indented({ResourceLine(item)}, indent);
        case PLVCTRLID_LABEL: return Indented({LabelLine(item)}, indent);
        // A bookmark has no data to look up, so its line cannot turn out empty and is built
        // without Indented.
        case PLVCTRLID_BOOKMARK: return indent + L"  # Bookmark\r\n";
        case PLVCTRLID_COMMENT: return Indented(CommentLines(item), indent);
        case PLVCTRLID_HYPERLINK: return Indented({HyperlinkLine(item)}, indent);
        case PLVCTRLID_ATTACHMENT: return Indented(AttachmentLines(item), indent);
        case PLVCTRLID_RELATIONSHIP: return Indented({RelationshipLine(item)}, indent);
        default: return {};
    }
}
