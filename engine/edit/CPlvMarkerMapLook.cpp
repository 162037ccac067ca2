// The editing controller's operations on the sheet as a whole: its theme colour scheme
// and background shape, the live-preview pause, and the picture of the selected topics
// that a copy puts on the system clipboard.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "drawing/IPresentEngine.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/PlvPresentEngineProc.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvView.h"
#include "engine/view/IPlvViewContainer.h"
#include "foundation/CKwzRect.h"
#include "foundation/CKwzReplaceFile.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The map needs layout again.
constexpr uint32_t kInvalidMap = 0x100;

// Where the clipboard's picture files are made.
constexpr const wchar_t* kTempFolder = L"PloraVine1/";
constexpr const wchar_t* kTempPrefix = L"SNA";
constexpr const wchar_t* kTempExtension = L"png";

// Selection kinds a picture is taken of.
constexpr uint32_t kSelNone = 0;
constexpr uint32_t kSelTopics = 6;
constexpr uint32_t kSelKindMask = 0xF;
// _ClearFlagsTemporary's group of the selection marks.
constexpr int kSelectionMarks = 0;

// _WriteSnapshotPicture's modes: a file of the caller's, a temporary file of ours.
constexpr int kModeTemporary = 1;
constexpr int kModeCallerFile = 2;

// Engine units per inch and picture pixels per inch; the picture's margin of 10 mm and
// the 4 mm taken off it again in pixels.
constexpr int32_t kUnitsPerInch = 7200;
constexpr int32_t kPixelsPerInch = 132;
constexpr int32_t kHundredthMmPerTenMm = 283465;

int64_t UnitsOfMillimetres(int32_t mm)
{
    return _IntMulDiv(mm, kHundredthMmPerTenMm, 1000);
}

// Units to pixels, rounded as _IntMulDiv rounds, without its 32-bit limit.
int64_t ToPixels(int64_t units)
{
    return (units * kPixelsPerInch + kUnitsPerInch / 2) / kUnitsPerInch;
}

void UniteRect(CKwzRect& into, const CKwzRect& box)
{
    into.left = std::min(into.left, box.left);
    into.top = std::min(into.top, box.top);
    into.right = std::max(into.right, box.right);
    into.bottom = std::max(into.bottom, box.bottom);
}

// Calls visit for every topic of the map's containers, each in pre-order from its
// central topic.
template <class Visit>
void ForEachTopic(CPlvRootNerve* root, Visit visit)
{
    for (CPlvNerve* nerve = root; nerve != nullptr; nerve = nerve->_GetNextNerve()) {
        const CPlvNeuronTreeT& tree = nerve->_GetTree();
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
            if (*it != nullptr)
                visit(*it);
    }
}

// The topic's items with a layout record of the view index.
template <class Visit>
void ForEachPlacedItem(CPlvNeuron* topic, int32_t view, Visit visit)
{
    for (int32_t index = 0, count = topic->_GetSomaCount(0); index < count; ++index) {
        CPlvSomaComponent* component = topic->_GetSomaAt(index);
        CPlvSoma* item = component != nullptr ? component->_GetSoma() : nullptr;
        if (item != nullptr && item->_IsValidateMappingData(view))
            visit(item, item->_GetMappingData(view));
    }
}

}  // namespace

// ---- Theme colours and background ----------------------------------------------------------------

uint32_t CPlvMarker::_GetThemeColorID()
{
    const CPlvSheet* sheet = _GetSheetImpl();
    return sheet != nullptr ? sheet->_GetThemeColorID() : 0;
}

bool CPlvMarker::_GetThemeColor(IKwzParameterSet* set)
{
    const CPlvSheet* sheet = _GetSheetImpl();
    const CPlvThemeColor* scheme = sheet != nullptr ? sheet->_GetThemeColor() : nullptr;
    CKwzParameterSet wrapper(set, true);
    return scheme != nullptr && scheme->_GetParameterSet(wrapper);
}

bool CPlvMarker::_SetThemeColor(signed char test, IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    CPlvSheet* sheet = _GetSheetImpl();
    if (wrapper.IsEmpty() || wrapper.GetSetID() != PLVSET_THEME_COLOR || sheet == nullptr)
        return false;
    if (test != 0)
        return true;
    CPlvThemeColor scheme;
    if (const CPlvThemeColor* current = sheet->_GetThemeColor()) {
        if (!scheme._Assign(*current))
            return false;
    } else {
        scheme._SetDefault();
    }
    if (!scheme._SetParameterSet(wrapper))
        return false;

    IPlvUndoManager* undo = _GetUndoManager();
    IPlvUndoItemChangeThemeColor* item = nullptr;
    if (undo != nullptr) {
        item = PlvNewUndoItem(*undo, PlvLookUndoMaker::Get().newChangeThemeColor);
        if (item == nullptr)
            return false;
        if (!item->_Init(this, set))
            return PlvDropUndoItem(*undo, item);
    }
    const bool stored = sheet->_SetThemeColor(scheme);
    if (stored)
        sheet->_GetRootNerve()->_SetInvalidMap(kInvalidMap);
    if (item == nullptr)
        return stored;
    if (stored)
        return undo->AddItem(item);
    item->Release();
    return false;
}

