/*
 * Keeps one walk over the topics of a sheet for the host and offers it as begin, next, current and
 * end calls. These calls share a single process-wide scan object, so a begin replaces the walk
 * before it. _Begin makes the controller and sets both iterators, _Next moves to a topic,
 * PlvTopicListCurrent reads that topic without moving, and _Reset gives the controller back.
 */
#include "engine/shell/services/CPlvScanNeuronTree.h"

#include <string>

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/services/PlvTopicTitle.h"

bool CPlvScanNeuronTree::_Begin(IPlvSheet* sheet)
{
    // Resetting first means that even a begin that fails, for an unknown sheet say, has ended the
    // earlier walk.
    _Reset();
    if (sheet == nullptr)
        return false;
    IPlvMarker* own = sheet->GetMarker();
    m_marker = own != nullptr ? own->_CreateChildMarker() : sheet->CreateMarker();
    m_nerve = m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr;
    if (m_nerve == nullptr || m_nerve->_GetHeadNeuron() == nullptr) {
        _Reset();
        return false;
    }
    // The walk stands on the tree's own root node, which holds no topic: the first step
    // makes the central topic current.
    m_at = m_nerve->_GetTree().pre_order_begin();
    m_end = m_nerve->_GetTree().pre_order_end();
    return true;
}

bool CPlvScanNeuronTree::_Next()
{
    m_current = nullptr;
    if (m_nerve == nullptr)
        return false;
    while (m_at != m_end) {
        // Steps before it looks, because m_at still stands on the node handed out last, or on the
        // root node at the start.
        ++m_at;
        if (m_at != m_end && *m_at != nullptr) {
            m_current = *m_at;
            return true;
        }
    }
    return false;
}

void CPlvScanNeuronTree::_Reset()
{
    m_current = nullptr;
    m_nerve = nullptr;
    m_at = {};
    m_end = {};
    // Clearing m_marker after the release lets _Reset run again, as in the destructor after
    // PlvTopicListEnd, without a second release.
    if (m_marker != nullptr)
        m_marker->Release();
    m_marker = nullptr;
}

CPlvScanNeuronTree& PlvGetScanNeuronTree()
{
    static CPlvScanNeuronTree scan;
    return scan;
}

PRESULT PlvTopicListBegin(uint32_t bookID, uint32_t sheetID)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvBookContainer* books = engine != nullptr ? engine->_GetBookContainer() : nullptr;
    IPlvBook* book = books != nullptr ? books->GetBook(bookID) : nullptr;
    IPlvSheet* sheet = book != nullptr ? book->GetSheet(sheetID) : nullptr;
    return PlvGetScanNeuronTree()._Begin(sheet) ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvTopicListNext()
{
    return PlvGetScanNeuronTree()._Next() ? KWZ_S_OK : KWZ_E_ABORT;
}

PRESULT PlvTopicListCurrent(const wchar_t** text, uint32_t* handle, _GUID* guid)
{
    if (text == nullptr || handle == nullptr)
        return KWZ_E_POINTER;
    CPlvScanNeuronTree& scan = PlvGetScanNeuronTree();
    CPlvNeuron* topic = scan._GetCurNeuron();
    const wchar_t* title = PlvReadTopicTitle(scan._GetMarker(), topic);
    if (title == nullptr)
        return KWZ_E_ABORT;
    // A null title has already ended the call when no topic is current, so topic can be used from
    // here on.
    if (guid != nullptr)
        *guid = topic->_GetInstUUID();
    return PlvHandOutText(title, text, handle);
}

void PlvTopicListEnd()
{
    PlvGetScanNeuronTree()._Reset();
}
