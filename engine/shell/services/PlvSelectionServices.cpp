/*
 * Answers questions about a window's selection, caret, sheet history and map size, and about the
 * engine's theme colours, fonts and clipboard, and carries out a few changes such as going to a
 * topic or applying a colour scheme. Window questions look up the controller or view afresh from
 * the window ID; MarkerOf leads to RangeOf and SheetUndoOf, and simple reads finish in Answer.
 * Engine-wide questions start from PlvGetEngineInline instead. No window state is kept here
 * between calls: list positions stay with the host and the suspend count with the undo manager.
 */
#include "engine/shell/services/PlvSelectionServices.h"

#include <cwchar>
#include <string>

#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvSomaInfoObserver.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/shell/IPlvClipboard.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/clipboard/FrameApiClipboard.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/shell/services/CPlvSomaReaderHelper.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/colors/IPlvThemeColorItem.h"
#include "engine/styles/colors/IPlvThemeColorManager.h"
#include "engine/styles/colors/PlvThemeColorRef.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The theme colour command's request: the scheme as a nested set.
constexpr uint32_t kThemeRequestScheme = 0x4002;
// The relationship's property set and the item the host reads of it.
constexpr uint32_t kRelationshipItem = 0x4001;
// The items of the boundaries' values the host reads.
constexpr uint32_t kBoundaryFirst = 0x4000;
constexpr uint32_t kBoundarySecond = 0x4001;
// The execute step of a command run.
constexpr uint32_t kExecuteStep = 8;
// The free-scheme flag of a listed theme colour scheme.
constexpr uint32_t kFreeScheme = 0x4;

IPlvMarker* MarkerOf(int32_t windowID)
{
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    return PlvAsMarker(view != nullptr ? view->_GetMarker() : nullptr);
}

// Null stands for a missing view, controller or range alike; Answer turns it into KWZ_E_ABORT.
IPlvRange* RangeOf(int32_t windowID)
{
    IPlvMarker* marker = MarkerOf(windowID);
    return marker != nullptr ? marker->_GetRange() : nullptr;
}

// The manager is taken from the sheet and not from the view, so the counts and changes concern the
// sheet's history.
IPlvUndoManager* SheetUndoOf(int32_t windowID)
{
    IPlvMarker* marker = MarkerOf(windowID);
    IPlvSheet* sheet = marker != nullptr ? marker->_GetSheet() : nullptr;
    return sheet != nullptr ? sheet->GetUndoManager() : nullptr;
}

// Runs change on the window's sheet undo manager: KWZ_E_POINTER for window 0, KWZ_E_ABORT
// without the manager.
template <class Change>
PRESULT ChangeSheetUndo(int32_t windowID, Change change)
{
    if (windowID == 0)
        return KWZ_E_POINTER;
    IPlvUndoManager* manager = SheetUndoOf(windowID);
    if (manager == nullptr)
        return KWZ_E_ABORT;
    // The change gets a reference and needs no null test. It reports nothing back, so KWZ_S_OK
    // means that the manager was found, not that something was altered.
    change(*manager);
    return KWZ_S_OK;
}

// Writes what read takes of the source: KWZ_E_POINTER without an out, KWZ_E_ABORT
// without a source.
template <class T, class Source, class Read>
PRESULT Answer(T* out, Source* source, Read read)
{
    // The out is tested first, so a call that lacks both out and source answers KWZ_E_POINTER. The
    // read function runs only on an existing source.
    if (out == nullptr)
        return KWZ_E_POINTER;
    if (source == nullptr)
        return KWZ_E_ABORT;
    *out = read(*source);
    return KWZ_S_OK;
}

// Engine units per unit of the user's measurement; 0 for an unknown unit.
float EngineUnitsPer(int32_t unit)
{
    // The factors agree with each other: 283.465 units per millimetre times 25.4 gives about 7200,
    // the value for an inch.
    switch (unit) {
        case PLVUNIT_MILLIMETRE: return 283465.0f / 1000.0f;
        case PLVUNIT_CENTIMETRE: return 283465.0f / 100.0f;
        case PLVUNIT_INCH: return 7200.0f;
        // This counts 132 pixels to the inch, about 54.55 units each, so 66 pixels make 3600
        // units.
        case PLVUNIT_PIXEL: return 7200.0f / 132.0f;
        // Both length functions test for this 0 before they multiply or divide.
        default: return 0.0f;
    }
}

