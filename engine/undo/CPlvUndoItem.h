// The base of every undo item kind: the type code comes from the kind; the base keeps
// the undo id (whole seconds in the low half, the group in the high half), where the
// change happened as plain position records (a tree record and a text record, each
// unset with container or list id -1), five flag bits and the working item, and runs the
// undo and redo flow around each kind's own work: the saved records are resolved
// strictly, the kind works through the editing controller, and the caret moves to the
// restored place.
#pragma once

#include <cstdint>

#include <new>
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/undo/IPlvUndoItem.h"
#include "engine/undo/PLVUNDOITEMINFO.h"

#include "foundation/BaseComObject.h"

class CPlvCtrl;
class CPlvListPos;
class CPlvListPos2;
class CPlvTopicPos2;

// Kind interfaces derive IPlvUndoItem virtually, so a kind that implements one through
// this base has one item interface.
class CPlvUndoItem : public BaseComObjectRoot, public virtual IPlvUndoItem {
public:
    bool IsReservedFirst() override { return false; }
    bool Undo(IPlvMarker* marker) override;
    bool Redo(IPlvMarker* marker, uint8_t pass) override;
    bool IsReservedSecond() override { return true; }
    bool Merge(IPlvSheet* sheet, IPlvUndoItem* newer) override { return _MergeItem(sheet, newer); }
    bool IsMergeable() override { return _IsMergeable(); }
    bool IsTransformWorkingitem() override { return _IsTransformWorkingitem(); }
    void SetTransformWorkingitem(bool on) override { _SetTransformWorkingitem(on); }
    bool IsSkipAxonRun() override { return _IsSkipAxonRun(); }
    void SetSkipAxonRun(bool on) override { _SetSkipAxonRun(on); }
    bool IsSkipSublistSync() override { return _IsSkipSublistSync(); }
    void SetSkipSublistSync(bool on) override { _SetSkipSublistSync(on); }
    bool IsReservedThird() override { return false; }
    bool IsReservedFourth() override { return true; }
    uint64_t NewUndoID() override;
    uint64_t NewUndoIDInGroup(uint32_t group) override;
    uint64_t GetUndoID() override { return m_undoID; }
    bool IsBranchItem() override { return (m_flags & kBranchItem) != 0; }
    void SetBranchItem(bool on) override { SetFlag(kBranchItem, on); }
    CKwzComPtr<IPlvWorkingItem> GetWorkingItem() override { return m_workingItem; }
    bool IsAxonRunItem() override;
    bool IsSublistSyncItem() override;
    void SetUndoGroup(uint32_t group) override;
    bool ChangesNothing(IPlvMarker* marker) override { return _ChangesNothing(marker); }

    bool _IsNullItem() { return GetTypeCode() == PLVUNDO_NULL; }
    bool _IsAxonSign() const { return (m_flags & kAxonSign) != 0; }
    void _SetAxonSign(bool on) { SetFlag(kAxonSign, on); }
    bool _IsTransformWorkingitem() const { return (m_flags & kTransform) != 0; }
    void _SetTransformWorkingitem(bool on) { SetFlag(kTransform, on); }
    bool _IsSkipAxonRun() const { return (m_flags & kSkipAxonRun) != 0; }
    void _SetSkipAxonRun(bool on) { SetFlag(kSkipAxonRun, on); }
    bool _IsSkipSublistSync() const { return (m_flags & kSkipSublistSync) != 0; }
    void _SetSkipSublistSync(bool on) { SetFlag(kSkipSublistSync, on); }
    void SetUndoID(uint64_t undoID) { m_undoID = undoID; }

    // The saved records, for the kinds to fill and read.
    tagPLVNERVEPOS& _GetNervePos() { return m_nervePos; }
    tagPLVTEXTPOS& _GetPos() { return m_textPos; }
    // The saved records as live positions, resolved strictly; true for an unset record
    // (the position is left as it was).
    bool _GetNervePos(IPlvMarker* marker, CPlvNervePos& position, bool undo);
    bool _GetPos(IPlvMarker* marker, CPlvListPos2& position, bool undo);

