// The walk of an export over one sheet: every topic of the map in reading order (each
// topic before its children), and for each the items of the kinds the writer asks for.
// The walk reads the map itself, so the exported controller keeps its caret and
// selection. A derived writer handles each topic and item.
#pragma once

#include <cstdint>

#include "engine/select/scan/CPlvNerveScan.h"

class CPlvList;
class CPlvNeuron;
class CPlvSomaComponent;
class IPlvMarker;

// Which topics the walk hands on.
enum class FloatingTopicExportMode : int32_t {
    // Every topic the walk meets.
    All = 0,
    // The central topic, floating topics and the topics below them.
    Floating = 2,
};

class CPlvExportScan {
public:
    CPlvExportScan() = default;
    CPlvExportScan(const CPlvExportScan&) = delete;
    CPlvExportScan& operator=(const CPlvExportScan&) = delete;
    virtual ~CPlvExportScan() { End(); }

    // Takes the controller whose sheet is walked; false for a null controller, one
    // without a map, and while a walk is under way. The clipboard mode walks the copied
    // content only, which the map's content kind tells.
    bool Begin(IPlvMarker* marker, bool clipboardMode);
    // Forgets the controller, the scans and the current topic and item.
    void End();
    // Starts the topic scan: at the central topic over the whole map; in clipboard mode
    // the central topic alone when it holds the content (a text, items, or no topics
    // under it), else from its first child to the end of the map, leaving the empty
    // central topic that only carries copied topics out. False without a walk or a topic
    // to start at.
    bool Start();
    // Steps to the next topic and, with visit, hands it on unless the export mode leaves
    // it out; false at the end of the map.
    bool Next(bool visit);
    // Hands every item of the current topic whose control id is the kind to WriteItem.
    bool ScanItems(uint32_t kind);

    FloatingTopicExportMode GetExportMode() const { return m_exportMode; }
    void SetExportMode(FloatingTopicExportMode mode) { m_exportMode = mode; }
    // Whether the topic or one of its ancestors is floating.
    static bool _IsAncestorFloatingTopic(const CPlvNeuron* topic);

    IPlvMarker* GetMarker() const { return m_marker; }
    CPlvNerveScan& GetScanNerve() { return m_topicScan; }
    CPlvNerveScan& GetScanList() { return m_textScan; }
    CPlvNeuron* GetCurNeuron() const { return m_curNeuron; }
    void SetCurNeuron(CPlvNeuron* topic) { m_curNeuron = topic; }
    CPlvSomaComponent* GetCurSoma() const { return m_curSoma; }
    void SetCurSoma(CPlvSomaComponent* soma) { m_curSoma = soma; }
    bool _IsClipboard() const { return m_clipboardMode; }

protected:
    virtual bool VisitTopic() = 0;
    virtual bool WriteTopic() { return false; }
    virtual bool WriteItem() = 0;

    // The text scan over the whole list, not entering the lists of objects in it (the
    // paragraph writer takes those in their place).
    bool BeginTextScan(CPlvList* list);

private:
    IPlvMarker* m_marker = nullptr;
    bool m_clipboardMode = false;
    // The walked map's content kind (IPlvMarker::_GetMapContentKind) in clipboard mode,
    // -1 otherwise.
    int m_contentKind = -1;
    bool m_underWay = false;
    FloatingTopicExportMode m_exportMode = FloatingTopicExportMode::All;
    CPlvNerveScan m_topicScan;
    CPlvNerveScan m_textScan;
    CPlvNeuron* m_curNeuron = nullptr;
    CPlvSomaComponent* m_curSoma = nullptr;
};