bool CPlvMarker::_GetBackgroundShape(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    const CPlvSheet* sheet = _GetSheetImpl();
    if (wrapper.IsEmpty() || wrapper.GetSetID() != PLVSET_SHAPE || sheet == nullptr)
        return false;
    CPlvShapeCtxHolder background(sheet->_GetBackgroundPresentShape());
    return background && background->GetParameterSet(set);
}

bool CPlvMarker::_SetBackgroundShape(bool test, IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    if (wrapper.IsEmpty() || wrapper.GetSetID() != PLVSET_SHAPE || _GetSheetImpl() == nullptr)
        return false;
    if (test)
        return true;
    // The set taken by an empty shape: what it specifies is what the background changes.
    IPresentEngine* engine = PlvGetPresentEngine();
    IPresentShapeCtx* context = engine != nullptr ? engine->CreateShapeCtx(nullptr) : nullptr;
    if (context == nullptr)
        return false;
    bool unchanged = false;
    bool answer = context->SetParameterSet(set, &unchanged);
    if (answer && !unchanged)
        answer = _ChangeBackgroundShape(context);
    engine->FreeShapeCtx(context);
    return answer;
}

bool CPlvMarker::_ChangeBackgroundShape(IPresentShapeCtx* context)
{
    CPlvSheet* sheet = _GetSheetImpl();
    IPresentEngine* engine = PlvGetPresentEngine();
    if (context == nullptr || sheet == nullptr || engine == nullptr)
        return false;
    IPlvUndoManager* undo = _GetUndoManager();
    IPlvUndoItemMapBackground* item = nullptr;
    if (undo != nullptr) {
        item = PlvNewUndoItem(*undo, PlvLookUndoMaker::Get().newMapBackground);
        if (item == nullptr)
            return false;
        if (!item->_Init(this, context)) {
            item->Release();
            return false;
        }
    }
    // A copy of the background (of an empty shape when there is none) takes the change
    // and enters the shape table as the new background.
    IPresentShape* copy = engine->CreateShape(sheet->_GetBackgroundPresentShape());
    bool changed = copy != nullptr;
    if (changed) {
        context->ApplyTo(copy);
        changed = sheet->_SetBackgroundPresentShape(copy);
        engine->FreeShape(copy);
    }
    if (item != nullptr) {
        if (changed)
            undo->AddItem(item);
        else
            item->Release();
    }
    return changed;
}

// ---- Live-preview pause --------------------------------------------------------------------------

signed char CPlvMarker::_PauseLivewPreview(signed char pause)
{
    // A resume without a pause must not leave the count below 0: the next pause would
    // then bring it back to 0 and previews would run while the caller believes them paused.
    if (pause != 0)
        ++m_previewPauseCount;
    else if (m_previewPauseCount > 0)
        --m_previewPauseCount;
    return pause;
}

// ---- The selection picture -----------------------------------------------------------------------

uint64_t CPlvMarker::_GetClipboardTempImageName(uint64_t number, wchar_t* name)
{
    return _IntGetTempFileName(kTempFolder, kTempPrefix, number, kTempExtension, name);
}

bool CPlvMarker::_SnapshotSelection(signed char begin, const wchar_t* fileName)
{
    if (m_range._GetEditMode() == 0 || m_root == nullptr)
        return false;
    const auto mark = [begin](CPlvNeuron* topic) {
        topic->_ClearFlagsTemporary(kSelectionMarks);
        if (begin != 0)
            topic->_SetSelect(true);
    };
    switch (m_range._GetSelectionMode() & kSelKindMask) {
        case kSelNone: {
            CPlvNeuron* topic = m_range._GetNeuron();
            if (topic == nullptr || m_range._GetTopicPos()->_GetNervePos()._GetIndex() != 0)
                return false;
            mark(topic);
            break;
        }
        case kSelTopics: {
            const int32_t count = m_range._GetSelCount();
            if (count != 0 && m_range._GetNeuronSelMan(false) == nullptr)
                return false;
            for (int32_t i = 0; i < count; ++i)
                if (CPlvNeuron* topic = m_range._GetSelectedNeuron(i))
                    mark(topic);
            break;
        }
        default: return false;
    }

    // A controller without a view takes the sheet's first view, which the picture writer
    // draws (or lends) as well.
    auto* view = dynamic_cast<IPlvMapView*>(m_view);
    IPlvViewContainer* views = m_sheet != nullptr ? m_sheet->GetViewContainer() : nullptr;
    const int32_t found = views != nullptr && view != nullptr ? views->GetViewIndex(view) : -1;
    const auto viewIndex = static_cast<uint32_t>(std::max(found, 0));

    ForEachTopic(m_root, [&](CPlvNeuron* topic) {
        _MapSnapshotNeuron(topic, begin, begin != 0 && topic->_GetSelect() ? 1 : 0, viewIndex);
    });
    if (view != nullptr)
        view->_InvalidateSketch();

    if (begin != 0 && fileName != nullptr) {
        m_clipboardImageFileNum = 0;
        return _WriteSnapshotPicture(fileName, viewIndex, kModeCallerFile);
    }
    wchar_t name[KWZ_MAX_PATH] = {};
    if (begin != 0) {
        const uint64_t number = _GetClipboardTempImageName(0, name);
        if (number == 0)
            return false;
        // The new empty file is this call's own: a picture that cannot be written leaves
        // neither it nor a number behind.
        if (!_WriteSnapshotPicture(name, viewIndex, kModeTemporary)) {
            _IntDeleteFile(name);
            return false;
        }
        m_clipboardImageFileNum = number;
        return true;
    }
    if (m_clipboardImageFileNum != 0 && _GetClipboardTempImageName(m_clipboardImageFileNum, name) != 0 &&
        name[0] != L'\0' && _IntWaccess(name, 0) == 0) {
        _IntWremove(name);
        m_clipboardImageFileNum = 0;
    }
    return true;
}

