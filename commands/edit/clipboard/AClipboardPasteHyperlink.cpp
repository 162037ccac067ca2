/*
 * Turns the clipboard content into a hyperlink in one of two ways. A copied hyperlink item is
 * pasted as it is. Otherwise the content must be text, or topics that can be flattened to text;
 * the text is then classified as a kind of link and handed, with its type, to the hyperlink
 * command, which does the actual work. The clipboard's own topics are not altered by this.
 */
#include "commands/edit/clipboard/AClipboardPasteHyperlink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/clipboard/PlvPasteCores.h"
#include "commands/edit/clipboard/PlvSpecialPaste.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/KwzFile.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kLinkType = 0x7001;
constexpr uint32_t kLinkText = 0x7002;
constexpr uint32_t kLinkAbsolute = 0x7004;
constexpr uint32_t kCentralTopic = 33608;

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

bool IsHyperlinkItem(IPlvMarker* source)
{
    CPlvCtrl* item = PlvGetSomaCtrl(source->_GetSingleSoma());
    return item != nullptr && item->_GetCtrlID() == PLVCTRLID_HYPERLINK;
}

// The first line of the text source's central topic; empty without one.
std::wstring FirstLine(IPlvMarker* source)
{
    CPlvMarker* controller = PlvGetController(source);
    CPlvRange* range = controller != nullptr ? controller->_GetRange() : nullptr;
    if (range == nullptr)
        return {};
    // This moves the caret of the source, not that of the map being edited, and it has to happen
    // before the topic is read from the range.
    range->_MoveTopicCaret(0, kCentralTopic);
    CPlvNeuron* central = range->_GetNeuron();
    const wchar_t* text = central != nullptr ? PlvGetTopicText(source, central) : nullptr;
    return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace

bool AClipboardPasteHyperlink::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    if (marker == nullptr || !state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    IPlvClipboard* clipboard = marker->_GetEngine() != nullptr ? marker->_GetEngine()->GetClipboard() : nullptr;
    const bool inText = marker->_GetRange()->_GetEditMode() == PLV_EDITMODE_TEXT;
    const bool empty = clipboard == nullptr || clipboard->IsEmpty();
    // In text editing a filled clipboard is enough; elsewhere the host must also confirm what it
    // offers.
    state->SetEnable(!empty && (inText || PlvCanPasteFromHost(0)) ? 1 : 0);
    return true;
}

// The tests run from the cheap to the costly: the prefixes first, then the file system. Text that
// has none of the prefixes and names nothing that exists is of unknown type, so the map, folder
// and file answers are given only for existing paths.
uint32_t AClipboardPasteHyperlink::_GetLinkType(const std::wstring& text)
{
    if (text.empty())
        return PLVLINK_UNKNOWN;
    std::wstring lower = text;
    // Only the letters A to Z are folded and other characters stay as they are, so the result does
    // not depend on the locale. The folded copy serves the comparisons alone.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; });
    if (StartsWith(lower, L"http://") || StartsWith(lower, L"https://") || StartsWith(lower, L"www."))
        return PLVLINK_WEB;
    if (StartsWith(lower, L"mailto:"))
        return PLVLINK_EMAIL;
    // The file system may tell capitals apart: the name is tested as the user wrote it.
    if (_IntWaccess(text.c_str(), F_OK) != 0)
        return PLVLINK_UNKNOWN;
    const size_t map = lower.find(L".qdm");
    // An existing "Plan.QDM" is folded to "plan.qdm"; the ending is found at 4, and 4 + 4 equals
    // the length of 8, so it counts as a map.
    if (map != std::wstring::npos && map + 4 == lower.size())
        return PLVLINK_MAP;
    struct stat status {};
    // The path is known to exist by now, so whatever cannot be confirmed as a directory is
    // reported as a file.
    return _IntWstat(text.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? PLVLINK_FOLDER : PLVLINK_FILE;
}

uint32_t AClipboardPasteHyperlink::OnGetSetID()
{
    return PLVSET_HYPERLINK;
}

bool AClipboardPasteHyperlink::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    IPlvEngine* engine = marker != nullptr ? marker->_GetEngine() : nullptr;
    IPlvClipboard* clipboard = engine != nullptr ? engine->GetClipboard() : nullptr;
    CKwzComPtr<IPlvDataObject> data(clipboard != nullptr ? clipboard->GetDataObject() : nullptr);
    if (!data)
        return false;
    // A failed preparation does not end the command at once: it only rules out the item paste, and
    // the text route below is still tried.
    const bool loaded = data->Prepare(false);
    IPlvMarker* source = data->GetMarker();
    if (loaded && source != nullptr && PlvSpecialContentKind(source) == PLVCLIP_ITEM && IsHyperlinkItem(source))
        return PlvPasteSoma(*PlvGetAxonDataStore(), marker, source, PLVPASTE_CLASSIFY, false);
    // Copied topics are flattened in a scratch copy: the clipboard keeps them for later.
    const int kind = source != nullptr ? source->_GetMapContentKind(0) : PLVCLIP_NOTHING;
    // The flattened copy must outlive the marker taken from it, so it is held to the end of the
    // method. When there is none, the source itself has to be the text.
    const CKwzComPtr<IPlvDataSource> flat = PlvFlattenClipTopics(engine, data, kind);
    IPlvMarker* text = flat ? flat->GetMarker() : source;
    if (text == nullptr || text->_GetMapContentKind(0) != PLVCLIP_TEXT)
        return false;
    const std::wstring link = FirstLine(text);
    // Empty text counts as success: no link is made and the hyperlink command is not run.
    if (link.empty())
        return true;
    // A set the caller has filled is used with its items; only an empty one is replaced by a fresh
    // hyperlink set. The three items below are written in either case.
    CKwzParameterSet working = set.IsEmpty() ? CKwzParameterSet(KwzCreateParameterSet(PLVSET_HYPERLINK), false) : set;
    // The type is worked out from the same string that is stored as the link, so the two agree.
    working.SetUInt(kLinkType, KWZ_PARAM_UINT8, _GetLinkType(link));
    working.SetString(kLinkText, link.c_str());
    working.SetUInt(kLinkAbsolute, KWZ_PARAM_UINT8, 1);
    return PlvAxonExecuteWithSet(PLVAXON_HYPERLINK, marker, working.GetInterface());
}
