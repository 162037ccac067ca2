// The task information observer of an editing controller: the priority and completion
// signs and the resource item's task of the selected topics (the caret topic without a
// topic selection, and in text editing), merged into a cached set of type 532, at most
// 513 topics (past that the set holds nothing). It only reads: the task panel changes
// tasks through commands.
#pragma once

#include <cstdint>

#include "engine/edit/IPlvTaskInfoObserver.h"
#include "params/sets/CKwzParameterSet.h"

class CPlvMarker;
class CPlvNeuron;
class CPlvTaskInfoCtx;
class CPlvUpdateCtx;

class CPlvTaskInfoObserver : public IPlvTaskInfoObserver {
public:
    // Stale, without a set.
    explicit CPlvTaskInfoObserver(CPlvMarker* marker) : m_marker(marker) {}

    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // Null outside topic and text editing, when the set cannot be made, or when it
    // cannot be written (it then stays stale).
    IKwzParameterSet* _GetProperties() override;
    // Kinds 0, 2 and 3 mark the set stale.
    void _OnUpdate(const CPlvUpdateCtx* update);
    bool _IsStale() const { return m_stale; }

private:
    // With whole, every selected topic until one answers false; else the caret topic.
    // False without a caret topic.
    bool _DoScanTopic(bool whole);
    // Merges the topic while fewer than 513 were merged; the 514th leaves every id
    // unset and answers false.
    bool _OnShapeGet(CPlvNeuron* topic);

    CPlvMarker* m_marker;
    CKwzParameterSet m_set;
    bool m_stale = true;
    int32_t m_count = 0;
    CPlvTaskInfoCtx* m_context = nullptr;
};
