/*
 * Walks from an item, a branch or an editing controller to the sheet, and from the sheet to its
 * sign catalogue or handler. Null passes through at each step, so callers can chain the calls and
 * test just the last result. The handler can be had by a plain lookup or through a scoped object
 * that may make a controller first. The remaining function rewrites the text of a list's head
 * paragraph.
 */
#include "engine/model/sign/PlvItemSigns.h"

#include <algorithm>
#include <iterator>

#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/list/CPlvSomaTextList.h"
#include "engine/text/para/CKwzPara.h"

IPlvSheetMap* PlvSheetOfNerve(CPlvNerve* nerve)
{
    CPlvRootNerve* root = nerve != nullptr ? nerve->_GetRootNerve() : nullptr;
    return root != nullptr ? root->_GetSheet() : nullptr;
}

IPlvSheetMap* PlvSheetOfItem(const CPlvSoma& item)
{
    CPlvNeuron* topic = item._GetParentNeuron();
    return topic != nullptr ? PlvSheetOfNerve(topic->_GetParentNerve()) : nullptr;
}

IPlvSignManager* PlvSignsOf(IPlvSheetMap* sheet)
{
    return sheet != nullptr ? sheet->_GetSignManager() : nullptr;
}

IPlvSignManager* PlvSignsOfMarker(IPlvMarkerCore* marker)
{
    return marker != nullptr ? PlvSignsOf(PlvSheetOfNerve(marker->_GetRootNerve())) : nullptr;
}

IPlvSignManagerHandler* PlvSignHandlerOf(IPlvSheetMap* sheet)
{
    IPlvMarkerCore* marker = sheet != nullptr ? sheet->_GetMarker() : nullptr;
    return marker != nullptr ? marker->_GetSignManagerHandler() : nullptr;
}

CPlvSheetSignHandler::CPlvSheetSignHandler(IPlvSheetMap* sheet)
{
    IPlvMarkerCore* marker = sheet != nullptr ? sheet->_GetMarker() : nullptr;
    // Only a controller made here goes into m_made, so the destructor never releases one that the
    // sheet already had.
    if (marker == nullptr && sheet != nullptr)
        marker = m_made = sheet->_CreateMarker();
    m_handler = marker != nullptr ? marker->_GetSignManagerHandler() : nullptr;
}

CPlvSheetSignHandler::~CPlvSheetSignHandler()
{
    if (m_made != nullptr)
        m_made->Release();
}

uint32_t PlvShowHideOf(const CPlvSoma& item)
{
    IPlvSheetMap* sheet = PlvSheetOfItem(item);
    return sheet != nullptr ? sheet->GetShowHideFlag() : 0;
}

bool PlvSetHeadText(CPlvSomaTextList& list, const std::wstring& text)
{
    CKwzPara* head = list._GetHeadPara();
    if (head == nullptr)
        return false;
    list._InvalidateColDes(0, nullptr, false);
    // A count of 1 is the end mark alone, so there is nothing to delete; with a count of 6, five
    // characters go.
    if (const uint32_t count = head->_GetCharCount(); count > 1)
        list._DeleteTextBuf(head, 0, count - 1);
    // A name or value may hold control characters (a book or a foreign map brought
    // them): they are left out of the shown text, all but the line breaks between lines.
    std::wstring shown;
    // The cast keeps a negative wchar_t, where that type is signed, from counting as a control
    // character. Tabs go too: "a\tb\nc" is shown as "ab\nc".
    std::copy_if(text.begin(), text.end(), std::back_inserter(shown),
                 [](wchar_t ch) { return static_cast<uint32_t>(ch) >= 32 || ch == L'\n'; });
    // Nothing left to show is a success, since the paragraph has been emptied by now.
    if (shown.empty())
        return true;
    const auto length = static_cast<uint32_t>(shown.size());
    // Room for the characters must exist before they are filled in; if it cannot be made, the fill
    // is not tried.
    return list._InsertTextBuf(head, 0, length) && head->_FillPlainText(0, shown.data(), length);
}
