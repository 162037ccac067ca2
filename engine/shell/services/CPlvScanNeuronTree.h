// The host's topic list: one walk at a time over the topics of a sheet, central topic
// first, then depth first with children in order, through a temporary editing controller
// of the sheet that the walk owns from its begin to its end (or the next begin).
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNerve.h"
#include "foundation/KwzTypes.h"

class CPlvNeuron;
class IPlvMarker;
class IPlvSheet;

class CPlvScanNeuronTree {
public:
    CPlvScanNeuronTree() = default;
    // Releases the temporary controller.
    ~CPlvScanNeuronTree() { _Reset(); }
    CPlvScanNeuronTree(const CPlvScanNeuronTree&) = delete;
    CPlvScanNeuronTree& operator=(const CPlvScanNeuronTree&) = delete;

    // Ends any walk and starts one over the sheet's map with a temporary controller: a
    // child of the sheet's controller, or a new controller of the sheet. False when no
    // controller can be made or the map has no central topic.
    bool _Begin(IPlvSheet* sheet);
    // Makes the next topic current; false at the end (or without a walk).
    bool _Next();
    // The current topic; null before the first _Next and after the end.
    CPlvNeuron* _GetCurNeuron() const { return m_current; }
    IPlvMarker* _GetMarker() const { return m_marker; }
    // Ends the walk and releases the temporary controller.
    void _Reset();

private:
    IPlvMarker* m_marker = nullptr;
    CPlvNerve* m_nerve = nullptr;
    CPlvNerve::CPlvNeuronTreeType::pre_order_iterator m_at;
    // Kept from the begin: an end made at every step costs more than the step.
    CPlvNerve::CPlvNeuronTreeType::pre_order_iterator m_end;
    CPlvNeuron* m_current = nullptr;
};

// The process's topic list.
CPlvScanNeuronTree& PlvGetScanNeuronTree();

// The bodies of the host's topic-list services: begin over the sheet of the book (0, or
// KWZ_E_ABORT without book, sheet, controller or topic), next (0 while a topic became
// current, KWZ_E_ABORT at the end), the current topic's plain title text handed out under
// a handle and its instance GUID (guid may be null; KWZ_E_ABORT without a current topic or
// when the title cannot be read), end.
PRESULT PlvTopicListBegin(uint32_t bookID, uint32_t sheetID);
PRESULT PlvTopicListNext();
PRESULT PlvTopicListCurrent(const wchar_t** text, uint32_t* handle, _GUID* guid);
void PlvTopicListEnd();
