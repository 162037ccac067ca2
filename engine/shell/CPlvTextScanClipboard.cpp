/*
 * Exports the text of a map through three nested walks: topics under the root nerve, items of a
 * topic, paragraphs of an item's list. The order of calls is Begin, Start, Next until it answers
 * false, then End. Next leaves the topic in m_curNeuron, and ScanItems leaves each item in
 * m_curSoma, from which WriteItem sends the text to m_writer.
 */
#include "engine/shell/CPlvTextScanClipboard.h"

#include <string>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/CBuffIO.h"
#include "engine/shell/PlvParaPlainText.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"

bool CPlvExportScanClipboard::Begin(IPlvMarker* marker, bool clipboardMode)
{
    // A second Begin is refused until End. Start relies on the root test here, as it uses the
    // marker's root without checking it.
    if (m_underWay || marker == nullptr || marker->_GetRootNerve() == nullptr)
        return false;
    m_marker = marker;
    m_clipboardMode = clipboardMode;
    m_underWay = true;
    return true;
}

void CPlvExportScanClipboard::End()
{
    m_marker = nullptr;
    m_clipboardMode = false;
    m_underWay = false;
    m_topicScan._Init();
    m_textScan._Init();
    m_curNeuron = nullptr;
    m_curSoma = nullptr;
}

bool CPlvExportScanClipboard::Start()
{
    // The topic walk is refused in clipboard mode.
    if (!m_underWay || m_clipboardMode)
        return false;
    CPlvRootNerve* root = m_marker->_GetRootNerve();
    CPlvNeuron* central = root->_GetHeadNeuron();
    if (central == nullptr)
        return false;
    m_topicScan._Init();
    m_topicScan._SetRangeFromNerve(root, central, 0, PLVSCANTO_NERVE);
    return m_topicScan._StartScan(0, 0);
}

bool CPlvExportScanClipboard::Next(bool visit)
{
    if (!m_underWay)
        return false;
    CPlvNeuron* topic = m_topicScan._EnumNeuron();
    if (topic == nullptr)
        return false;
    // Skips the topic: the scan moves on, but m_curNeuron keeps its former value. With visit set,
    // false can also come from VisitTopic, not just from the end of the topics.
    if (!visit)
        return true;
    m_curNeuron = topic;
    return VisitTopic();
}

bool CPlvExportScanClipboard::ScanItems(uint32_t kind)
{
    if (m_curNeuron == nullptr)
        return true;
    // Any non-zero value enters the loop; _GetNextSoma then updates the cursor. It is tested only
    // after the item is written, so an item returned together with cursor 0 is still exported.
    int32_t cursor = 1;
    while (cursor != 0) {
        CPlvSomaComponent* item = m_curNeuron->_GetNextSoma(&cursor, kind);
        if (item == nullptr)
            break;
        m_curSoma = item;
        // The answer is ignored, so an item without a text list does not end the walk.
        WriteItem();
    }
    m_curSoma = nullptr;
    return true;
}

bool CPlvExportScanClipboard::BeginTextScan(CPlvList* list)
{
    if (list == nullptr || list->_GetHeadPara() == nullptr)
        return false;
    // The same scan object serves one item after another, so the previous item's state is reset
    // first.
    m_textScan._Init();
    m_textScan._SetRangeFromList(list, list->_GetHeadPara(), 0, PLVSCANTO_LIST);
    return m_textScan._StartTextScan(0);
}

bool CPlvTextScanClipboard::WriteTopic()
{
    if (GetCurNeuron() != nullptr)
        ScanItems(PLVCTRLID_TEXTBOX);
    return true;
}

bool CPlvTextScanClipboard::WriteItem()
{
    CPlvSomaComponent* item = GetCurSoma();
    CPlvList* list = item != nullptr ? item->_GetFirstList(0) : nullptr;
    if (!BeginTextScan(list))
        return false;
    std::wstring text;
    while (CKwzPara* para = GetScanList()._EnumPara()) {
        // PlvAppendParaPlainText adds to the string, so without this each block would repeat the
        // paragraphs before it.
        text.clear();
        PlvAppendParaPlainText(list, para, PlvPlainTextForm::Pasteboard, text);
        // Paragraphs without text write no block; without a writer the walk still runs and
        // succeeds.
        if (m_writer != nullptr && !text.empty())
            m_writer->WriteBlock(text.data(), static_cast<int32_t>(text.size()));
    }
    return true;
}
