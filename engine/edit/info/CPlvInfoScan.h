// The walks of the information observers: over the items of one kind of a topic or one
// item (CPlvSomaInfoScan), or over one topic (CPlvTopicInfoScan), calling the observer's
// operation on each, with a flag byte that an operation which changed something sets:
// bit 0 something changed in the last walk, bit 1 the topic's branch is to be mapped
// again, which the walk over a topic then does.
#pragma once

#include <cstdint>

class CPlvNeuron;
class CPlvSomaComponent;

inline constexpr uint8_t PLVINFOSCAN_CHANGED = 0x01;
inline constexpr uint8_t PLVINFOSCAN_REMAP = 0x02;

class CPlvSomaInfoScan {
public:
    virtual ~CPlvSomaInfoScan() = default;

    // Every item of the kind (a control id such as '#so2') of the topic in item order,
    // until the operation answers false; items of other kinds are passed over. True
    // when the topic has no such item.
    bool _DoTopic(CPlvNeuron* topic, uint32_t kind);
    // The operation on the one item; false without one.
    bool _DoSoma(CPlvNeuron* topic, CPlvSomaComponent* item);
    // Called by the operation after it changed the item: marks the walk changed and the
    // item's topic for layout. True.
    bool _ChangeSoma(CPlvSomaComponent* item);
    uint8_t _GetScanFlags() const { return m_scanFlags; }
    // Marks the item's topic, when it has one, for its map to be laid out again.
    static void _MarkTopic(CPlvSomaComponent* item);

protected:
    // The observer's operation on one item; false ends the walk.
    virtual bool _OnShape(CPlvSomaComponent* item) = 0;

private:
    uint8_t m_scanFlags = 0;
};

class CPlvTopicInfoScan {
public:
    virtual ~CPlvTopicInfoScan() = default;

    // The operation on the topic; false when it answers false.
    bool _DoTopic(CPlvNeuron* topic);
    // Called by the operation after it changed the topic: marks the walk changed. True.
    bool _ChangeTopic(CPlvNeuron* topic);
    uint8_t _GetScanFlags() const { return m_scanFlags; }

protected:
    // The observer's operation on one topic.
    virtual bool _OnShape(CPlvNeuron* topic) = 0;

private:
    uint8_t m_scanFlags = 0;
};
