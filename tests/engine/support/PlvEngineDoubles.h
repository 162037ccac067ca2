// Small stand-ins for the engine objects that the command framework and the
// command-state rules talk to, so those can be tested before the engine exists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/PlvPresentEngineProc.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/nerve/PlvTempStorageSlot.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/styles/IPlvFileSignManager.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/undo/IPlvUndoItem.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "params/PlvHostIds.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/PlvAxonEntry.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "params/sets/PlvBinDataManagerSlot.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/support/QuietBookDoubles.h"
#include "tests/engine/support/TestEngineServices.h"

// The three IUnknown operations of an object that is not counted.
template <class I>
class PlvUncounted : public I {
public:
    // The out pointer is cleared before the refusal, so a caller that skips the result check holds
    // null and not an uninitialised pointer. It is written without a test, so the caller must pass
    // a real address.
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    // The answer is constant and Release deletes nothing, so whoever declares the object owns its
    // lifetime. That is what lets these doubles be locals or plain members, as TestSheet does with
    // its undo manager.
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
};

// The three IUnknown operations of a counted object, made without a reference, that
// deletes itself when its last reference goes.
template <class I>
class PlvCounted : public I {
public:
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    // The count starts at 0, so the first holder must call AddRef before anyone calls Release. It
    // is a plain integer, so the references to one object have to be handled on one thread.
    uint64_t AddRef() override { return ++m_refs; }
    uint64_t Release() override
    {
        // The new count is kept in a local because the member no longer exists once the object has
        // deleted itself, and the return value is still needed after that. The object must have
        // been made with new.
        const uint64_t left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

private:
    uint64_t m_refs = 0;
};

// An undo item of kind I that answers every slot as a plain item does: a step of its
// own, nothing to merge, undo and redo succeed, a change unless told. Derived doubles add
// the type code.
template <class I>
class PlvTestUndoItem : public PlvCounted<I> {
public:
    bool IsReservedFirst() override { return false; }
    // Reports success without touching the marker, so a derived double that should change
    // something overrides both directions.
    bool Undo(IPlvMarker*) override { return true; }
    bool Redo(IPlvMarker*, uint8_t) override { return true; }
    bool IsReservedSecond() override { return true; }
    bool Merge(IPlvSheet*, IPlvUndoItem*) override { return false; }
    bool IsMergeable() override { return false; }
    bool IsTransformWorkingitem() override { return m_transform; }
    void SetTransformWorkingitem(bool on) override { m_transform = on; }
    bool IsSkipAxonRun() override { return m_skipAxonRun; }
    void SetSkipAxonRun(bool on) override { m_skipAxonRun = on; }
    bool IsSkipSublistSync() override { return m_skipSublistSync; }
    void SetSkipSublistSync(bool on) override { m_skipSublistSync = on; }
    bool IsReservedThird() override { return false; }
    bool IsReservedFourth() override { return true; }
    uint64_t NewUndoID() override { return m_id = 0; }
    // The group goes into the upper 32 bits and the lower half starts at 0: group 3 gives
    // 0x0000000300000000.
    uint64_t NewUndoIDInGroup(uint32_t group) override { return m_id = uint64_t{group} << 32; }
    uint64_t GetUndoID() override { return m_id; }
    bool IsBranchItem() override { return m_branch; }
    void SetBranchItem(bool on) override { m_branch = on; }
    CKwzComPtr<IPlvWorkingItem> GetWorkingItem() override { return {}; }
    bool IsAxonRunItem() override { return false; }
    bool IsSublistSyncItem() override { return false; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override
    {
        // A buffer without room for the terminator is left alone, and the answer is still true.
        // Otherwise the name is the empty string.
        if (capacity > 0)
            buffer[0] = L'\0';
        return true;
    }
    // Replaces only the upper half and keeps the low 32 bits, unlike NewUndoIDInGroup, which
    // clears them. With m_id 0x0000000200000005, group 7 gives 0x0000000700000005.
    void SetUndoGroup(uint32_t group) override { m_id = (uint64_t{group} << 32) | (m_id & 0xFFFFFFFFu); }
    bool ChangesNothing(IPlvMarker*) override { return m_changesNothing; }

    uint64_t m_id = 0;
    bool m_changesNothing = false;
    bool m_transform = true;
    bool m_skipAxonRun = false;
    bool m_skipSublistSync = false;
    bool m_branch = false;
};

// Only the flags can be chosen, and only by writing the field: the inherited SetBookFlags discards
// its argument.
class TestBook : public QuietBook {
public:
    uint16_t flags = 0;
    uint16_t GetBookFlags() override { return flags; }
};

// The test sets the public fields and the getters hand them back unchanged. The operations that
// move or clear something also append a letter to calls, so a test can check both the final state
// and the order in which it was reached.
class TestRange : public PlvUncounted<IPlvRange> {
public:
    uint32_t editMode = 0;
    uint32_t selMode = 0;
    bool hasCaretList = false;
    uint32_t caretListKind = 0;
    uint32_t _GetEditMode() override { return editMode; }
    uint32_t _GetSelectionMode() override { return selMode; }
    // The kind is written only when there is a caret list. On false the caller's variable keeps
    // whatever it held.
    bool _GetCaretListKind(uint32_t* kind) override
    {
        if (hasCaretList)
            *kind = caretListKind;
        return hasCaretList;
    }
    // Records the calls in order ('R' a reset, 'C' a cancelled selection, 'P' a placement) and
    // the last placement.
    void _Reset() override { calls += 'R'; }
    void _CancelSelection() override
    {
        calls += 'C';
        // Later mode queries must see that the selection is gone. _Reset, by contrast, only logs
        // its letter and leaves every field as it was.
        selMode = 0;
    }
    int32_t _SetTopicPos(const CPlvTopicPos2* pos, uint32_t flags) override
    {
        calls += 'P';
        // A null position stores a default one, so the caret never keeps the place of an earlier
        // call. The position is copied, and the caller's object may go away afterwards.
        caret = pos != nullptr ? *pos : CPlvTopicPos2();
        caretFlags = flags;
        return 0;
    }
    CPlvCtrl* _GetSelectedCtrl(int32_t) override { return selectedCtrl; }
    // Gives out the address of the member itself, so a caller can move the caret through it
    // without leaving a letter in calls.
    CPlvTopicPos2* _GetTopicPos() override { return &caret; }
    // Points into the same caret that _GetTopicPos returns, so the two can't disagree.
    CPlvListPos2* _GetPos() override { return &caret._GetListPos(); }
    // 'L' a text caret placement.
    int32_t _SetListPos(const CPlvListPos2* pos, uint32_t flags) override
    {
        calls += 'L';
        // Assigns through the list position inside the caret, where _SetTopicPos replaces the
        // whole object. A null position again means a default one.
        caret._GetListPos() = pos != nullptr ? *pos : CPlvListPos2();
        caretFlags = flags;
        return 0;
    }
    // The selection's form here: its mode and a tag word; a restore fails (as a stream
    // error) when failSerialize is set.
    void _SerializeSelection(CKwzArchive& archive, bool storing) override
    {
        // Tested before the direction is looked at, so storing fails as well as restoring. Nothing
        // has been read or written by then, and the mode, the tag and calls stay as they were.
        if (failSerialize)
            KwzRaiseError(0x80004005u);
        if (storing) {
            // The mode goes first and the tag second. The restore below reads them in the same
            // order, and the two lines must change together.
            archive << selMode << selectionTag;
            return;
        }
        archive >> selMode >> selectionTag;
        // Only a completed restore is logged; storing leaves calls unchanged.
        calls += 'S';
    }
    CPlvCtrl* selectedCtrl = nullptr;
    uint32_t selectionTag = 0;
    bool failSerialize = false;
    std::string calls;
    CPlvTopicPos2 caret;
    uint32_t caretFlags = 0;
};

// Records the items it is given (holding the reference each brings) and counts
// begins, ends and history trims.
class TestUndoManager : public PlvUncounted<IPlvUndoManager> {
public:
    ~TestUndoManager() override
    {
        // Each entry gives back the one reference that came with it. Items made from PlvCounted
        // start at 0, so the caller has to take a reference before AddItem; an item with no other
        // holder is deleted here. The same item added twice needs two references.
        for (IPlvUndoItem* item : items)
            item->Release();
    }
    // Equals begins minus ends. Two begins and one end leave it at 1, and 0 at the end of a test
    // means that the groups were balanced; an end without a begin takes it to -1.
    int32_t depth = 0;
    int begins = 0;
    int ends = 0;
    int trims = 0;
    bool refuseItems = false;
    std::vector<IPlvUndoItem*> items;
    int32_t BeginRecord() override
    {
        ++begins;
        return ++depth;
    }
    void EndRecord() override
    {
        ++ends;
        --depth;
    }
    bool AddItem(IPlvUndoItem* item) override
    {
        // The item is stored before the answer is chosen, so a refused item is kept too. The test
        // can inspect what was offered, and the destructor releases it like the others.
        items.push_back(item);
        return !refuseItems;
    }
    void TrimSteps(int32_t n) override
    {
        // Only the argument -1 counts as a history trim. Other values pass unnoticed, and the
        // items stay in the list either way.
        if (n == -1)
            ++trims;
    }
    void SuspendRecord(bool) override {}
    int32_t GetSuspendCount() override { return 0; }
    CPlvSheet* GetSheet() override { return nullptr; }
    bool InsertItemAfterStep(uint64_t, IPlvUndoItem*, int32_t) override { return false; }
    bool AppendItem(IPlvUndoItem*, int32_t) override { return false; }
    bool UndoSteps(IPlvMarker*, int32_t) override { return false; }
    bool RedoSteps(IPlvMarker*, int32_t) override { return false; }
    void TrimBeforeUndoID(uint64_t) override {}
    IPlvUndoItem* GetStepHeadItem() override { return nullptr; }
    // Stays idle even between BeginRecord and EndRecord; a test that wants to know whether a group
    // is open reads depth.
    int32_t GetState() override { return PLVUNDO_IDLE; }
    // Follows the recorded items, while the counts and positions below are fixed at 0. After one
    // AddItem this answers false and GetUndoCount still answers 0.
    bool IsUndoEmpty() override { return items.empty(); }
    int32_t GetUndoCount() override { return 0; }
    uint64_t GetFirstUndoPos() override { return 0; }
    IPlvUndoItem* GetPrevUndoItem(uint64_t&) override { return nullptr; }
    int32_t GetListUndoCount() override { return 0; }
    uint64_t GetListFirstUndoPos() override { return 0; }
    IPlvUndoItem* GetListPrevUndoItem(uint64_t&) override { return nullptr; }
    bool IsRedoEmpty() override { return true; }
    int32_t GetRedoCount() override { return 0; }
    uint64_t GetFirstRedoPos() override { return 0; }
    IPlvUndoItem* GetNextRedoItem(uint64_t&) override { return nullptr; }
    int32_t GetListRedoCount() override { return 0; }
    uint64_t GetListFirstRedoPos() override { return 0; }
    IPlvUndoItem* GetListNextRedoItem(uint64_t&) override { return nullptr; }
    bool GetStepDisplayName(IPlvUndoItem*, wchar_t*, int32_t) override { return false; }
    int32_t RecountSteps() override { return 0; }
    CKwzComPtr<IPlvUndoItem> GetBranchItem(const tagPLVBRANCHQUERY&) override { return {}; }
    int32_t GetBranchIndex(IPlvUndoItem*, bool) override { return 0; }
    bool SelectBranch(uint64_t) override { return true; }
    bool AddNullItem() override { return false; }
    bool AddAxonRunNullItem(uint64_t) override { return false; }
    bool AddSublistSyncNullItem(uint64_t) override { return false; }
    bool AddClipboardSyncNullItem(uint64_t) override { return false; }
    bool IsReservedManagerQuery() override { return false; }
    bool JoinSteps(int32_t) override { return true; }
    void SetNonMerging(bool) override {}
    int32_t GetNonMergingCount() override { return 0; }
    bool IsTransformMode() override { return true; }
    void SetTransformMode(bool) override {}
    bool GoToUndoID(uint64_t, bool) override { return false; }
    bool InsertBranchItem(IPlvUndoItem*, int32_t) override { return false; }
    int32_t MarkPosition() override { return 0; }
    void SetKeepPendingBegins(bool) override {}
    bool FlushListUndo() override { return true; }
    void UndoListAll(IPlvMarker*) override {}
    void SetSavedPlace(bool) override {}
};

// Owns its undo manager, so the recorded items are released when the sheet is destroyed. Sheets
// used with one TestEngine need different ids, because EndAxon closes a group on each listed sheet
// whose id matches.
class TestSheet : public QuietSheet {
public:
    uint32_t id = 1;
    TestUndoManager undo;
    CPlvSignManager* signs = nullptr;
    int8_t modified = 0;
    uint32_t GetSheetID() override { return id; }
    int8_t IsModified() override { return modified; }
    // The state is stored as given and read back by IsModified, with no effect on the book.
    void SetModified(int8_t state) override { modified = state; }
    IPlvMarker* CreateMarker() override { return nullptr; }
    IPlvUndoManager* GetUndoManager() override { return &undo; }
    CPlvSignManager* GetSignManager() override { return signs; }
};

// The pointers are borrowed: the test keeps the objects alive and this class frees none of them.
// Those left null are answered as null.
class TestMarker : public PlvUncounted<IPlvMarker> {
public:
    IPlvEngine* engine = nullptr;
    TestSheet* sheet = nullptr;
    TestBook* book = nullptr;
    IPlvView* view = nullptr;
    int kind = PLV_MARKER_VIEW;
    TestRange* range = nullptr;
    bool encrypt = false;
    bool readOnly = false;
    CPlvRootNerve* root = nullptr;
    bool recordsUndo = false;  // answers the sheet's undo manager
    IPlvSignManagerHandler* signHandler = nullptr;
    IPlvEngine* _GetEngine() override { return engine; }
    IPlvSheet* _GetSheet() override { return sheet; }
    IPlvBook* _GetBook() override { return book; }
    IPlvView* _GetView() override { return view; }
    int _GetMarkerType() override { return kind; }
    IPlvRange* _GetRange() override { return range; }
    bool _IsEncrypt() override { return encrypt; }
    bool _IsReadOnly() override { return readOnly; }
    CPlvRootNerve* _GetRootNerve() override { return root; }
    // Needs both recordsUndo and a sheet. The switch affects only code that asks the marker;
    // TestEngine::BeginAxon goes to the sheet for its manager and opens a group regardless.
    IPlvUndoManager* _GetUndoManager() override { return recordsUndo && sheet ? &sheet->undo : nullptr; }
    IPlvSignManagerHandler* _GetSignManagerHandler() override { return signHandler; }
    // Applies through the control's property exchange, as the controller does, and
    // counts the applications.
    bool _SetCtrlProperty(bool test, CPlvCtrl* ctrl, IKwzParameterSet* set) override
    {
        // A test call answers true without counting or touching the control, even when applyAnswer
        // is false.
        if (test)
            return true;
        ++applied;
        IPlvCtrl* control = ctrl;
        // With applyAnswer false the short circuit skips SetProperties, so the control stays
        // unchanged although the attempt has already been counted.
        return applyAnswer && control->SetProperties(set);
    }
    CPlvList* _GetTopLevelList() override { return topLevel; }
    // Counts the deletions asked of the controller; deletes nothing.
    bool _DeleteSoma(CPlvNerve*, CPlvNeuron*, int32_t index) override
    {
        ++deletedSomas;
        // Holds the index of the latest request; -1 means that none has been made, unless a caller
        // passed -1 itself.
        deletedIndex = index;
        return false;
    }
    // The sheet's background as the items of a shape set: read into a set of the
    // background type, replaced by the items of a set applied.
    bool _GetBackgroundShape(IKwzParameterSet* set) override
    {
        CKwzParameterSet out(set, true);
        // The checks run from left to right: the type is asked only of a set that isn't empty, and
        // the merge happens only for a shape set. Any other set gets false and no items.
        return !out.IsEmpty() && out.GetSetID() == PLVSET_SHAPE && out.Merge(background);
    }
    bool _SetBackgroundShape(bool test, IKwzParameterSet* set) override
    {
        CKwzParameterSet in(set, true);
        // The refusals apply to a test call and a real one alike, so the answer to the test call
        // predicts the real one.
        if (in.IsEmpty() || in.GetSetID() != PLVSET_SHAPE || !takesBackground)
            return false;
        // A test call stops at the answer: neither the counter nor the stored background changes.
        if (!test) {
            ++backgroundChanges;
            background = in;
        }
        return true;
    }
    int applied = 0;
    int deletedSomas = 0;
    int32_t deletedIndex = -1;
    bool applyAnswer = true;
    CKwzParameterSet background{KwzCreateParameterSet(PLVSET_SHAPE), false};
    bool takesBackground = true;
    int backgroundChanges = 0;
    CPlvList* topLevel = nullptr;
};

// A view is only ever tested for presence here, never called.
inline IPlvView* TestViewHandle()
{
    // The address of a static is never null and is the same on each call, so handles compare
    // equal. No view object lives there, and calling a method through the pointer would be
    // undefined behaviour.
    static char token;
    return reinterpret_cast<IPlvView*>(&token);
}

// Opens and closes undo groups on the sheets it knows, as the engine does around a
// command run, and records every call. The services the layers below the engine reach
// through slots fill those slots when they are set.
class TestEngine : public PlvUncounted<IPlvEngine> {
public:
    TestSlotService<PlvAxonManagerSlot> manager;
    TestRequestService<PlvPresentEngineProc, IPresentEngine*> presentEngine;
    IPlvThemeColorManager* themeColorManager = nullptr;
    IPlvPaperList* paperList = nullptr;
    TestSlotService<PlvEngineSiteSlot> site;
    // The XML factory the engine hands out; none unless the test gives one.
    IKWZXML* xml = nullptr;
    // EndAxon searches only this list. A sheet that a command runs on but that isn't listed gets
    // its BeginRecord and never the matching EndRecord.
    std::vector<TestSheet*> sheets;
    bool stateAnswer = true;
    std::vector<uint32_t> endedSheets;
    int beginCalls = 0;

