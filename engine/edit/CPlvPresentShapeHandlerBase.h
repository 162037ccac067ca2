// What the presentation handlers (topic shapes, branch lines, pictures, boundaries,
// relationships) share: the cached read of the selection's shapes with its 513-shape
// limit, the apply as one undo group with an undo item per thing, the caller's walk, and
// the preview cycle over a bus of {kind, thing, shape id} records. A handler supplies
// its walk over the selection and what a thing is: how its shape id is read and given,
// what its undo item is, and how a snapshot record is kept and given back.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/edit/CPlvShapeHandlerState.h"
#include "engine/edit/IPlvPresentShapeHandler.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvSoma;
class CPlvTopicPos2;
class CPlvUpdateCtx;
class IPresentShapeCtx;

// One thing of a walk: a run of topics of a branch container, or one item of a topic.
struct PLVPRESENTTHING {
    CPlvNerve* nerve = nullptr;
    CPlvNeuron* first = nullptr;
    CPlvNeuron* last = nullptr;
    CPlvSoma* item = nullptr;
};

// Snapshot records of the topic-shape and branch-line handlers (kind 3) and of the item
// handlers (kind 5): the thing and the shape id it had, with one reference on the id.
struct PlvPreviewbusNeuron {
    int32_t kind = 3;
    CPlvNeuron* topic = nullptr;
    uint32_t id = 0xFFFFFFFF;

    void Reset() { *this = PlvPreviewbusNeuron{}; }
    static void Release(const void* record);
};

struct PlvPreviewbusSoma {
    int32_t kind = 5;
    CPlvSoma* item = nullptr;
    uint32_t id = 0xFFFFFFFF;

    void Reset() { *this = PlvPreviewbusSoma{}; }
    static void Release(const void* record);
};

// Operation codes of the presentation handlers' walks.
enum : uint32_t {
    PLVPRESENT_GET = 0,
    PLVPRESENT_SET = 1,
    PLVPRESENT_USER = 2,
    PLVPRESENT_USERUNDO = 3,
    PLVPRESENT_SNAPSHOT = 4,
    PLVPRESENT_PREVIEW = 5,
};

// The shapes a read merges and the records a snapshot keeps.
inline constexpr int32_t PLV_PRESENTHANDLER_LIMIT = 513;

// How an apply or a preview runs in the range's current modes: the walk inside one undo
// group (a preview walks without one), the walk alone, refused, or nothing to do.
enum class PLVAPPLYGATE { Grouped, Direct, Refused, Nothing };

// The protocol is a virtual base, so a handler that adds its one-topic apply
// (IPlvNeuronShapeHandler, IPlvSomaShapeHandler) has one protocol, implemented here.
class CPlvPresentShapeHandlerBase : public virtual IPlvPresentShapeHandler, public CPlvShapeHandlerState {
public:
    CPlvPresentShapeHandlerBase(CPlvMarker* marker, uint32_t itemLength, CPlvPreviewbus::PLVPREVIEWRELEASE release)
        : CPlvShapeHandlerState(marker, itemLength, release)
    {
    }

    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IKwzParameterSet* _GetProperties() override;
    bool _SetProperties(IKwzParameterSet* set) override;
    bool _DoScan(PLVPRESENTSHAPECALLBACK callback, int64_t value, signed char withUndo) override;
    bool _ChangeShapeSet(IKwzParameterSet* set) override;
    IPresentShapeHandler* _GetPresentShapeHandler() override;
    bool _SetSnapshot() override;
    bool _ReleaseSnapshot(signed char restore) override;
    bool _LivePreview(IKwzParameterSet* set) override;
    bool _IsChange() override { return _IsChanged(); }
    void _ClearChange() override { _ClearChanged(); }

    // Kinds 0, 2 and 3 mark the cached set stale and the handler changed.
    void _OnUpdate(const CPlvUpdateCtx* update);

protected:
    // The per-thing dispatch the handler's walk calls for every thing with its shape;
    // false stops the walk.
    bool _OnShape(const PLVPRESENTTHING& thing, IPresentShape* shape);
    // Enters the shape in the shape table and gives the thing its id; false (nothing
    // changed) for the table's first entry or when the shape cannot be entered.
    bool _ChangeShape(const PLVPRESENTTHING& thing, IPresentShape* shape);

    // Gives the thing (a run of topics shares one shape) a copy of the shape with the
    // context applied, through _ChangeShape.
    bool _ApplyContextTo(const PLVPRESENTTHING& thing, IPresentShape* shape, IPresentShapeCtx* context);

    // With selection mode 0 the caret topic's position alone, else every selected topic's
    // position (at the start of its text) in selection order until visit answers false;
    // answers the last visit's answer (true when no topic is selected).
    bool _WalkTopicPositions(uint32_t selectionMode, const std::function<bool(const CPlvTopicPos2& pos)>& visit);
    // The shape context of the apply or read in progress; null outside one.
    IPresentShapeCtx* _GetContext() const { return m_context; }
    // How an apply runs: grouped in topic editing, refused otherwise.
    virtual PLVAPPLYGATE _GetApplyGate();
    // Whether the handler's walk applies in the range's current modes, and the walk.
    virtual bool _WalkApplies() = 0;
    virtual bool _Walk() = 0;
    // Gives the thing (every topic of a run, or the item) the id; the thing takes its
    // own reference.
    virtual void _AssignShapeID(const PLVPRESENTTHING& thing, uint32_t id) = 0;
    // The undo item of one thing before the change; true without an undo manager.
    virtual bool _RecordUndo(const PLVPRESENTTHING& thing) = 0;
    // The thing's current shape id.
    virtual uint32_t _GetShapeID(const PLVPRESENTTHING& thing) = 0;
    // Appends the thing's snapshot record with the id to the bus; false when the bus
    // cannot take it. The base takes the record's reference once it is stored.
    virtual bool _StoreRecord(const PLVPRESENTTHING& thing, uint32_t id) = 0;
    // Gives the record's thing its recorded id back, with the re-layout marks.
    virtual void _RestoreRecord(const void* record) = 0;

private:
    bool _OnShapeGet(IPresentShape* shape);
    bool _OnShapeSet(const PLVPRESENTTHING& thing, IPresentShape* shape);
    bool _OnSetSnapshot(const PLVPRESENTTHING& thing);
    // Applies the current context: one undo group in topic editing (none for a preview).
    bool _ApplyShapeCtx(uint32_t op);
    // Runs the walk with the operation; a changing walk other than a snapshot marks the
    // set stale.
    bool _RunWalk(uint32_t op);

    IPresentShapeCtx* m_context = nullptr;
    PLVPRESENTSHAPECALLBACK m_callback = nullptr;
    int64_t m_value = 0;
    PLVPRESENTTHING m_current;
    IPresentShape* m_currentShape = nullptr;
    bool m_shapeChanged = false;
};
