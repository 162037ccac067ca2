// The paragraph formatting agent of an editing controller: reads the shapes of the
// paragraph groups the range covers into one cached parameter set, applies a set to
// whole paragraphs with undo, walks the groups with a caller's callback, takes and
// releases live-preview snapshots, and gives paragraphs a numbering or a bullet.
#pragma once

#include <cstdint>

#include "engine/edit/CPlvShapeHandlerState.h"
#include "engine/edit/IPlvParaShapeHandler.h"
#include "engine/select/scan/CPlvShapeRunScans.h"

class CPlvList;
class CPlvListPos;
class CPlvParaShapeCtx;
class CPlvRange;
class CPlvUpdateCtx;

// Operation codes of the paragraph shape handler's walks.
enum : uint32_t {
    PLVPSH_GET = 0,       // read, at most 129 groups
    PLVPSH_SET = 1,       // apply, recording undo
    PLVPSH_USER = 2,      // the caller's walk
    PLVPSH_USERUNDO = 3,  // the caller's walk, its changes recorded
    PLVPSH_SNAPSHOT = 4,  // take a snapshot
    PLVPSH_PREVIEW = 5,   // apply without undo
};

class CPlvParaShapeHandler : public IPlvParaShapeHandler, public CPlvParaShapeScan, public CPlvShapeHandlerState {
public:
    explicit CPlvParaShapeHandler(CPlvMarker* marker);
    ~CPlvParaShapeHandler() override;

    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IKwzParameterSet* _GetProperties() override;
    bool _SetProperties(IKwzParameterSet* set) override;
    bool _DoScan(PLVPARASHAPECALLBACK callback, int64_t data, bool recordUndo) override;
    bool _ChangeShapeSet(IKwzParameterSet* set) override;
    void _GetHeadingInfo(PLVHEADINGINFO* info) override;
    CPlvNumberingShape* _GetNumberingShape(uint32_t id) override;
    CPlvBulletShape* _GetBulletShape(uint32_t id) override;
    bool _SetNumbering(uint32_t id) override;
    bool _SetBullet(uint32_t id) override;
    bool _ChangeNumbering(uint32_t oldID, IKwzParameterSet* set, uint32_t* newID, bool all) override;
    IPresentShapeHandler* _GetPresentShapeHandler() override { return nullptr; }
    bool _SetSnapshot() override;
    bool _ReleaseSnapshot(bool restore) override;
    bool _LivePreview(IKwzParameterSet* set) override;
    // No operation of this handler sets the changed mark.
    bool _IsChange() override { return _IsChanged(); }
    void _ClearChange() override { _ClearChanged(); }

    // Applies the context to the paragraphs first..last of the list, recording one
    // 'pshp' item first (not while previewing); false when that fails.
    bool _SetParaShape(CPlvList* list, CKwzPara* first, CKwzPara* last, const CPlvParaShapeCtx& context);
    // Records one 'pshp' item for the paragraphs first..last with the context; true
    // without an undo manager, false when it cannot be made or kept.
    bool _RecordUndo(CPlvList* list, CKwzPara* first, CKwzPara* last, const CPlvParaShapeCtx& context);
    // Replaces the numbering throughout the map, recording one 'pnum' item.
    bool _ReplaceNumbering(uint32_t oldID, uint32_t newID, bool all);
    CPlvRange* _GetRange() const;
    // Kinds 0, 2 and 3 mark the cached set stale.
    void _OnUpdate(const CPlvUpdateCtx* update);

protected:
    bool _OnParaShapeGroup(CKwzPara* first, CKwzPara* last, uint32_t shapeID) override;
    // The per-group dispatch by the operation code; false stops the walk.
    bool _OnShape(CKwzPara* first, CKwzPara* last, IKwzParaShape* shape, CPlvList* list);

private:
    bool _OnShapeGet(CKwzPara* first);
    bool _OnShapeSet(CKwzPara* first, CKwzPara* last);
    bool _OnShapeUser(CKwzPara* first, CKwzPara* last, IKwzParaShape* shape);
    bool _OnSetSnapshot(CKwzPara* first, CKwzPara* last, CPlvList* list);

    bool _Walk(bool wholeTopics);
    // The span scan: every paragraph from the start's to the end's, whole.
    bool _DoScanList(const CPlvListPos& from, const CKwzParaPos& to);
    bool _ApplyShapeCtx(CPlvParaShapeCtx& context, uint32_t op);
    // Reads the set into the context: -1 unreadable, 0 nothing specified, 1 read.
    static int _ReadSet(IKwzParameterSet* set, CPlvParaShapeCtx& context);

    CPlvParaShapeCtx* m_context = nullptr;
    PLVPARASHAPECALLBACK m_callback = nullptr;
    int64_t m_data = 0;
    // The group a caller's callback is visiting.
    CKwzPara* m_groupFirst = nullptr;
    CKwzPara* m_groupLast = nullptr;
};
