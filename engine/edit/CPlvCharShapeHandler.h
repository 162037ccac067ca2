// The character formatting agent of an editing controller: reads the formatting of what
// the range covers into one cached parameter set, applies a set back with undo, walks the
// runs with a caller's callback, and takes and releases live-preview snapshots. At a bare
// caret it keeps the shape candidate, the character shape the next typed text takes.
#pragma once

#include <cstdint>

#include "engine/edit/CPlvShapeHandlerState.h"
#include "engine/edit/IPlvCharShapeHandler.h"
#include "engine/select/scan/CPlvShapeRunScans.h"
#include "engine/text/char/CPlvCharStyleSet.h"

class CPlvCharShapeCtx;
class CPlvList;
class CPlvListPos;
class CPlvNerve;
class CPlvRange;
class CPlvUpdateCtx;

// Operation codes of the character shape handler's walks.
enum : uint32_t {
    PLVCSH_GET = 0,       // read, at most 129 runs
    PLVCSH_SET = 1,       // apply, recording undo
    PLVCSH_USER = 2,      // the caller's walk
    PLVCSH_USERUNDO = 3,  // the caller's walk, its changes recorded
    PLVCSH_GETALL = 4,    // read every run
    PLVCSH_SNAPSHOT = 5,  // take a snapshot
    PLVCSH_PREVIEW = 6,   // apply without undo
};

class CPlvCharShapeHandler : public IPlvCharShapeHandler, public CPlvCharShapeScan, public CPlvShapeHandlerState {
public:
    explicit CPlvCharShapeHandler(CPlvMarker* marker);
    ~CPlvCharShapeHandler() override;

    // The controller owns the handler: nothing is counted and no interface is offered.
    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IKwzParameterSet* _GetProperties(bool force) override;
    bool _SetProperties(IKwzParameterSet* set) override;
    bool _DoScan(PLVCHARSHAPECALLBACK callback, int64_t data, bool recordUndo) override;
    bool _ChangeShapeSet(IKwzParameterSet* set) override;
    IPresentShapeHandler* _GetPresentShapeHandler() override { return nullptr; }
    bool _SetSnapshot() override;
    bool _ReleaseSnapshot(bool restore) override;
    bool _LivePreview(IKwzParameterSet* set) override;
    // No operation of this handler sets the changed mark.
    bool _IsChange() override { return _IsChanged(); }
    void _ClearChange() override { _ClearChanged(); }

    // Applies the context to the text from the list position to the paragraph position
    // of the same list, recording one 'cshp' item first; false when that fails.
    bool _SetCharShape(const CPlvListPos& from, const CKwzParaPos& to, const CPlvCharShapeCtx& context);
    CPlvRange* _GetRange() const;
    // Kinds 0 and 1 mark the cached set stale; kinds 2 and 3 also drop the candidate.
    void _OnUpdate(const CPlvUpdateCtx* update);

    // The shape candidate; setting copies the set (its reference included) and marks the
    // cached set stale.
    const CPlvCharStyleSet& _GetShapeCandidate() const { return m_candidate; }
    void _SetShapeCandidate(const CPlvCharStyleSet& candidate);
    void _ClearShapeCandidate();

protected:
    bool _OnCharShapeRun(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape* shape) override;
    // The per-run dispatch by the operation code; false stops the walk.
    bool _OnShape(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape* shape, CPlvList* list);

private:
    bool _OnShapeGet(CKwzPara* para, uint32_t start);
    bool _OnShapeGetAll(CKwzPara* para, uint32_t start);
    bool _OnShapeSet(CKwzPara* para, uint32_t start, uint32_t end);
    bool _OnShapeUser(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape* shape);
    bool _OnSetSnapshot(CKwzPara* para, uint32_t start, uint32_t end, CPlvList* list);

    // The walks by edit mode: the topics (whole selected topics, or the caret topic's
    // text), one stretch of a list, the text selection records.
    bool _Walk();
    bool _DoScanTopic(bool wholeTopics);
    bool _DoScanList(const CPlvListPos& from, const CKwzParaPos& to);
    bool _DoScanText();
    bool _ApplyShapeCtx(CPlvCharShapeCtx& context, uint32_t op);
    // Formats the caret's paragraph around the caret with the context and keeps the
    // shape as the candidate.
    bool _ApplyAtCaret(const CPlvCharShapeCtx& context);
    bool _RecordUndo(const CPlvListPos& from, const CKwzParaPos& to, const CPlvCharShapeCtx& context);
    // Reads the set into a fresh context: -1 unreadable, 0 nothing specified, 1 read.
    static int _ReadSet(IKwzParameterSet* set, CPlvCharShapeCtx& context);

    CPlvCharStyleSet m_candidate;
    CPlvCharShapeCtx* m_context = nullptr;
    PLVCHARSHAPECALLBACK m_callback = nullptr;
    int64_t m_data = 0;
    // The run a caller's callback is visiting.
    CKwzPara* m_runPara = nullptr;
    uint32_t m_runStart = 0;
    uint32_t m_runEnd = 0;
};
