/*
 * Turns the topics met by the export walk into text and sends it to the owner's _Write. VisitTopic
 * works out the topic's depth, callout and floating state and number, keeps them in members, and
 * WriteTopic and the item writers then read them. The numbering and the skipping of callout
 * branches both depend on a topic being visited before the topics below it. A clipboard walk
 * bypasses all this and writes only the text boxes.
 */
#include "filters/text/CPlvTextScan.h"

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/IPlvSomaNote.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "filters/library/PlvDocGroupTexts.h"
#include "filters/text/CTextExport.h"
#include "filters/text/PlvTextItemLines.h"

namespace {

constexpr size_t kRule = 61;

// Counts the parents: 0 for the central topic, 1 for a first-level topic.
int DepthOf(const CPlvNeuron* topic)
{
    int depth = 0;
    for (const CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
        ++depth;
    return depth;
}

bool IsCallout(const CPlvNeuron* topic)
{
    return topic->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
}

}  // namespace

std::wstring CPlvTextScan::_Indent(int depth, bool useIndent)
{
    // Depths up to 2 get no blanks; depth 3 gets two, depth 4 four.
    return useIndent && depth > 2 ? std::wstring(static_cast<size_t>(depth - 2) * 2, L' ') : std::wstring();
}

std::wstring CPlvTextScan::_NoteIndent(int depth)
{
    // At depth 3 this is 1 + 3 + 1 = 5 pairs, or ten blanks; it does not depend on the indent
    // option.
    const int pairs = (depth > 2 ? depth - 2 : 0) + depth + 1;
    return std::wstring(static_cast<size_t>(pairs) * 2, L' ');
}

bool CPlvTextScan::_Skips(CPlvNeuron* topic, int depth)
{
    // The parents are searched only while a skipped branch may still be open. The first topic
    // outside it falls through and sets the flag anew.
    if (m_skipping) {
        for (CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
            if (IsCallout(up) && DepthOf(up) == 1)
                return true;
    }
    m_skipping = IsCallout(topic) && depth == 1;
    return m_skipping;
}

void CPlvTextScan::_Count(int depth)
{
    const auto wanted = static_cast<size_t>(depth) + 1;
    // A deeper level starts at 1. Only one counter is added per call, which suffices because the
    // parent has been counted already.
    if (m_counters.size() < wanted) {
        m_counters.push_back(1);
        return;
    }
    // Going back up drops the deeper counters: after 1.2.3 a topic at depth 1 gives 1.3, and the
    // next central topic gives 2.
    m_counters.resize(wanted);
    ++m_counters.back();
}

std::wstring CPlvTextScan::_Header(int depth) const
{
    if (depth == 0)
        return std::wstring(kRule, L'=') + L"\r\n";
    // Must stay before the plain depth 1 case, which would otherwise give a floating topic the
    // rule.
    if (depth == 1 && m_floating)
        return PlvDocGroupText("DEFAULT_DOCGROUP_IDS_TEXT_FLOATING_TITLE") + L"\n";
    if (depth == 1)
        return L"\r\n" + std::wstring(kRule, L'-') + L"\r\n";
    return _Indent(depth, m_owner._GetUseIndent());
}

std::wstring CPlvTextScan::_Numbering() const
{
    if (m_calloutMark)
        return L"+ ";
    std::wstring numbers;
    for (const uint32_t counter : m_counters)
        numbers += std::to_wstring(counter) + L".";
    return numbers + L" ";
}

std::wstring CPlvTextScan::_Footer(int depth)
{
    if (depth == 0)
        return std::wstring(kRule, L'=') + L"\r\n\r\n\r\n";
    if (depth == 1)
        return std::wstring(kRule, L'-') + L"\r\n\r\n";
    return L"\n";
}

bool CPlvTextScan::VisitTopic()
{
    CPlvNeuron* topic = GetCurNeuron();
    if (topic == nullptr)
        return true;
    m_depth = DepthOf(topic);
    if (_IsClipboard())
        return WriteTopic();
    if (_Skips(topic, m_depth))
        return true;
    m_calloutMark = IsCallout(topic) && m_depth > 1;
    m_floating = topic->_GetKindNeuron() == PLVNEURON_KIND_FLOATING;
    // A callout that shows "+ " is counted too, so it uses up a number among its siblings.
    _Count(m_depth);
    return WriteTopic();
}

bool CPlvTextScan::WriteTopic()
{
    const bool full = !_IsClipboard();
    if (full) {
        m_owner._Write(_Header(m_depth));
        if (m_owner._GetUseNumbering())
            m_owner._Write(_Numbering());
    }
    ScanItems(PLVCTRLID_TEXTBOX);
    if (full) {
        ScanItems(PLVCTRLID_NOTE);
        m_owner._Write(_Footer(m_depth));
    }
    return true;
}

std::wstring CPlvTextScan::_Paragraphs(CPlvList* list, const std::wstring& indent)
{
    std::wstring text;
    if (!BeginTextScan(list))
        return text;
    while (CKwzPara* para = GetScanList()._EnumPara()) {
        text += indent;
        PlvAppendParaPlainText(list, para, PlvPlainTextForm::TextFile, text);
    }
    return text;
}

bool CPlvTextScan::_WriteNote()
{
    CPlvSomaComponent* item = GetCurSoma();
    CPlvSoma* soma = item->_GetSoma();
    auto* note = soma != nullptr ? static_cast<IPlvSomaNote*>(soma->GetKindInterface()) : nullptr;
    // A topic without a note, or with a temporary one, adds no lines, not even the blank ones.
    if (note == nullptr || note->IsTemporary())
        return true;
    const std::wstring indent = _NoteIndent(m_depth);
    m_owner._Write(L"\n" + _Paragraphs(item->_GetFirstList(0), indent) + indent + L"\n");
    return true;
}

bool CPlvTextScan::WriteItem()
{
    CPlvSomaComponent* item = GetCurSoma();
    if (item == nullptr)
        return false;
    switch (item->_GetCtrlID()) {
        case PLVCTRLID_TEXTBOX: m_owner._Write(_Paragraphs(item->_GetFirstList(0), L"")); return true;
        case PLVCTRLID_NOTE: return _WriteNote();
        default:
            m_owner._Write(PlvTextItemLines(item, GetMarker(), _Indent(m_depth, m_owner._GetUseIndent())));
            return true;
    }
}