bool MeasurementUnit(int32_t* unit)
{
    IPlvEngineSite* site = PlvGetEngineSite();
    *unit = 0;
    // The unit was set to 0 above, so it holds a defined value even when there is no site or the
    // option is not given. Callers must still stop on false.
    return site != nullptr && site->GetOption(PLVSITE_OPTION_MEASUREMENT_UNIT, unit);
}

// Expands the topic's collapsed ancestors through the controller, then selects the
// topic; whether it was selected.
bool RevealAndSelect(IPlvMarker* marker, CPlvNeuron* topic)
{
    // Starts at the parent: the topic's own collapsed state hides its children and not the topic,
    // so it is left alone.
    for (CPlvNeuron* ancestor = topic->_GetParentNeuron(); ancestor != nullptr;
         ancestor = ancestor->_GetParentNeuron()) {
        if (!ancestor->_GetCollapse())
            continue;
        // A new set holding one item is made for each collapsed ancestor, so the change names the
        // collapsed state and no other property.
        CKwzParameterSet expand(KwzCreateParameterSet(PLVSET_TOPIC), false);
        expand.SetUInt(PLVTOPIC_ITEM_COLLAPSED, KWZ_PARAM_UINT8, 0);
        marker->_SetCtrlProperty(false, ancestor, expand.GetInterface());
    }
    // Selecting comes after the walk, when the collapsed ancestors have been asked to expand.
    IPlvRange* range = marker->_GetRange();
    return range != nullptr && range->_SelectNeuron(false, topic);
}

// Goes to the topic on the sheet: through the sheet's active controller, else the
// sheet's controller, else a view-less controller made for the call.
bool GoToTopicOnSheet(IPlvSheet* sheet, const _GUID& topicGUID)
{
    IPlvMarker* marker = sheet->GetActiveMarker();
    if (marker == nullptr)
        marker = sheet->GetMarker();
    // Stays null when the sheet supplied a controller, so the Release below touches only one
    // created by this call.
    IPlvMarker* made = marker == nullptr ? sheet->CreateMarker() : nullptr;
    if (made != nullptr)
        marker = made;
    CPlvNeuron* topic = marker != nullptr ? PlvFindMapTopicByGUID(marker, topicGUID) : nullptr;
    const bool selected = topic != nullptr && RevealAndSelect(marker, topic);
    // The views are refreshed only after a successful selection, and while a controller made here
    // still exists.
    if (selected)
        sheet->RefreshViews();
    if (made != nullptr)
        made->Release();
    return selected;
}

}  // namespace

PRESULT PlvGetSelectionMode(int32_t windowID, uint32_t* mode)
{
    return Answer(mode, RangeOf(windowID), [](IPlvRange& range) { return range._GetSelectionMode(); });
}

PRESULT PlvGetEditMode(int32_t windowID, uint32_t* mode)
{
    return Answer(mode, RangeOf(windowID), [](IPlvRange& range) { return range._GetEditMode(); });
}

PRESULT PlvGetCaretKind(int32_t windowID, uint32_t* kind)
{
    if (kind == nullptr)
        return KWZ_E_POINTER;
    IPlvRange* range = RangeOf(windowID);
    CPlvTopicPos2* caret = range != nullptr ? range->_GetTopicPos() : nullptr;
    // A caret without a position in a topic is a failure here and not reported as the topic kind.
    if (caret == nullptr || caret->_GetNervePos()._IsNull())
        return KWZ_E_ABORT;
    // Index 0 answers PLVCTRLID_NEURON and index 2 the control ID of the item at 2. If no item is
    // found at the index, the answer falls back to PLVCTRLID_NEURON as well.
    const CPlvNervePos& at = caret->_GetNervePos();
    // Index 0 is the topic's own text: the caret is then on the topic itself.
    CPlvSomaComponent* item = at._GetIndex() > 0 ? at._GetNeuron()->_GetSomaAt(at._GetIndex()) : nullptr;
    *kind = item != nullptr ? item->_GetCtrlID() : PLVCTRLID_NEURON;
    return KWZ_S_OK;
}

