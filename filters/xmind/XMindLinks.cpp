/*
 * Sorts a topic's link by its prefix and inserts the matching item at the marker's caret.
 * ReadHyperlink makes file and web links and attachments at once, but only queues links to topics
 * in the shared state. ResolveHyperlinks works off that queue, so it must run after the last sheet
 * is read and while the sheets' markers still exist.
 */
#include "filters/xmind/XMindLinks.h"

#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/PlvLeftOutFiles.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/CImportPackage.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/library/PlvImportFileName.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindXml.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The hyperlink item (540) and the attachment item (555).
constexpr uint32_t kHyperlinkText = 0x4001;
constexpr uint32_t kLinkWeb = 0;
constexpr uint32_t kLinkFile = 1;
constexpr uint32_t kLinkCurrent = 3;
// The highest type; MakeHyperlinkText uses it as the upper bound of what it accepts.
constexpr uint32_t kLinkFolder = 4;

// Refuses an empty text, which is what MakeHyperlinkText returns on failure, so the two can be
// nested without a test between them.
bool InsertHyperlink(IPlvMarker* marker, const std::wstring& text)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIELD), false);
    return !text.empty() && !set.IsEmpty() && set.SetString(kHyperlinkText, text.c_str()) &&
           marker->_InsertSoma(0, PLVCTRLID_HYPERLINK, set.GetInterface(), 0);
}

}  // namespace

std::wstring XMindLinks::MakeHyperlinkText(const std::wstring& link, bool absolute, uint32_t type,
                                           const std::wstring& text)
{
    CKwzStringW description;
    if (type > kLinkFolder ||
        !CPlvFieldParser::_MakeHyperlink(description, type, absolute ? 1 : 0, link.c_str(), L"", text.c_str()))
        return {};
    return static_cast<const wchar_t*>(description);
}

std::wstring XMindLinks::PartExtension(const std::wstring& part)
{
    return PlvImportExtension(part);
}

// For "attachments/plan.pdf" the name tried is "plan.pdf"; the whole part goes along as the second
// argument.
std::wstring XMindLinks::AttachmentName(const std::wstring& part)
{
    const size_t slash = part.rfind(L'/');
    return PlvImportSafeName(slash == std::wstring::npos ? part : part.substr(slash + 1), part);
}

bool XMindLinks::ReadHyperlink(const std::wstring& link)
{
    IPlvMarker* marker = m_sheet.marker;
    if (XMindStartsWith(link, L"file:")) {
        const std::wstring path = link.substr(5);
        const bool relative = path.compare(0, 2, L"..") == 0;
        // A path that has no dot anywhere is taken for a folder: "file:/docs/plans" becomes a
        // folder link, "file:/docs/plan.pdf" a file link. A path starting with ".." is a relative
        // file link.
        const uint32_t type = !relative && path.find(L'.') == std::wstring::npos ? kLinkFolder : kLinkFile;
        InsertHyperlink(marker, MakeHyperlinkText(path, !relative, type, L""));
        return true;
    }
    if (XMindStartsWith(link, L"xmind:#")) {
        // The target may belong to a sheet not read yet. The marker and the caret's topic are
        // stored with the id because the caret will have moved on by the time the link is made.
        m_sheet.shared->pendingLinks.push_back({link.substr(7), marker, PlvImportCaretTopic(marker)});
        return true;
    }
    if (XMindStartsWith(link, L"xap:")) {
        // An attached file the package cannot give is left out and told of.
        const bool kept = _InsertAttachment(link.substr(4));
        if (!kept)
            PlvLeftOutFiles::Note();
        return kept;
    }
    // Every other link is taken as a web address, unchanged. The result is true even when no item
    // could be inserted, as false is kept for attachments.
    InsertHyperlink(marker, MakeHyperlinkText(link, true, kLinkWeb, L""));
    return true;
}

bool XMindLinks::_InsertAttachment(const std::wstring& part)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    CFilterTempFile file;
    // An attached file that was empty is kept as it was.
    if (data == nullptr || !m_sheet.shared->package->ExtractAnyPart(part.c_str(), L"tmp", file))
        return false;
    const uint32_t id = file.HandOver(*data);
    if (id == 0)
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ATTACHMENT), false);
    CKwzParameterArray files, names;
    const std::wstring name = AttachmentName(part);
    // The file and its name lie in two parallel arrays, both at index 0. The chain stops at the
    // first step that fails, and then nothing is inserted.
    const bool filled = !set.IsEmpty() && set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_FILES, 1, files) &&
                        files.SetBinData(0, id, data) && set.CreateItemArray(PLVSOMAATTACHMENT_ITEM_PATHS, 1, names) &&
                        names.SetString(0, name.c_str());
    // Comes before the result is looked at, so the id is released whether or not the set could be
    // filled.
    data->ReleaseData(id);
    return filled && m_sheet.marker->_InsertSoma(0, PLVCTRLID_ATTACHMENT, set.GetInterface(), 0);
}

void XMindLinks::ResolveHyperlinks(XMindShared& shared)
{
    for (const XMindPendingLink& pending : shared.pendingLinks) {
        const auto target = shared.topicLinks.find(pending.target);
        // InsertHyperlink works at the caret, so the caret must first return to the topic the link
        // came from. If it cannot, only this link is dropped.
        if (target == shared.topicLinks.end() || !PlvImportPlaceCaret(pending.marker, pending.topic))
            continue;
        const auto title = shared.titles.find(pending.target);
        // A target without a recorded title still gets its link, with an empty text.
        const std::wstring shown = title != shared.titles.end() ? title->second : std::wstring();
        InsertHyperlink(pending.marker, MakeHyperlinkText(target->second, true, kLinkCurrent, shown));
    }
    shared.pendingLinks.clear();
    shared.topicLinks.clear();
    shared.titles.clear();
}