    IKwzAxonManager* GetAxonManager() override { return manager; }
    bool CheckAxonState(IPlvMarker*, uint32_t) override { return stateAnswer; }
    IKWZXML* GetXML() override { return xml; }
    IPresentEngine* GetPresentEngine() override { return presentEngine; }
    IPlvThemeColorManager* _GetThemeColorManager() override { return themeColorManager; }
    IPlvPaperList* _GetPaperList() override { return paperList; }
    IPlvEngineSite* GetSite() override { return site; }
    IKwzParameterSet* GetSettings() override { return settings; }
    IKwzParameterSet* settings = nullptr;
    uint32_t BeginAxon(const tagAxonCtx* ctx) override
    {
        // Counted before the checks, so a begin that is turned away below is included.
        ++beginCalls;
        // Without a marker or a sheet there is nothing to group, and 0 tells EndAxon the same. The
        // context itself must not be null.
        if (!ctx->pMarker || !ctx->pMarker->_GetSheet())
            return 0;
        IPlvSheet* sheet = ctx->pMarker->_GetSheet();
        if (IPlvUndoManager* undo = sheet->GetUndoManager())
            undo->BeginRecord();
        // The id is returned even if the sheet has no undo manager. For a sheet with id 1, the
        // begin takes depth from 0 to 1 and returns 1, and EndAxon(1) brings it back to 0.
        return sheet->GetSheetID();
    }
    void EndAxon(uint32_t sheetId) override
    {
        // Recorded before the search, so 0 and ids of unlisted sheets show up here as well.
        endedSheets.push_back(sheetId);
        // The id 0 is the answer of a begin that opened nothing. Excluding it keeps a listed sheet
        // whose own id is 0 from being closed by mistake.
        for (TestSheet* sheet : sheets)
            if (sheet->id == sheetId && sheetId != 0)
                sheet->GetUndoManager()->EndRecord();
    }
    IPlvBinDataManager* _GetBinDataManager() override { return binData; }
    CKwzStorage* _GetTempStorage() override { return tempStorage; }
    CPlvEngineMisc* _GetEngineMisc() override { return misc; }
    IPlvClipboard* GetClipboard() override { return clipboard; }
    IPlvFileSignManager* _GetIconFileManager() override { return icons; }
    IPlvOpenAttachmentFileManager* _GetOpenAttachmentFileManager() override { return opener; }
    // The one window the double knows shows windowRoot in windowView.
    CPlvRootNerve* _GetWindowRoot(int32_t windowID, IPlvMapView** view) override
    {
        // The id alone isn't enough: until the test sets windowRoot, window 1 is unknown too.
        const bool known = windowRoot != nullptr && windowID == windowId;
        // The view is an optional output. For an unknown window it is set to null, so the caller
        // isn't left with a stale pointer.
        if (view != nullptr)
            *view = known ? windowView : nullptr;
        return known ? windowRoot : nullptr;
    }