PRESULT PlvGetCaretTopicKind(int32_t windowID, uint32_t* kind)
{
    // A missing caret topic arrives in Answer as null and becomes KWZ_E_ABORT, so the lambda needs
    // no test. The level and child questions below work in the same way.
    return Answer(kind, PlvGetCaretNeuron(MarkerOf(windowID)),
                  [](CPlvNeuron& topic) { return topic._GetKindNeuron(); });
}

PRESULT PlvGetCaretTopicLevel(int32_t windowID, uint16_t* level)
{
    return Answer(level, PlvGetCaretNeuron(MarkerOf(windowID)), [](CPlvNeuron& topic) { return topic._GetLevel(); });
}

PRESULT PlvGetCaretTopicChildInfo(int32_t windowID, uint8_t* value)
{
    return Answer(value, PlvGetCaretNeuron(MarkerOf(windowID)),
                  [](CPlvNeuron& topic) { return topic._GetChildNeuronInfo(); });
}

PRESULT PlvCaretTopicHasSoma(int32_t windowID, wchar_t kind)
{
    // The item mask has one bit for each of the 32 characters from '0' on.
    if (kind < L'0' || kind >= L'0' + 32)
        return KWZ_E_ABORT;
    CPlvNeuron* topic = PlvGetCaretNeuron(MarkerOf(windowID));
    // The character becomes a number from 0 to 31: '0' gives 0, 'A' gives 17 and 'O', the last one
    // accepted, gives 31. The range test above must come first, since a smaller character would
    // wrap to a huge unsigned number.
    return topic != nullptr && topic->_SomaExist(static_cast<uint32_t>(kind - L'0')) ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvStartTopicTextEdit(int32_t windowID)
{
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    if (view == nullptr)
        return KWZ_E_ABORT;
    // The mode is switched on the view itself, and KWZ_S_OK says only that there was a view to
    // switch.
    view->_SetTopicTextEditMode(true);
    return KWZ_S_OK;
}

PRESULT PlvIsTopicFocusedOrEdited(int32_t windowID, int32_t* flag)
{
    if (flag == nullptr)
        return KWZ_E_POINTER;
    IPlvMapView* view = PlvFindViewByWindowID(windowID);
    if (view == nullptr)
        return KWZ_E_ABORT;
    *flag = view->_IsFocusedTopic() || view->_IsTopicTextEditMode() ? 1 : 0;
    return KWZ_S_OK;
}

PRESULT PlvGetRelationshipProperty(int32_t windowID, int32_t* value)
{
    if (value == nullptr)
        return KWZ_E_POINTER;
    IPlvRange* range = RangeOf(windowID);
    // The selection mode is masked before the comparison, so bits outside the kind do not hide a
    // selected relationship.
    if (range == nullptr || (range->_GetSelectionMode() & PLV_SELKIND_MASK) != PLV_SELKIND_RELATIONSHIP)
        return KWZ_E_ABORT;
    IPlvSoma* relationship = range->_GetSelectedSoma(-1);
    IPlvCtrl* ctrl = relationship != nullptr ? relationship->GetCtrl() : nullptr;
    if (ctrl == nullptr)
        return KWZ_E_ABORT;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
    // The value is written only if the control gives its properties and the item is among them.
    // Otherwise the answer is still KWZ_S_OK and the host's value stays, so the host should set it
    // before the call.
    if (ctrl->GetProperties(set.GetInterface()) && set.ItemExist(kRelationshipItem))
        *value = set.GetInt(kRelationshipItem);
    return KWZ_S_OK;
}

PRESULT PlvGetBoundaryInfo(int32_t windowID, int32_t* first, int32_t* second)
{
    if (first == nullptr || second == nullptr)
        return KWZ_E_POINTER;
    IPlvMarker* marker = MarkerOf(windowID);
    if (marker == nullptr)
        return KWZ_E_ABORT;
    IPlvSomaInfoObserver* observer = marker->_GetBoundaryInfoObserver();
    IKwzParameterSet* values = observer != nullptr ? observer->_GetProperties() : nullptr;
    // Missing boundary values are not a failure, but both outs stay unwritten; a caller that needs
    // defaults must set them beforehand.
    if (values == nullptr)
        return KWZ_S_OK;
    const CKwzParameterSet set(values, true);
    *first = set.GetInt(kBoundaryFirst);
    *second = set.GetInt(kBoundarySecond);
    return KWZ_S_OK;
}

PRESULT PlvGetSheetThemeColorID(int32_t windowID, uint32_t* id)
{
    return Answer(id, MarkerOf(windowID), [](IPlvMarker& marker) { return marker._GetThemeColorID(); });
}

PRESULT PlvGetUndoRedoCount(int32_t windowID, int32_t* undo, int32_t* redo)
{
    // Either out may be null when the host wants one count only. Both null answers KWZ_E_ABORT,
    // unlike the KWZ_E_POINTER used elsewhere for missing outs.
    if (undo == nullptr && redo == nullptr)
        return KWZ_E_ABORT;
    IPlvUndoManager* manager = SheetUndoOf(windowID);
    if (manager == nullptr)
        return KWZ_E_ABORT;
    if (undo != nullptr)
        *undo = manager->GetUndoCount();
    if (redo != nullptr)
        *redo = manager->GetRedoCount();
    return KWZ_S_OK;
}

PRESULT PlvSuspendUndoRecord(int32_t windowID, bool suspend)
{
    return ChangeSheetUndo(windowID, [suspend](IPlvUndoManager& manager) {
        const int32_t count = manager.GetSuspendCount();
        // A suspend passes only at count 0 and a resume only above 0. With the count at 1 a second
        // suspend is skipped, and with the count at 0 a stray resume is skipped, so repeated calls
        // neither pile up nor go below zero.
        if (suspend ? count == 0 : count > 0)
            manager.SuspendRecord(suspend);
    });
}

PRESULT PlvUndoStep(int32_t windowID, bool open)
{
    return ChangeSheetUndo(windowID, [open](IPlvUndoManager& manager) {
        // The caller has to close with false each step it opened with true; the pairing is not
        // tracked here.
        if (open)
            manager.BeginRecord();
        else
            manager.EndRecord();
    });
}

PRESULT PlvGoToTopic(const wchar_t* link)
{
    if (link == nullptr)
        return KWZ_E_POINTER;
    // The link has the form sheet GUID, bar, topic GUID, and is split at the first bar.
    const wchar_t* bar = std::wcschr(link, L'|');
    if (bar == nullptr)
        return KWZ_E_ABORT;
    _GUID sheetGUID{};
    _GUID topicGUID{};
    // The sheet part is copied to get a terminating zero where the bar stands; the topic part
    // already ends with the link. Both are read before any sheet is touched, so a malformed half
    // changes nothing.
    if (PlvGUIDFromHostText(std::wstring(link, bar).c_str(), &sheetGUID) != KWZ_S_OK ||
        PlvGUIDFromHostText(bar + 1, &topicGUID) != KWZ_S_OK)
        return KWZ_E_ABORT;
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvSheetContainer* sheets = engine != nullptr ? engine->_GetSheetContainer() : nullptr;
    if (sheets == nullptr)
        return KWZ_E_ABORT;
    uint32_t cursor = sheets->EnumSheet();
    while (IPlvSheet* sheet = sheets->NextSheet(cursor)) {
        if (!(sheet->GetSheetUUID() == sheetGUID))
            continue;
        // The sheet becomes active before the topic is searched, so it stays active even if the
        // topic is not found and the answer is KWZ_E_ABORT.
        sheet->SetActive();
        // A failure goes on with the remaining sheets instead of ending the search.
        if (GoToTopicOnSheet(sheet, topicGUID))
            return KWZ_S_OK;
    }
    return KWZ_E_ABORT;
}

PRESULT PlvGetMapSize(int32_t windowID, int32_t* width, int32_t* height)
{
    if (width == nullptr || height == nullptr)
        return KWZ_E_POINTER;
    *width = 0;
    *height = 0;
    IPlvMarker* marker = MarkerOf(windowID);
    CPlvRootNerve* root = marker != nullptr ? marker->_GetRootNerve() : nullptr;
    // Both outs were set to 0 above, so this answer comes with a size of 0 by 0.
    if (root == nullptr)
        return KWZ_E_ABORT;
    // Must run before the size is read, because width and height are taken from the root it has
    // just worked through.
    PlvMappingTo(root, nullptr, nullptr, false);
    *width = root->_GetNerveRealWidth();
    *height = root->_GetNerveRealHeight();
    return KWZ_S_OK;
}

float PlvLengthToEngineUnits(float value)
{
    int32_t unit = 0;
    // Without a known measurement setting the length is answered as 0, not passed through.
    if (!MeasurementUnit(&unit))
        return 0.0f;
    const float factor = EngineUnitsPer(unit);
    // With centimetres, 2 becomes 2 times 2834.65, which is 5669.3 units. For a unit without a
    // factor the value is returned unchanged.
    return factor != 0.0f ? value * factor : value;
}

float PlvLengthToUserUnits(float value)
{
    int32_t unit = 0;
    if (!MeasurementUnit(&unit))
        return 0.0f;
    const float factor = EngineUnitsPer(unit);
    // The test also prevents a division by zero. In inches 3600 units give 0.5. A unit without a
    // factor gives 0 here, so the two conversions undo each other only for the four listed units.
    return factor != 0.0f ? value / factor : 0.0f;
}

int32_t PlvGetThemeColorSchemeCount()
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvThemeColorManager* schemes = engine != nullptr ? engine->_GetThemeColorManager() : nullptr;
    // A missing engine or manager counts as an empty list, so the host has no scheme to ask for.
    return schemes != nullptr ? schemes->GetCount() : 0;
}

