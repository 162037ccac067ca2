// The scan an editing controller hands out: a stretch of the map described by a flag word,
// walked topic by topic or item by item with the position where each step stopped, and,
// on its own, a pre-order walk over every topic of the map.
//
// Topic range flag word: bits 24-25 order (2 level order, else pre-order), 16-19
// relation (1 siblings, 2 parent chain, else the tree), bit 28 backward, bit 29 collapsed
// branches included, bit 30 a topic's last position takes its last item's text, bits
// 8-15 the start mode and bits 0-7 the end mode (PLVSCANRANGE_*).
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "engine/select/CPlvNerveScan.h"
#include "engine/select/CPlvTextPosInfo.h"
#include "engine/select/CPlvTopicPosInfo.h"
#include "engine/select/IPlvScan.h"
#include "foundation/BaseComObject.h"

class CPlvRootNerve;
class CPlvSomaComponent;
class IPlvRange;

// Start modes (bits 8-15) and end modes (bits 0-7) of a topic range.
inline constexpr uint32_t PLVSCANRANGE_CARET = 0x00;
inline constexpr uint32_t PLVSCANRANGE_RECORD = 0x01;
inline constexpr uint32_t PLVSCANRANGE_HEAD = 0x07;
inline constexpr uint32_t PLVSCANRANGE_BRANCH_END = 0x07;
inline constexpr uint32_t PLVSCANRANGE_MAP_END = 0x08;

class CPlvScan : public IPlvScan {
public:
    explicit CPlvScan(IPlvMarker* marker);
    ~CPlvScan() override;
    CPlvScan(const CPlvScan&) = delete;
    CPlvScan& operator=(const CPlvScan&) = delete;

    // Lives exactly as long as its controller: no reference counting.
    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IPlvMarker* _GetMarker() const { return m_marker; }
    IPlvRange* _GetRange() const;
    const CPlvListPos2& _GetRetPos() const { return m_scan._GetRetPos()._GetListPos(); }

    // The scan options of the flag word are applied first, even when the call then fails
    // (unknown mode, or a start record that names no place); the previous start and end
    // then stay. The records are read only by the modes that use them.
    bool _SetTopicRange(uint32_t flags, const tagPLVTOPICPOS* start, const tagPLVTOPICPOS* end) override;
    bool _SetTopicRangeByNerve(uint32_t flags, const tagPLVNERVEPOS* start, const tagPLVNERVEPOS* end) override;
    // A stale record falls back to the map's start, so this never fails with a map.
    bool _SetTopicRangeEnd(const tagPLVNERVEPOS* topic) override;
    bool _BeginTopicScan(uint32_t topicEnter, uint32_t itemFilter, uint32_t ctrlEnter, uint32_t ctrlFilter) override;
    // The next topic (as its component part) or item; null at the end.
    CPlvSomaComponent* _NextTopic() override;
    CPlvSomaComponent* _NextSoma() override;
    const uint32_t* _NextPara(uint32_t* count) override;
    void _GetRetTopicPos(tagPLVTOPICPOS* record) override;
    void _GetRetNervePos(tagPLVNERVEPOS* record) override;
    void _GetRetTextPos(tagPLVTEXTPOS* record) override;

    bool _Start(uint32_t code) override;
    void _SetEnterMask(uint32_t enterMask, uint32_t childMask) override;
    bool _NextText(const wchar_t** text, uint32_t* count) override;

    CPlvTextPosInfo* _GetTextPosInfo() override { return &m_textInfo; }
    CPlvTopicPosInfo* _GetTopicPosInfo() override { return &m_topicInfo; }
    void _SetMarker(IPlvMarker* marker) override { m_marker = marker; }

    bool _BeginMapWalk() override;
    bool _NextMapWalk() override;
    CPlvNeuron* _GetWalkParent() override { return m_walkParent; }
    CPlvNeuron* _GetWalkTopic() override { return m_walkTopic; }

private:
    CPlvRootNerve* _GetScanRoot() const;

    IPlvMarker* m_marker = nullptr;
    CPlvNerveScan m_scan;
    BaseComObject<CPlvTextPosInfo> m_textInfo;
    BaseComObject<CPlvTopicPosInfo> m_topicInfo;
    CPlvNeuron* m_walkParent = nullptr;
    CPlvNeuron* m_walkTopic = nullptr;
    CPlvNeuronTreeT::pre_order_iterator m_walk;
    CPlvNeuronTreeT::pre_order_iterator m_walkEnd;
    // The cells of the last text run, as characters.
    std::wstring m_text;
};