    // The kind's static record.
    virtual PLVUNDOITEMINFO* _GetUndoItemInfo() = 0;

    // The changed control found again at a live position, null when what stands there is
    // not it: the topic (id 0 or the topic id) or the attached item whose own id is the
    // item id at a tree position; the object-holding control at a text position, of any
    // id for 0.
    static CPlvCtrl* _GetCtrlTopic(const CPlvNervePos& position, uint32_t ctrlID);
    static CPlvCtrl* _GetCtrl(const CPlvListPos& position, uint32_t ctrlID);
    // The control of the id at the saved tree record, found again as an undo would find
    // it and left as it is; null when the record is unset or names nothing of the id now.
    CPlvCtrl* _FindTreeCtrl(IPlvMarker* marker, uint32_t ctrlID);

protected:
    CPlvUndoItem();
    ~CPlvUndoItem() override = default;

    // Before a run: cancels the selection unless the step being run opens with a
    // selection item.
    virtual void _PrepareUndoRedo(IPlvMarker* marker, bool undo);
    // The kind's own work on the map (caret topic position, may be null) or on text.
    virtual bool _UndoRedoTopic(IPlvMarker*, CPlvTopicPos2*, bool, uint8_t) { return false; }
    virtual bool _UndoRedoText(IPlvMarker*, CPlvListPos2&, bool, uint8_t) { return false; }
    virtual bool _CanRun(IPlvMarker*) { return true; }
    virtual bool _MergeItem(IPlvSheet*, IPlvUndoItem*) { return false; }
    virtual bool _IsMergeable() { return false; }
    // A kind's records change something unless it answers otherwise.
    virtual bool _ChangesNothing(IPlvMarker*) { return false; }
    virtual bool _IsTextItem() { return false; }
    virtual bool _IsNoteItem() { return false; }
    // The container a redo resolves the saved topic in (-1 the root).
    virtual int32_t _GetRedoNerveID() { return -1; }
    // A kind that finds its own position answers true.
    virtual bool _ResolveNervePos(IPlvMarker*, CPlvNervePos&) { return false; }
    virtual bool _IsReservedFlag(uint32_t, uint32_t) { return false; }

private:
    static constexpr uint8_t kAxonSign = 0x1;
    static constexpr uint8_t kTransform = 0x2;
    static constexpr uint8_t kSkipAxonRun = 0x4;
    static constexpr uint8_t kBranchItem = 0x8;
    static constexpr uint8_t kSkipSublistSync = 0x10;

    void SetFlag(uint8_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
    bool Run(IPlvMarker* marker, bool undo, uint8_t pass);
    bool RunTopic(IPlvMarker* marker, bool undo, uint8_t pass);
    bool RunText(IPlvMarker* marker, bool undo, uint8_t pass);

    uint64_t m_undoID = PLVUNDOID_NONE;
    tagPLVNERVEPOS m_nervePos{-1, 0, 0, 0};
    tagPLVTEXTPOS m_textPos{-1, 0, 0, 0};
    uint8_t m_flags = kTransform;

protected:
    CKwzComPtr<IPlvWorkingItem> m_workingItem;
};

// The shell of a kind as a counted object, holding one reference; null without memory.
// The kinds' registry records and makers create their items through it.
template <class Kind>
Kind* PlvMakeUndoItem()
{
    Kind* item = new (std::nothrow) BaseComObject<Kind>();
    if (item != nullptr)
        item->AddRef();
    return item;
}
template <class Kind>
IPlvUndoItem* PlvNewUndoItem()
{
    return PlvMakeUndoItem<Kind>();
}

// The maker a kind installs for the layers that record it: a new item without
// references (the recorder takes the first), or null without memory.
template <class Kind, class Interface>
Interface* PlvUndoKindMaker()
{
    return new (std::nothrow) BaseComObject<Kind>();
}
