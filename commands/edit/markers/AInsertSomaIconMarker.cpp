/*
 * Toggles or adds one sign on the target topics, with the command id choosing between the two.
 * OnExecute shows hidden icon markers, passes the request to the delete command when a toggle
 * finds the sign on every target, and otherwise goes through _ApplyToTargets to _InsertIconMarker
 * for each topic. There the sign is imported if the sheet has no group for it, and then the
 * topic's markers decide between removal, replacement and insertion.
 */
#include "commands/edit/markers/AInsertSomaIconMarker.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvAxonRun.h"
#include "commands/core/PlvEachTargetTopic.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/markers/PlvIconMarkers.h"
#include "commands/edit/signs/PlvSignCommands.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The request that imports a built-in sign.
constexpr uint32_t kImportSign = 0x7000;
constexpr uint32_t kImportGroup = 0x7001;
constexpr uint32_t kImportKeyword = 0x7002;

}  // namespace

bool AInsertSomaIconMarker::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    const _GUID sign = set.GetGUID(PLVICONMARKER_ITEM_SIGN);
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_ICONMARKER));
    // Adding (33126) never takes a sign away: the task panel sends it again with the same
    // completion sign, which must stay.
    if (GetID() != PLVAXON_ADD_ICON_MARKER && _AllHaveIconMarker(marker, sign))
        return PlvAxonExecuteWithSet(PLVAXON_DELETE_ICON_MARKER, marker, set.GetInterface());
    // A toggle over mixed topics ends here. If two of three topics show the sign,
    // _AllHaveIconMarker answers false, and _InsertIconMarker then deletes it from those two and
    // inserts it on the third.
    return _ApplyToTargets(marker, sign, set);
}

bool AInsertSomaIconMarker::_ApplyToTargets(CPlvMarker* marker, const _GUID& sign, CKwzParameterSet& set)
{
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE: {
            CPlvNeuron* topic = range->_GetNeuron();
            if (topic == nullptr)
                return false;
            if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
                return _InsertIconMarker(marker, topic, sign, set);
            // The title being edited stays in editing: the marker goes in through a child.
            CPlvChildMarker child(marker);
            if (!child)
                return false;
            // The child leaves text editing before the insertion, so the caret and edit mode of
            // the user's own marker are not touched.
            child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
            return _InsertIconMarker(child._GetMarker(), topic, sign, set);
        }
        case PLV_SELKIND_TOPIC:
            return PlvEachTargetTopic(marker, PlvTopicFocus::Selection, [&](CPlvMarker* child, CPlvNeuron* topic) {
                return _InsertIconMarker(child, topic, sign, set);
            });
        default: return false;
    }
}

bool AInsertSomaIconMarker::_AllHaveIconMarker(CPlvMarker* marker, const _GUID& sign)
{
    const std::vector<CPlvNeuron*> topics = PlvGetTargetTopics(marker->_GetRange());
    // Without targets the loop below would find nothing missing and report that all show the sign,
    // so an empty list answers false first.
    if (topics.empty())
        return false;
    for (CPlvNeuron* topic : topics) {
        bool shows = false;
        for (CPlvSomaComponent* icon : PlvIconMarkersOf(topic))
            shows = shows || PlvSameGUID(PlvSignOf(icon), sign);
        if (!shows)
            return false;
    }
    return true;
}

bool AInsertSomaIconMarker::_InsertIconMarker(CPlvMarker* marker, CPlvNeuron* topic, const _GUID& sign,
                                              CKwzParameterSet& set)
{
    CPlvSignManager* signs = PlvGetSignManager(_GetMarker());
    if (topic == nullptr || signs == nullptr)
        return false;
    // The import must come before the exclusive test, because PlvIsExclusiveGroup answers false
    // for a sign whose group the sheet does not hold.
    if (signs->FindGroup(sign) == nullptr && !_ImportSign(sign))
        return false;
    const bool exclusive = PlvIsExclusiveGroup(signs, sign);
    // The first marker that fits settles the topic. The same sign means success when adding and
    // deletion when toggling, and another sign of an exclusive group is overwritten in place, so
    // the topic keeps that marker. Signs of other groups are passed over.
    for (CPlvSomaComponent* icon : PlvIconMarkersOf(topic)) {
        const _GUID shown = PlvSignOf(icon);
        if (PlvSameGUID(shown, sign))
            return GetID() == PLVAXON_ADD_ICON_MARKER || marker->_DeleteCtrl(0, icon);
        if (exclusive && PlvSameSignGroup(signs, shown, sign))
            return marker->_SetCtrlProperty(false, icon, set.GetInterface());
    }
    // The topic is selected alone so that the insertion lands on it. The call with 1 has to
    // succeed before the call with 0 is made, and a refusal at any step ends the chain.
    return marker->_GetRange()->_SetNeuronSelect(false, topic, false) &&
           marker->_InsertSoma(1, PLVCTRLID_ICONMARKER, set.GetInterface(), 1) &&
           marker->_InsertSoma(0, PLVCTRLID_ICONMARKER, set.GetInterface(), 1);
}

bool AInsertSomaIconMarker::_ImportSign(const _GUID& sign)
{
    IPlvEngine* engine = _GetEngine();
    IPlvFileSignManager* catalogue = engine != nullptr ? engine->_GetIconFileManager() : nullptr;
    IPlvFileSignGroup* group = catalogue != nullptr ? catalogue->FindGroup(sign) : nullptr;
    // A sign the catalogue does not know either is no failure: nothing is imported and the marker
    // is still inserted with that sign. Only a group without the item, a request that cannot be
    // created or a refused insert command stops the caller.
    if (group == nullptr)
        return true;
    IPlvFileSignItem* builtIn = group->FindItem(sign);
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
    if (builtIn == nullptr || request.IsEmpty())
        return false;
    request.SetGUID(kImportSign, *builtIn->GetGUID());
    request.SetGUID(kImportGroup, *group->GetGUID());
    request.SetString(kImportKeyword, builtIn->GetKeyword());
    return PlvAxonExecuteWithSet(PLVAXON_SIGN_ITEM_INSERT, PlvGetController(_GetMarker()), request.GetInterface());
}