PRESULT PlvGetThemeColorScheme(int32_t index, const wchar_t** name, uint32_t* nameHandle, const wchar_t** scheme,
                               uint32_t* schemeHandle, int32_t* free)
{
    if (name == nullptr || nameHandle == nullptr || scheme == nullptr || schemeHandle == nullptr || free == nullptr)
        return KWZ_E_POINTER;
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvThemeColorManager* schemes = engine != nullptr ? engine->_GetThemeColorManager() : nullptr;
    IPlvThemeColorItem* item = schemes != nullptr ? schemes->GetItem(index) : nullptr;
    // The index is not checked here; an index without a scheme is recognised by the null item.
    if (item == nullptr)
        return KWZ_E_ABORT;
    CKwzParameterSet colors(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    CKwzStringW xml;
    // The colours are turned into XML before any out is written, so a failure here leaves the host
    // nothing to release.
    if (!item->GetProperties(colors.GetInterface()) || !PlvParameterSetToXMLString(colors, xml))
        return KWZ_E_ABORT;
    *free = (item->GetFlag() & kFreeScheme) != 0 ? 1 : 0;
    const wchar_t* text = item->GetName();
    const PRESULT named = PlvHandOutText(text != nullptr ? text : L"", name, nameHandle);
    const PRESULT listed = PlvHandOutText(static_cast<const wchar_t*>(xml), scheme, schemeHandle);
    // Both texts have been handed out by now. If only one was refused the answer is KWZ_E_ABORT,
    // yet the other is held under its handle until the host releases it.
    return named == KWZ_S_OK && listed == KWZ_S_OK ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvApplyThemeColorScheme(int32_t windowID, int32_t index)
{
    IPlvMarker* marker = MarkerOf(windowID);
    if (marker == nullptr)
        return KWZ_E_ABORT;
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvThemeColorManager* schemes = engine != nullptr ? engine->_GetThemeColorManager() : nullptr;
    IPlvThemeColorItem* item = schemes != nullptr ? schemes->GetItem(index) : nullptr;
    CKwzParameterSet request(KwzCreateParameterSet(PLVSET_THEME_COLOR_ITEM), false);
    CKwzParameterSet colors;
    // The order matters: CreateItemSet first connects colors to the nested set inside the request,
    // then GetProperties fills it, and so fills the request. The item test in front keeps a
    // missing scheme from being used.
    if (item == nullptr || !request.CreateItemSet(kThemeRequestScheme, PLVSET_THEME_COLOR, colors) ||
        !item->GetProperties(colors.GetInterface()))
        return KWZ_E_ABORT;
    // The change runs as a command on the window's controller. Its outcome is not looked at, so
    // KWZ_S_OK means that the command was issued.
    PlvAxonExecuteEx(marker, PLVAXON_THEME_COLOR_CHANGE, kExecuteStep, request.GetInterface());
    return KWZ_S_OK;
}

PRESULT PlvGetColorOfPackedColor(int32_t windowID, uint64_t packed, uint32_t* color)
{
    // The conversion uses the theme colour ID of the window's controller, so an answer holds for
    // that window and theme and should not be reused for another.
    return Answer(color, MarkerOf(windowID),
                  [packed](IPlvMarker& marker) { return ThemeColorToColorRef(packed, marker._GetThemeColorID()); });
}

int64_t PlvEnumFontName()
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvFontList* fonts = engine != nullptr ? engine->_GetFontList() : nullptr;
    // The -1 is the start cursor for PlvNextFontName and not an error; 0 means there is nothing to
    // list.
    return fonts != nullptr && fonts->HasFaces(0) ? -1 : 0;
}

PRESULT PlvNextFontName(int64_t* cursor, const wchar_t** text, uint32_t* handle)
{
    if (text == nullptr || handle == nullptr)
        return KWZ_E_POINTER;
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvFontList* fonts = engine != nullptr ? engine->_GetFontList() : nullptr;
    // A cursor of 0 is the end mark and is refused before the list is asked, so calling on after
    // the last font does not start over.
    if (cursor == nullptr || *cursor == 0 || fonts == nullptr)
        return KWZ_E_ABORT;
    // The list works with a pointer-sized position while the host's is always 64 bits; the start
    // value -1 survives the narrowing on a 32-bit build.
    intptr_t at = static_cast<intptr_t>(*cursor);
    // EnumFace moves the position past the face it returns. The look-ahead below runs on a copy,
    // so its extra step never reaches the host. With two fonts, -1 gives the first name and a
    // nonzero cursor, and the next call gives the second name and 0.
    const tagKWZFONTFACE* face = fonts->EnumFace(at, 0, nullptr);
    if (face == nullptr) {
        *cursor = 0;
        return KWZ_E_ABORT;
    }
    // The cursor ends at 0 on the last face, so the host stops without another call.
    intptr_t ahead = at;
    *cursor = fonts->EnumFace(ahead, 0, nullptr) != nullptr ? static_cast<int64_t>(at) : 0;
    // The face is read after the look-ahead call, so it has to stay valid across a further
    // EnumFace. The cursor has already moved, whatever this answers.
    return PlvHandOutText(face->szName, text, handle);
}

// The sense is reversed compared with a question about content: KWZ_S_OK says the clipboard is
// empty, KWZ_E_ABORT that there is something to paste.
PRESULT PlvNothingToPaste()
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvClipboard* clipboard = engine != nullptr ? engine->GetClipboard() : nullptr;
    // The engine's clipboard decides when there is one. The frame's status is only the fallback
    // and is negated, because it reports the opposite of empty.
    const bool empty = clipboard != nullptr ? clipboard->IsEmpty() : !FrameApiGetClipBoardStatus();
    return empty ? KWZ_S_OK : KWZ_E_ABORT;
}
