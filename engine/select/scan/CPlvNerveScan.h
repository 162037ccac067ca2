// A walk over a stretch of a map between a start and an end place, one thing per call.
// A text scan reads the paragraphs of a text list, its runs of text or its control
// characters, and descends into the lists of the controls standing in that text (text
// boxes and other objects) before the text after them. A tree scan visits the topics of a
// branch container and their attached items. Either runs forwards or backwards.
//
// Both level stacks are held inline, so a scan allocates nothing; users embed it by value.
// Subclasses may refuse lists or controls through the two hooks.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvTopicPos2.h"

class CPlvCtrl;
class CPlvSomaComponent;

// Kinds of thing a step yields.
inline constexpr int PLVSCAN_NEURON = 1;
inline constexpr int PLVSCAN_SOMA = 2;
inline constexpr int PLVSCAN_CTRL = 4;
inline constexpr int PLVSCAN_TEXT = 5;
inline constexpr int PLVSCAN_PARA = 6;

// How far a scan runs: to the end place; to the end of the start's container (tree
// scans); to the end of the start's list (text scans); no end tests, the base level bound
// to the bound control or item; no end tests, enclosing levels entered from the start.
inline constexpr uint32_t PLVSCANTO_END = 0;
inline constexpr uint32_t PLVSCANTO_NERVE = 1;
inline constexpr uint32_t PLVSCANTO_LIST = 2;
inline constexpr uint32_t PLVSCANTO_BOUND = 3;
inline constexpr uint32_t PLVSCANTO_ENCLOSING = 4;

// The codes whose lists a text scan may enter (the object controls), and the item kinds
// a tree scan may enter (never the topic's own component).
inline constexpr uint32_t PLVSCAN_TEXT_ENTER_CODES = 0xE7D80E;
inline constexpr uint32_t PLVSCAN_SOMA_ENTER_KINDS = 0xFFFE;

// The levels of each stack; a scan that would nest deeper than the last usable level ends.
inline constexpr int PLVSCAN_LEVELS = 43;
inline constexpr int PLVSCAN_MAX_DEPTH = 41;

class CPlvNerveScan {
public:
    // One level: where it stands, its pending items or controls to enter, the item whose
    // text it reads (tree levels) and the control whose lists it walks (text levels).
    struct ScanLevel {
        CPlvTopicPos2 pos;
        CPlvNeuronPos somaFrom;
        CPlvNeuronPos somaTo;
        CPlvSomaComponent* soma = nullptr;
        CKwzParaPos ctrlFrom;
        CKwzParaPos ctrlTo;
        CPlvCtrl* owner = nullptr;
    };

    CPlvNerveScan() = default;
    virtual ~CPlvNerveScan() = default;

    // Whether the scan may enter the list / the lists of the control.
    virtual bool _OnEnterList(CPlvList*) { return true; }
    virtual bool _OnEnterCtrl(CPlvCtrl*) { return true; }

    // Clears the enter masks and values, the bounds, the direction and order settings and
    // the return position; the find masks, the scan mode and scan-to stay.
    void _Init();

    // ---- Ranges -----------------------------------------------------------------------
    // A text scan of one list from (para, index) up to, not including, (para2, index2).
    void _SetRange(CPlvList* list, CKwzPara* para, uint32_t index, CKwzPara* para2, uint32_t index2);
    // The same across two lists.
    void _SetRange(CPlvList* list, CKwzPara* para, uint32_t index, CPlvList* list2, CKwzPara* para2, uint32_t index2);
    // One stretch of one paragraph.
    void _SetRange(CPlvList* list, CKwzPara* para, uint32_t from, uint32_t to)
    {
        _SetRange(list, para, from, para, to);
    }
    // Any two places, in the given mode (0 tree, 1 text).
    void _SetRangeTopic(const CPlvTopicPos2& start, const CPlvTopicPos2& end, uint32_t mode);
    // A tree scan from the place to the last place of its container below its topic (the
    // highest item with text there when scan-last-position-text is set).
    void _SetRangeToLast(const CPlvTopicPos2& pos);
    // A tree scan from a place (backwards: up to and including it), run by scanTo.
    void _SetRangeFromNerve(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index, uint32_t scanTo);
    // A text scan from a place (backwards: up to and including it), run by scanTo.
    void _SetRangeFromList(CPlvList* list, CKwzPara* para, uint32_t index, uint32_t scanTo);

