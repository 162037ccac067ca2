// The range-tag agent of an editing controller for one kind: reads the kind's value over
// what the range covers into one cached parameter set, applies a value back with undo,
// and walks the runs with a caller's callback. It keeps no snapshot and no caret value,
// and hears no update of the controller: its cached set is read again only after its own
// changes.
#pragma once

#include <cstdint>

#include "engine/edit/CPlvShapeHandlerState.h"
#include "engine/edit/IPlvRangeTagShapeHandler.h"
#include "engine/select/scan/CPlvShapeRunScans.h"
#include "engine/text/char/CPlvRangeTagShape.h"

class CKwzParaPos;
class CPlvListPos;
class CPlvRange;
class CPlvRangeTagShapeCtx;

// Operation codes of the range-tag handler's walks.
enum : uint32_t {
    PLVRTSH_GET = 0,       // read, at most 129 runs
    PLVRTSH_SET = 1,       // apply, recording undo
    PLVRTSH_USER = 2,      // the caller's walk
    PLVRTSH_USERUNDO = 3,  // the caller's walk, its changes recorded
};

class CPlvRangeTagShapeHandler : public IPlvRangeTagShapeHandler,
                                 public CPlvRangeTagShapeScan,
                                 public CPlvShapeHandlerState {
public:
    CPlvRangeTagShapeHandler(CPlvMarker* marker, uint32_t kind);
    ~CPlvRangeTagShapeHandler() override;

    // The controller owns the handler: nothing is counted and no interface is offered.
    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IKwzParameterSet* _GetProperties() override;
    bool _SetProperties(IKwzParameterSet* set, bool recordSelection) override;
    bool _DoScan(PLVRANGETAGSHAPECALLBACK callback, int64_t data, bool recordUndo) override;
    bool _ChangeShapeSet(IKwzParameterSet* set) override;
    uint32_t _GetRangeTagType() override { return m_kind; }
    bool _SetPropertiesAtCaret(IKwzParameterSet* set, bool recordSelection) override;

    // Records one 'rtsh' item over the span from the list position to the paragraph
    // position, then gives every run of the context's kind there the context's value;
    // false when the record fails.
    bool _SetRangeTagShape(const CPlvListPos& from, const CKwzParaPos& to, const CPlvRangeTagShapeCtx& context);

protected:
    bool _OnRangeTagRun(CKwzPara* para, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape) override;

private:
    CPlvRange* _GetRange() const;
    // A context of the kind with the set's value: 1 read, 0 the set has no item for the
    // kind, -1 no set.
    int _ReadSet(IKwzParameterSet* set, CPlvRangeTagShapeCtx& context) const;
    bool _RecordUndo(const CPlvListPos& from, const CKwzParaPos& to, const CPlvRangeTagShapeCtx& context);
    // The selection's stretches by edit mode: the topics' texts (whole selected topics
    // with wholeTopics) or the text selections; false at the first that fails.
    bool _Walk(bool wholeTopics);
    // One stretch, its ends taken to the paragraph's edges as the kind wants them.
    bool _ScanSpan(const CPlvListPos& from, const CKwzParaPos& to);
    // The bare caret's paragraph span from the caret to the cell after (nextChar) or to
    // the caret itself, widened to the paragraph's edges; false without a caret.
    bool _CaretSpan(bool nextChar, CPlvListPos* from, CKwzParaPos* to) const;
    bool _OnShapeGet(const CPlvRangeTagShape& shape);
    bool _OnShapeUser(CKwzPara* para, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape);

    uint32_t m_kind;
    CPlvRangeTagShapeCtx* m_context = nullptr;
    PLVRANGETAGSHAPECALLBACK m_callback = nullptr;
    int64_t m_data = 0;
    CKwzPara* m_runPara = nullptr;
    uint32_t m_runStart = 0;
    uint32_t m_runEnd = 0;
    CPlvRangeTagShape m_runShape;
};