void CPlvMarker::_MapSnapshotNeuron(CPlvNeuron* topic, signed char begin, signed char selected, uint32_t viewIndex)
{
    const auto view = static_cast<int32_t>(viewIndex);
    PLVMAPPINGDATANEURON* record = topic != nullptr ? topic->_GetMappingData(view) : nullptr;
    if (record == nullptr)
        return;
    const auto setOrClear = [](PLVMAPPINGDATA& data, uint32_t flag, bool on) {
        if (on)
            data.ModifyFlag(flag);
        else
            data.ClearFlag(flag);
    };
    const bool kept = begin != 0 && selected == 0;
    setOrClear(*record, PLVMAPPING_DRAGGED, kept);
    setOrClear(*record, PLVMAPPING_SNAPSHOT, selected != 0);
    ForEachPlacedItem(topic, view, [&](CPlvSoma*, PLVMAPPINGDATA* data) {
        if (data != nullptr)
            setOrClear(*data, PLVMAPPING_DRAGGED, kept);
    });
}

bool CPlvMarker::_GetSnapshotBounds(CKwzRect* rect, uint32_t viewIndex)
{
    const auto view = static_cast<int32_t>(viewIndex);
    CKwzRect bounds(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    bool any = false;
    ForEachTopic(m_root, [&](CPlvNeuron* topic) {
        if (!topic->_GetSelect() || !topic->_IsValidateMappingData(view))
            return;
        any = true;
        const CKwzPoint offset = topic->_GetOffset(view);
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        box.OffsetRect(offset);
        UniteRect(bounds, box);
        ForEachPlacedItem(topic, view, [&](CPlvSoma* item, PLVMAPPINGDATA* data) {
            CKwzRect placed = item->_GetRect(0);
            placed.OffsetRect(offset.x + data->GetHorzOffset(), offset.y + data->GetVertOffset());
            UniteRect(bounds, placed);
        });
    });
    if (!any)
        return false;
    UniteRect(*rect, bounds);
    return true;
}

bool CPlvMarker::_WriteSnapshotPicture(const wchar_t* fileName, uint32_t viewIndex, int)
{
    if (fileName == nullptr || fileName[0] == L'\0' || m_root == nullptr)
        return false;
    CKwzRect rect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    PlvMappingTo(m_root, nullptr, nullptr, false);
    // Without a selected topic that was laid out the rectangle stays empty: there is
    // nothing to draw, and its extremes must not meet the margin arithmetic.
    if (!_GetSnapshotBounds(&rect, viewIndex))
        return false;

    const int64_t margin = UnitsOfMillimetres(10);
    int64_t left = rect.left;
    int64_t top = rect.top;
    int64_t right = rect.right + 2 * margin;
    int64_t bottom = rect.bottom + 2 * margin;
    if (left < 0) {
        right -= left;
        left = 0;
    }
    if (top < 0) {
        bottom -= top;
        top = 0;
    }
    const int64_t inset = ToPixels(UnitsOfMillimetres(4));
    const CKwzRect crop(ToPixels(left) + inset, ToPixels(top) + inset, ToPixels(right) - inset,
                        ToPixels(bottom) - inset);

    // The picture goes to a new file beside the target, which it replaces only once
    // written: a failure never touches a file that is already there.
    CKwzReplaceFile replacement(fileName);
    if (replacement.File() == nullptr)
        return false;
    const bool written = m_root->_SaveMapImageCrop(replacement.Path(), crop);
    return replacement.Commit(written);
}
