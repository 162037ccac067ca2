/*
 * Hands the text boxes of the scanned topics to the writer: WriteTopic starts an item scan, and
 * WriteItem turns the paragraphs of an item's first list into pasteboard text.
 */
#include "engine/shell/clipboard/CPlvTextScanClipboard.h"

#include <string>

#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/clipboard/CBuffIO.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"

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
    // One buffer serves the whole list; it is cleared for each paragraph because the plain-text
    // call appends.
    std::wstring text;
    while (CKwzPara* para = GetScanList()._EnumPara()) {
        text.clear();
        PlvAppendParaPlainText(list, para, PlvPlainTextForm::Pasteboard, text);
        if (m_writer != nullptr && !text.empty())
            m_writer->WriteBlock(text.data(), static_cast<int32_t>(text.size()));
    }
    return true;
}
