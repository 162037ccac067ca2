/*
 * Collects the plain text of the list under the controller's caret by running a local text scan
 * over its paragraphs and appending each one to m_text.
 */
#include "engine/shell/services/CPlvTextBoxReader.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/scan/CPlvNerveScan.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/list/CPlvList.h"

bool CPlvTextBoxReader::ReadAll()
{
    IPlvRange* range = m_marker != nullptr ? m_marker->_GetRange() : nullptr;
    CPlvListPos2* caret = range != nullptr ? range->_GetPos() : nullptr;
    CPlvList* list = caret != nullptr ? caret->_GetList() : nullptr;
    if (list == nullptr || list->_GetHeadPara() == nullptr)
        return false;
    CPlvNerveScan scan;
    scan._SetRangeFromList(list, list->_GetHeadPara(), 0, PLVSCANTO_LIST);
    if (!scan._StartTextScan(0))
        return false;
    // Text already in m_text stays in front, so a caller that wants this list alone calls
    // ClearText first.
    while (CKwzPara* para = scan._EnumPara())
        PlvAppendParaPlainText(list, para, PlvPlainTextForm::TopicText, m_text);
    return true;
}
