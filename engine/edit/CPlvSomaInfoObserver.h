// The observer of the selected items of one kind: boundaries (selection kind 7),
// relationships (9) or pictures (10, the pictures of the selected topics or of the caret
// topic). It gathers their values other than the drawing shape through an item
// information context into a parameter set for the host's panels, at most 513 items
// (past that the set holds nothing), and previews a set on them without recording it,
// keeping what it changed so that a release can put it back.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/edit/CPlvShapeHandlerState.h"
#include "engine/edit/IPlvSomaInfoCtx.h"
#include "engine/edit/IPlvSomaInfoObserver.h"
#include "engine/edit/info/CPlvInfoScan.h"

class CPlvNerve;
class CPlvNeuron;
class CPlvSomaComponent;
class CPlvTopicPos2;
class CPlvUpdateCtx;

// The selection kind of the picture observer.
inline constexpr uint32_t PLV_SELKIND_PICTUREINFO = 10;

// Snapshot records: the item and the values a preview may change. A picture's record
// holds one reference on its drawing shape id.
struct PlvPreviewbusBoundaryShape {
    int32_t kind = 14;
    CPlvSomaComponent* item = nullptr;
    uint32_t boundary = 1;
    uint32_t catalog = 0;
};

struct PlvPreviewbusRelationshipShape {
    int32_t kind = 13;
    CPlvSomaComponent* item = nullptr;
    uint32_t catalog = 0;
};

struct PlvPreviewbusPictureShape {
    int32_t kind = 12;
    CPlvSomaComponent* item = nullptr;
    uint32_t catalog = 1;
    uint32_t id = 0xFFFFFFFF;

    static void Release(const void* record);
};

template <uint32_t SelKind>
class CPlvSomaInfoObserver : public IPlvSomaInfoObserver, public CPlvSomaInfoScan, public CPlvShapeHandlerState {
public:
    explicit CPlvSomaInfoObserver(CPlvMarker* marker);

    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // Gathered again when stale in topic editing; null in text editing, without a
    // selection of the kind to gather from, or when the set cannot be written (it stays
    // stale).
    IKwzParameterSet* _GetProperties() override;
    bool _SetSnapshot() override;
    bool _ReleaseSnapshot(bool restore) override;
    // Refused while paused; the boundary observer previews only boundaries selected.
    bool _LivePreview(IKwzParameterSet* set) override;
    bool _IsChange() const { return _IsChanged(); }
    void _ClearChange() { _ClearChanged(); }
    // Kinds 0, 2 and 3 mark the set stale and the observer changed.
    void _OnUpdate(const CPlvUpdateCtx* update);

private:
    // Operation codes of the walks.
    enum : uint32_t { kRead = 0, kSnapshot = 2, kPreview = 3 };

    // The selected items (or the pictures) through the dispatch, into a new context that
    // a read writes into the set; false when there is nothing to gather from or the
    // context or set cannot be made or written.
    bool _Gather();
    // The operation of the walk in progress on one item.
    bool _OnShape(CPlvSomaComponent* item) override;
    bool _OnShapeGet(CPlvSomaComponent* item);
    bool _OnSetSnapshot(CPlvSomaComponent* item);
    bool _OnShapeSet(CPlvSomaComponent* item);
    bool _SetSomaShape(IPlvSomaInfoCtx* context, uint32_t op);
    // With whole, every selected record of the kind; else the caret's place.
    bool _DoScanSoma(bool whole);
    // The item at the place alone when it is of the kind, else every item of the kind of
    // its topic (none is a success); false without a topic. A walk that changed an item
    // marks the set stale.
    bool __DoScanSoma(const CPlvTopicPos2& pos);
    void _RestoreRecord(const void* record);

    IPlvSomaInfoCtx* m_context = nullptr;
};

extern template class CPlvSomaInfoObserver<7>;
extern template class CPlvSomaInfoObserver<9>;
extern template class CPlvSomaInfoObserver<10>;