    // ---- Settings ---------------------------------------------------------------------
    void _SetEnterMask(uint32_t mask, uint32_t value)
    {
        m_textEnterMask = mask & PLVSCAN_TEXT_ENTER_CODES;
        m_textEnterValue = value;
    }
    void _SetEnterMaskNerve(uint32_t mask, uint32_t value)
    {
        m_somaEnterMask = mask & PLVSCAN_SOMA_ENTER_KINDS;
        m_somaEnterValue = value;
    }
    void _SetTextBound(CPlvCtrl* ctrl) { m_textBound = ctrl; }
    void _SetSomaBound(CPlvSomaComponent* soma) { m_somaBound = soma; }
    void _SetScanMode(uint32_t mode) { _SetBits(kModeBit, 1, mode); }
    uint32_t _GetScanMode() const { return _GetBits(kModeBit, 1); }
    void _SetScanTo(uint32_t scanTo) { _SetBits(kScanToShift, 0xF, scanTo); }
    uint32_t _GetScanTo() const { return _GetBits(kScanToShift, 0xF); }
    void _SetBackward(bool on) { _SetBits(kBackwardShift, 1, on ? 1 : 0); }
    bool _GetBackward() const { return _GetBits(kBackwardShift, 1) != 0; }
    void _SetIgnoreCollapse(bool on) { _SetBits(kIgnoreCollapseShift, 1, on ? 1 : 0); }
    bool _GetIgnoreCollapse() const { return _GetBits(kIgnoreCollapseShift, 1) != 0; }
    void _SetScanLastPosText(bool on) { _SetBits(kLastPosTextShift, 1, on ? 1 : 0); }
    bool _GetScanLastPosText() const { return _GetBits(kLastPosTextShift, 1) != 0; }
    void _SetTextScanWithinPara(bool on) { _SetBits(kWithinParaShift, 1, on ? 1 : 0); }
    bool _GetTextScanWithinPara() const { return _GetBits(kWithinParaShift, 1) != 0; }
    void _SetScanOrder(uint32_t order) { _SetBits(kOrderShift, 3, order); }
    uint32_t _GetScanOrder() const { return _GetBits(kOrderShift, 3); }
    void _SetScanRelation(uint32_t relation) { _SetBits(kRelationShift, 3, relation); }
    uint32_t _GetScanRelation() const { return _GetBits(kRelationShift, 3); }
    uint32_t _GetFindCtrl() const { return m_findCtrl; }
    uint32_t _GetFindSoma() const { return m_findSoma; }
    const CPlvTopicPos2& _GetStartPos() const { return m_start; }
    const CPlvTopicPos2& _GetEndPos() const { return m_end; }
    // Where the last step stopped: what it yielded is read from here.
    const CPlvTopicPos2& _GetRetPos() const { return m_ret; }
    int _GetTextDepth() const { return m_textDepth; }

    // ---- Starting and stepping --------------------------------------------------------
    // A tree scan; false for scan-to "end of list" or without a starting place.
    bool _StartScan(uint32_t findSoma, uint32_t findCtrl);
    // A text scan; false when the starting place (or, with end tests, either bound) has
    // no text, or for scan-to "end of container".
    bool _StartTextScan(uint32_t findCtrl);
    // One step of a text scan (PLVSCAN_CTRL, _TEXT, _PARA); a run of text also gives its
    // end. False when the scan is over.
    bool _ScanList(int kind, CPlvListPos* end);
    // One step of a tree scan: topics (PLVSCAN_NEURON), items (PLVSCAN_SOMA), or the
    // runs of text (a run also gives its end) and paragraphs of the entered items, item
    // by item. False when the scan is over.
    bool _ScanNerve(int kind, CPlvListPos* end);

    // The next thing of each kind, or null (false) at the end.
    CKwzPara* _EnumPara();
    CPlvCtrl* _EnumCtrl();
    // In a tree scan a run may also be the whole field text of an entered item that keeps
    // its text without a list (a hyperlink, a comment): the start and end are then empty
    // and _GetFieldSoma names the item.
    bool _EnumText(CPlvListPos* start, CPlvListPos* end);
    // The item whose field text the last text step yielded; null after a run of a list.
    CPlvSomaComponent* _GetFieldSoma() const { return m_fieldSoma; }
    CPlvNeuron* _EnumNeuron();
    CPlvSomaComponent* _EnumSoma();
    // The control or text just yielded lies in another list than the start's.
    bool _InOtherList() const { return m_ret._GetListPos()._GetList() != m_start._GetListPos()._GetList(); }

private:
    static constexpr uint32_t kModeBit = 0;
    static constexpr uint32_t kScanToShift = 1;
    static constexpr uint32_t kBackwardShift = 5;
    static constexpr uint32_t kIgnoreCollapseShift = 6;
    static constexpr uint32_t kLastPosTextShift = 7;
    static constexpr uint32_t kWithinParaShift = 8;
    static constexpr uint32_t kOrderShift = 9;
    static constexpr uint32_t kRelationShift = 11;

