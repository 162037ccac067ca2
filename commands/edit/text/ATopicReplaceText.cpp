/*
 * Reads and writes titles through CPlvExchangeText, moving only a child controller's caret. In
 * both steps a caret on a relationship is first moved to the title topic, PlvEnterTitle then opens
 * the title's list, and _MoveTextCaret leaves it again. OnInitialize changes no text, whereas
 * OnExecute may have to insert a callout before there is a title to enter.
 */
#include "commands/edit/text/ATopicReplaceText.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShowItems.h"
#include "commands/edit/relations/PlvCalloutTopic.h"
#include "commands/edit/text/CPlvExchangeText.h"
#include "commands/edit/text/PlvTextEntry.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The text of the exchange set.
constexpr uint32_t kItemText = 0x7001;

// Null for any other item at the caret, which sends both steps on to the caret topic's own title.
CPlvSomaRelationship* CaretRelationship(CPlvRange* range)
{
    return dynamic_cast<CPlvSomaRelationship*>(range->_GetCaretSoma());
}

// The relationship's title topic, its first callout; null without one.
CPlvNeuron* TitleOf(CPlvSomaRelationship* relationship)
{
    // The walk's position lives in this local cursor, so each call starts afresh and finds the
    // same callout.
    int32_t cursor = 1;
    return relationship->GetNextCalloutNeuron(&cursor);
}

}  // namespace

uint32_t ATopicReplaceText::OnGetSetID()
{
    return PLVSET_TEXT;
}

bool ATopicReplaceText::OnInitialize(CKwzParameterSet& set)
{
    CPlvChildMarker child(PlvAsMarker(_GetMarker()));
    if (!child)
        return false;
    if (CPlvSomaRelationship* relationship = CaretRelationship(child._GetRange())) {
        CPlvNeuron* title = TitleOf(relationship);
        // Without a callout there is no topic to enter, so this case has to be answered before
        // PlvEnterTitle.
        if (title == nullptr) {
            set.SetString(kItemText, L"");
            return true;
        }
        child._GetRange()->_SetNeuronSelect(false, title, false);
    }
    CPlvList* title = PlvEnterTitle(child._GetMarker());
    if (title == nullptr)
        return false;
    set.SetString(kItemText, CPlvExchangeText(title)._GetText().c_str());
    child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    return true;
}

bool ATopicReplaceText::OnExecute(CKwzParameterSet& set)
{
    CPlvChildMarker child(PlvAsMarker(_GetMarker()));
    if (!child)
        return false;
    // The text may still be null when the set lacks the item; the test below and _ReplaceWith both
    // treat null as an empty text.
    const wchar_t* text = set.IsEmpty() ? L"" : set.GetString(kItemText);
    if (CPlvSomaRelationship* relationship = CaretRelationship(child._GetRange())) {
        CPlvNeuron* title = TitleOf(relationship);
        if (title == nullptr && (text == nullptr || *text == L'\0'))
            return true;
        if (title == nullptr) {
            // Only a text with characters in it gets this far, so clearing a title that does not
            // exist makes no callout.
            PlvShowHiddenItems(_GetSheet(), PLVSHOWHIDE_CALLOUTS);
            CKwzParameterSet topic(KwzCreateParameterSet(PLVSET_TOPIC), false);
            title =
                PlvInsertCalloutTopic(child._GetMarker(), PLV_SELKIND_RELATIONSHIP, relationship, topic.GetInterface());
            if (title == nullptr)
                return false;
        }
        child._GetRange()->_SetNeuronSelect(false, title, false);
    }
    CPlvList* title = PlvEnterTitle(child._GetMarker());
    if (title == nullptr)
        return false;
    // The unchanged beginning and end stay untouched. Going from "abc" to "abXc", the first two
    // characters match, as do "c" and the paragraph end, so nothing is deleted and only "X" is
    // typed.
    const bool replaced = CPlvExchangeText(title)._ReplaceWith(child._GetMarker(), text);
    // The result is held until the caret has left the title, so the child leaves it after a failed
    // replacement too.
    child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    return replaced;
}