    TestSlotService<PlvBinDataManagerSlot> binData;
    TestSlotService<PlvTempStorageSlot> tempStorage;
    CPlvEngineMisc* misc = nullptr;
    IPlvClipboard* clipboard = nullptr;
    TestRequestService<PlvSignCatalogueProc, IPlvFileSignManager*> icons;
    TestSlotService<PlvOpenAttachmentFilesSlot> opener;
    int32_t windowId = 1;
    CPlvRootNerve* windowRoot = nullptr;
    IPlvMapView* windowView = nullptr;

    // Counts from 1 as the engine does; lists the controllers the test gives it and
    // records resets and removals.
    uint32_t _GetLastBookID() override { return lastBookID++; }
    uint32_t _GetLastSheetID() override { return lastSheetID++; }
    uint32_t _GetLastViewID() override { return lastViewID++; }
    // Counts the requests and answers madeMarker when the test gives one; otherwise makes
    // a controller through the installed maker and lists it, as the engine does.
    IPlvMarker* _NewMarker(IPlvSheet* sheet, IPlvView* view, int kind, IPlvMarker* parent) override
    {
        // Counts each request, including those that end in null because no maker is installed.
        ++newMarkers;
        // The prepared controller is returned again on each request and isn't added to markers. A
        // test that wants it enumerated or adjusted must list it itself.
        if (madeMarker != nullptr)
            return madeMarker;
        PLVMARKERMAKER maker = PlvMarkerMaker::Get();
        IPlvMarker* marker = maker != nullptr ? maker(sheet, view, this, kind, parent) : nullptr;
        // A failed creation isn't listed, since the adjusting loops call each entry without a null
        // check.
        if (marker != nullptr)
            markers.push_back(marker);
        return marker;
    }
    // -1 means "before the first" and 0 means "nothing to walk", so a loop that runs while the
    // cursor isn't 0 doesn't start on an empty list.
    int64_t _EnumMarker() override { return markers.empty() ? 0 : -1; }
    IPlvMarkerCore* _NewSheetMarker(IPlvSheet* sheet, int kind) override
    {
        // Takes the same path as a controller with a view, so it is counted in newMarkers and can
        // be answered by madeMarker.
        return _NewMarker(sheet, nullptr, kind, nullptr);
    }
    IPlvMarker* _NextMarker(int64_t& cursor) override
    {
        // Apart from -1, the cursor is the index of the next entry. With two markers, -1 gives the
        // first and leaves 1, 1 gives the second and leaves 2, and 2 gives null and leaves 0. A
        // further call with 0 would start again, so the caller must stop at null.
        const size_t index = cursor == -1 ? 0 : static_cast<size_t>(cursor);
        if (index >= markers.size()) {
            cursor = 0;
            return nullptr;
        }
        cursor = static_cast<int64_t>(index + 1);
        return markers[index];
    }
    void _OnReset(CPlvRootNerve* root) override { resetRoots.push_back(root); }
    bool _RemoveMarker(IPlvMarker* marker) override
    {
        auto found = std::find(markers.begin(), markers.end(), marker);
        if (found == markers.end())
            return false;
        // Takes out the first match and doesn't destroy the controller. The entries behind it move
        // down by one, so a walk in progress with _NextMarker can skip one.
        markers.erase(found);
        return true;
    }
    // Every listed controller on the origin's map repairs itself, as the engine does
    // (nothing without an origin or a map).
    void _DoAdjusting(int kind, const CPlvListPos& at, uint32_t count, IPlvMarker* origin) override
    {
        // The origin is adjusted too if it is listed. The loop walks the vector directly, so a
        // controller must not cause markers to be added or removed while it adjusts.
        for (IPlvMarker* marker : markers)
            if (origin != nullptr && origin->_GetRootNerve() != nullptr &&
                marker->_GetRootNerve() == origin->_GetRootNerve())
                marker->_DoAdjusting(kind, at, count);
    }
    void _DoAdjustingTopic(int kind, const CPlvNervePos& at, IPlvMarker* origin, CPlvSomaComponent* item) override
    {
        // Selects the controllers by the same shared root as _DoAdjusting and additionally hands
        // the component on to each.
        for (IPlvMarker* marker : markers)
            if (origin != nullptr && origin->_GetRootNerve() != nullptr &&
                marker->_GetRootNerve() == origin->_GetRootNerve())
                marker->_DoAdjustingTopic(kind, at, item);
    }
    // Removals are only counted; the lists of sheets and controllers stay as they are.
    void _OnRemoveBook(IPlvBook*) override { ++removedBooks; }
    void _OnRemoveSheet(IPlvSheet*) override { ++removedSheets; }
    IPlvFilterManager* _GetFilterManager() override { return filterManager; }

    // Holds the next id to hand out, not the last one given: the first call to _GetLastBookID
    // returns 1 and leaves 2 here. The sheet and view counters work the same way and run
    // independently.
    uint32_t lastBookID = 1;
    uint32_t lastSheetID = 1;
    uint32_t lastViewID = 1;
    std::vector<IPlvMarker*> markers;
    IPlvMarker* madeMarker = nullptr;
    int newMarkers = 0;
    std::vector<CPlvRootNerve*> resetRoots;
    int removedBooks = 0;
    int removedSheets = 0;
    IPlvFilterManager* filterManager = nullptr;

    IPlvFontList* _GetFontList() override { return fontList; }
    // ScopedEngineFontList replaces this for a scope and puts the previous list back, so a list
    // set by the test survives such a scope.
    TestSlotService<PlvEngineFontListSlot> fontList;

    IPlvBookContainer* _GetBookContainer() override { return bookContainer; }
    IPlvBookContainer* bookContainer = nullptr;
    IPlvSheetContainer* _GetSheetContainer() override { return sheetContainer; }
    IPlvSheetContainer* sheetContainer = nullptr;
};