    void _SetBits(uint32_t shift, uint32_t mask, uint32_t value)
    {
        m_flags = static_cast<uint16_t>((m_flags & ~(mask << shift)) | ((value & mask) << shift));
    }
    uint32_t _GetBits(uint32_t shift, uint32_t mask) const { return (m_flags >> shift) & mask; }
    bool _HasEndTests() const { return _GetScanTo() != PLVSCANTO_BOUND && _GetScanTo() != PLVSCANTO_ENCLOSING; }

    // Text scan parts; while a tree scan reads an item's text the item's text is the range.
    bool _HasTextEndTests() const { return m_readingText || _HasEndTests(); }
    const CPlvListPos& _GetTextStart() const { return m_readingText ? m_innerStart : m_start._GetListPos(); }
    const CPlvListPos& _GetTextEnd() const { return m_readingText ? m_innerEnd : m_end._GetListPos(); }
    // Steps the text levels; false when their text is over.
    bool _StepTextLevels(int kind, CPlvListPos* end);
    bool _PushListLevels(const CPlvListPos& at);
    // The levels of the maps that enclose a map held in an item: each stands one place past
    // the item holding the next map, so the scan goes on there when the inner map ends.
    bool _PushNerveLevels(const CPlvNervePos& at);
    // The item of the control that holds the map, or null for a map held by none.
    static CPlvSomaComponent* _GetHolderSoma(const CPlvNerve* nerve);
    bool _NextLevelList();
    bool _EnterCtrlLists();
    bool _EndPosReached() const;
    // The place one step may not pass, forwards at and backwards before.
    CPlvListPos _GetStepBound(bool wholeList) const;
    bool _StepCtrl();
    bool _StepPara();
    bool _StepText(CPlvListPos* end);
    void _SetRet(const CPlvListPos& pos);
    // One character in the scan's direction; false (position cleared) when impossible.
    bool _StepOn(CPlvListPos& pos) const;
    bool _Reached(const CPlvListPos& pos, const CPlvListPos& bound) const;
    bool _IsWantedCtrl(uint32_t code) const;
    bool _IsEnterCtrl(uint32_t code) const;

    // Tree scan parts.
    bool _EndPosReachedNerve() const;
    bool _LeaveNerveLevel();
    bool _StepNeuron(CPlvNervePos& pos) const;
    // One item on in the scan's direction, on into the next topic; false at the end.
    bool _StepItem(CPlvNervePos& pos) const;
    bool _PastNerveBound(const CPlvNervePos& pos) const;
    // Starts reading the text of the next item of an entered kind that has text (the level's
    // topic cleared when none follows): from the level's text place when it stands in that
    // text (backwards up to it), else the whole text; the return position ends at the
    // text's far edge. For runs of text, an item of an entered kind with no list but a field
    // text stops the scan instead: the return position is the item's, and the answer true.
    bool _EnterSomaText(ScanLevel& level, int kind);
    // Stops at an item's field text; false when the item has none.
    bool _StopAtFieldText(CPlvNervePos& pos, const CPlvNervePos& at, CPlvSomaComponent* soma);
    void _LeaveSomaText();
    static uint32_t _SomaKindBit(const CPlvSomaComponent* soma);

    uint32_t m_findCtrl = 0;
    uint32_t m_textEnterMask = 0;
    uint32_t m_findSoma = 0;
    uint32_t m_somaEnterMask = 0;
    uint32_t m_textEnterValue = 0xFFFFFFFF;
    CPlvCtrl* m_textBound = nullptr;
    uint32_t m_somaEnterValue = 0;
    CPlvSomaComponent* m_somaBound = nullptr;
    CPlvSomaComponent* m_fieldSoma = nullptr;
    CPlvTopicPos2 m_start;
    CPlvTopicPos2 m_end;
    CPlvTopicPos2 m_ret;
    ScanLevel m_textLevels[PLVSCAN_LEVELS];
    int m_textDepth = 0;
    ScanLevel m_nerveLevels[PLVSCAN_LEVELS];
    int m_nerveDepth = 0;
    uint16_t m_flags = 0;
    bool m_over = true;
    bool m_readingText = false;
    CPlvListPos m_innerStart;
    CPlvListPos m_innerEnd;
};
