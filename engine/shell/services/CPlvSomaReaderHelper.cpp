/*
 * Finds attached items of one kind on a topic and reads the caret topic's title and priority.
 * PlvNextSomaOfKind is the shared search: the caller's cursor carries the position, so a caller
 * can ask again for the next item. The title reader moves the controller's caret into the text box
 * and lets its text box reader collect the paragraphs, while the priority reader compares icon
 * signs with a fixed table. The remaining functions hand out one reader object of each kind for
 * the process.
 */
#include "engine/shell/services/CPlvSomaReaderHelper.h"

#include <array>
#include <string>

#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/styles/signs/PlvBuiltInSigns.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/IPlvCtrl.h"

namespace {

// The signs of "Priority1" to "Priority9", in that order.
const std::array<_GUID, 9>& PrioritySigns()
{
    static const std::array<_GUID, 9> signs = [] {
        std::array<_GUID, 9> found{};
        // The index runs from 0 and the names from 1: found[0] takes "Priority1" and found[8]
        // takes "Priority9".
        for (size_t i = 0; i < found.size(); ++i)
            found[i] = PlvFindBuiltInSign((L"Priority" + std::to_wstring(i + 1)).c_str()).guid;
        return found;
    }();
    return signs;
}

}  // namespace

IPlvSoma* PlvNextSomaOfKind(IPlvNeuron* topic, int32_t& cursor, uint32_t kind)
{
    // Empty item slots are passed over: the topic's cursor moves on past them too.
    while (topic != nullptr && cursor != 0) {
        // The call asks with kind 0 and the control id is compared here; items of other kinds are
        // passed over like empty slots.
        IPlvSoma* soma = topic->GetNextSoma(&cursor, 0);
        IPlvCtrl* ctrl = soma != nullptr ? soma->GetCtrl() : nullptr;
        if (ctrl != nullptr && ctrl->GetCtrlID() == kind)
            return soma;
    }
    cursor = 0;
    return nullptr;
}

bool CPlvTitleReader::_ReadTitle(IPlvMarker* marker)
{
    // ReadAll appends, so the text of the last request has to go first.
    m_reader.ClearText();
    _SetMarker(marker);
    m_reader._SetMarkerList(marker);
    IPlvSoma* title = _GetSelectedSoma(marker);
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    auto* ctrl = title != nullptr ? static_cast<CPlvCtrl*>(title->GetCtrl()) : nullptr;
    if (ctrl == nullptr || range == nullptr || !marker->_MoveToList(false, ctrl, 0))
        return false;
    range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_BEGIN);
    return m_reader.ReadAll();
}

int32_t CPlvPriorityReader::_GetPriority(IPlvMarker* marker)
{
    m_marker = marker;
    CPlvNeuron* topic = PlvGetCaretNeuron(marker);
    int32_t cursor = PlvFirstSomaCursor(topic);
    while (IPlvSoma* soma = PlvNextSomaOfKind(topic, cursor, PLVCTRLID_ICONMARKER)) {
        auto* icon = static_cast<IPlvIconMarker*>(soma->GetKindInterface());
        const _GUID sign = icon != nullptr ? icon->_GetSignGUID() : _GUID{};
        // The sign's place in the table gives the number: a match at index 2 answers 3. An icon
        // without a match leaves the search to the next icon.
        for (size_t i = 0; i < PrioritySigns().size(); ++i)
            if (sign == PrioritySigns()[i])
                return static_cast<int32_t>(i + 1);
    }
    return 0;
}

CPlvNoteReader& PlvGetNoteReader()
{
    static CPlvNoteReader reader;
    return reader;
}

CPlvResourceReader& PlvGetResourceReader()
{
    static CPlvResourceReader reader;
    return reader;
}

CPlvTextMarkerReader& PlvGetTextMarkerReader()
{
    static CPlvTextMarkerReader reader;
    return reader;
}

CPlvHyperlinkReader& PlvGetHyperlinkReader()
{
    static CPlvHyperlinkReader reader;
    return reader;
}

CPlvAttachmentReader& PlvGetAttachmentReader()
{
    static CPlvAttachmentReader reader;
    return reader;
}

CPlvPictureReader& PlvGetPictureReader()
{
    static CPlvPictureReader reader;
    return reader;
}

CPlvTitleReader& PlvGetTitleReader()
{
    static CPlvTitleReader reader;
    return reader;
}

CPlvPriorityReader& PlvGetPriorityReader()
{
    static CPlvPriorityReader reader;
    return reader;
}
