// The observer of the selected topics (selection kind 6; the caret topic with nothing
// selected or in text editing): it gathers their values through a topic information
// context into a parameter set of type 538, at most 513 topics (past that the set holds
// nothing), and keeps reading again while the map waits for layout, so that sizes are not
// cached before it. A preview changes the topics' shape and branch-line catalogs and
// picture placement without recording it; a snapshot keeps those values with the topic's
// rectangle so that a release can rebuild the topic's shape as it was.
#pragma once

#include <cstdint>

#include "engine/edit/CPlvShapeHandlerState.h"
#include "engine/edit/IPlvTopicInfoCtx.h"
#include "engine/edit/IPlvTopicInfoObserver.h"
#include "engine/edit/info/CPlvInfoScan.h"

class CPlvNeuron;
class CPlvTopicPos2;
class CPlvUpdateCtx;

// A topic as a snapshot keeps it.
struct PlvPreviewbusNeuronShape {
    int32_t kind = 10;
    CPlvNeuron* topic = nullptr;
    uint32_t catalog = 1;
    uint32_t fiberCatalog = 0;
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
    uint8_t pictureWrap = 0;
    uint8_t pictureHorzAlign = 1;
    uint8_t pictureVertAlign = 1;
};

class CPlvTopicInfoObserver : public IPlvTopicInfoObserver, public CPlvTopicInfoScan, public CPlvShapeHandlerState {
public:
    explicit CPlvTopicInfoObserver(CPlvMarker* marker);

    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // Null when the set, a context or a topic to read cannot be had, or the set cannot
    // be written (it stays stale).
    IKwzParameterSet* _GetProperties() override;
    bool _SetSnapshot() override;
    bool _ReleaseSnapshot(bool restore) override;
    bool _LivePreview(IKwzParameterSet* set) override;
    bool _IsChange() const { return _IsChanged(); }
    void _ClearChange() { _ClearChanged(); }
    // Kinds 0, 2 and 3 mark the set stale and the observer changed.
    void _OnUpdate(const CPlvUpdateCtx* update);

private:
    // Operation codes of the walks.
    enum : uint32_t { kRead = 0, kSnapshot = 2, kPreview = 3 };

    // With whole, every selected topic until a visit answers false; else the caret topic
    // (false without one).
    bool _DoScanTopic(bool whole);
    // The walk over one topic; a changed topic marks the set stale.
    bool _VisitTopic(CPlvNeuron* topic);
    // The operation of the walk in progress on one topic.
    bool _OnShape(CPlvNeuron* topic) override;
    bool _OnShapeGet(CPlvNeuron* topic);
    bool _OnSetSnapshot(CPlvNeuron* topic);
    bool _OnShapeSet(CPlvNeuron* topic);
    bool _SetTopicShape(IPlvTopicInfoCtx* context, uint32_t op);
    void _RestoreRecord(const void* record);
    CPlvNeuron* _GetCaretTopic() const;

    IPlvTopicInfoCtx* m_context = nullptr;
};
