// The scan an editing controller hands out: a stretch of the map described by a flag word,
// walked topic by topic or item by item with the position where each step stopped, and,
// on its own, a pre-order walk over every topic of the map.
//
// Topic range flag word: bits 24-25 order (2 level order, else pre-order), 16-19
// relation (1 siblings, 2 parent chain, else the tree), bit 28 backward, bit 29 collapsed
// branches included, bit 30 a topic's last position takes its last item's text, bits
// 8-15 the start mode and bits 0-7 the end mode (PLVSCANRANGE_*). With the low 20 bits
// all ones the stretch is the topic selection instead, piece after piece.
//
// Text range flag word: bit 28 backward, bits 8-15 the start mode and bits 0-7 the end
// mode (PLVSCANTEXT_*), from a reference place (the caret's text); with the low 20 bits
// all ones the stretch is the text selection, piece after piece.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "engine/select/IPlvScan.h"
#include "engine/select/position/CPlvTextPosInfo.h"
#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/scan/CPlvNerveScan.h"
#include "foundation/BaseComObject.h"

class CPlvRange;
class CPlvRootNerve;
class CPlvSomaComponent;
class IPlvRange;

// Start modes (bits 8-15) and end modes (bits 0-7) of a topic range.
inline constexpr uint32_t PLVSCANRANGE_CARET = 0x00;
inline constexpr uint32_t PLVSCANRANGE_RECORD = 0x01;
inline constexpr uint32_t PLVSCANRANGE_HEAD = 0x07;
inline constexpr uint32_t PLVSCANRANGE_BRANCH_END = 0x07;
inline constexpr uint32_t PLVSCANRANGE_MAP_END = 0x08;
// The low 20 bits of a flag word that name the selection.
inline constexpr uint32_t PLVSCANRANGE_SELECTION = 0xFFFFF;

// Start and end modes of a text range: the reference place (the end one place past it);
// a record; its line; its paragraph; its list; the text lists of the control holding its
// list; the map's first / last text.
inline constexpr uint32_t PLVSCANTEXT_REF = 0x00;
inline constexpr uint32_t PLVSCANTEXT_RECORD = 0x01;
inline constexpr uint32_t PLVSCANTEXT_LINE = 0x02;
inline constexpr uint32_t PLVSCANTEXT_PARA = 0x03;
inline constexpr uint32_t PLVSCANTEXT_LIST = 0x05;
inline constexpr uint32_t PLVSCANTEXT_CTRL = 0x06;
inline constexpr uint32_t PLVSCANTEXT_MAP_HEAD = 0x07;
inline constexpr uint32_t PLVSCANTEXT_MAP_END = 0x08;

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
    // The item whose field text the last run was (a hyperlink's, a comment's: an item that
    // keeps its text without a list, so the return position has no text part); null after
    // a run of a list.
    CPlvSomaComponent* _GetFieldSoma() const { return m_scan._GetFieldSoma(); }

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
    // Start modes that name no place leave the start open and end modes 4, 7 and above 8
    // the end; the call then succeeds, but a scan with end tests cannot begin.
    bool _SetTextRange(uint32_t flags, const tagPLVTEXTPOS* start, const tagPLVTEXTPOS* end) override;
    bool _BeginTextScan(uint32_t ctrlEnter, uint32_t ctrlFilter) override;
    CPlvCtrl* _NextCtrl() override;
    bool _NextText(const uint32_t** cells, int32_t* count) override;
    bool _NextTextRun(const uint32_t** cells, uint32_t* count) override;
    const uint32_t* _NextPara(uint32_t* count) override;
    void _GetRetTopicPos(tagPLVTOPICPOS* record) override;
    void _GetRetNervePos(tagPLVNERVEPOS* record) override;
    void _GetRetTextPos(tagPLVTEXTPOS* record) override;

    CPlvTextPosInfo* _GetTextPosInfo() override { return &m_textInfo; }
    CPlvTopicPosInfo* _GetTopicPosInfo() override { return &m_topicInfo; }
    bool _GetCaretParaNumbers(uint16_t* numbers) override;
    bool _TextToMultiByte(char* buffer, uint32_t size, const uint32_t* cells, uint32_t count,
                          uint32_t codePage) override;
    void _SetMarker(IPlvMarker* marker) override { m_marker = marker; }

    bool _BeginMapWalk() override;
    bool _NextMapWalk() override;
    CPlvNeuron* _GetWalkParent() override { return m_walkParent; }
    CPlvNeuron* _GetWalkTopic() override { return m_walkTopic; }

private:
    CPlvRootNerve* _GetScanRoot() const;
    CPlvRange* _GetSelRange() const;
    // The first piece of the topic (text) selection as the scanner's range, the
    // selection walk left on the piece after it; false without one.
    bool _BeginTopicSelWalk(bool backward);
    bool _BeginTextSelWalk(bool backward);
    // The next piece of the selection walk begun as the scanner's range, the scan started
    // again on it; false when the walk is over.
    bool _NextSelPiece();
    // The next run of the scanner (the selection walk moving on when it runs dry).
    bool _NextRun(const uint32_t** cells, uint32_t* count);

    IPlvMarker* m_marker = nullptr;
    // The selection walk: the handle of the next piece (null when none is left or the
    // scan walks no selection) and its record's index.
    void* m_selItem = nullptr;
    int32_t m_selIndex = 0;
    CPlvNerveScan m_scan;
    BaseComObject<CPlvTextPosInfo> m_textInfo;
    BaseComObject<CPlvTopicPosInfo> m_topicInfo;
    CPlvNeuron* m_walkParent = nullptr;
    CPlvNeuron* m_walkTopic = nullptr;
    CPlvNeuronTreeT::pre_order_iterator m_walk;
    CPlvNeuronTreeT::pre_order_iterator m_walkEnd;
    // The compacted text of _TextToMultiByte, kept for the next call.
    std::wstring m_mbWork;
    // The cells of the field text the last run yielded.
    std::vector<uint32_t> m_fieldCells;
};
