/*
 * Turns a book into one string, so that two books compare by comparing strings. MapDigest walks
 * the sheets and each sheet's topic tree in pre-order, and TopicLine writes one line per topic.
 * Topic texts and item texts alike go through Flat, which keeps a text of several paragraphs on
 * that single line.
 */
#include "tests/filters/support/MapDigest.h"

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"

namespace {

// Paragraphs joined by "|", tabs written out.
std::wstring Flat(const CPlvList* list)
{
    std::wstring text;
    if (list != nullptr)
        PlvAppendListPlainText(list, PlvPlainTextForm::TopicText, text);
    // Empty paragraphs at the end do not count: "a\r\r" and "a" both give "a", while inner ones
    // stay.
    while (!text.empty() && text.back() == L'\r')
        text.pop_back();
    std::wstring out;
    for (const wchar_t c : text)
        out += c == L'\r' ? L"|" : c == L'\t' ? L"\\t" : std::wstring(1, c);
    return out;
}

// The id packs four characters, the highest byte first: 0x6E6F7465 gives "note".
std::wstring Kind(uint32_t id)
{
    std::wstring kind;
    for (int shift = 24; shift >= 0; shift -= 8)
        kind.push_back(static_cast<wchar_t>((id >> shift) & 0xFF));
    return kind;
}

int Depth(const CPlvNeuron* topic)
{
    int depth = 0;
    for (const CPlvNeuron* up = topic->_GetParentNeuron(); up != nullptr; up = up->_GetParentNeuron())
        ++depth;
    return depth;
}

std::wstring TopicLine(CPlvNeuron* topic)
{
    std::wstring line = std::wstring(static_cast<size_t>(Depth(topic)) * 2, L' ') +
                        std::to_wstring(topic->_GetKindNeuron()) + L" \"" + TopicText(topic) + L"\"";
    // Positions count from 1, so the list's count is itself a valid position.
    for (int32_t position = 1; position < topic->_GetSomaListCount() + 1; ++position) {
        CPlvSomaComponent* item = topic->_GetSomaAt(position);
        if (item == nullptr)
            continue;
        line += L" [" + Kind(item->_GetCtrlID());
        // Flat takes a null list as empty text, so an item without text shows only its kind.
        const std::wstring text = Flat(item->_GetFirstList(0));
        if (!text.empty())
            line += L" \"" + text + L"\"";
        line += L"]";
    }
    return line + L"\n";
}

}  // namespace

std::wstring TopicText(const CPlvNeuron* topic)
{
    return Flat(topic->_GetMainTextList());
}

std::wstring MapDigest(CPlvBook* book)
{
    std::wstring digest;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        digest += L"sheet \"" + std::wstring(sheet->_GetTitle()) + L"\"\n";
        CPlvNeuronTreeT& tree = sheet->_GetRootNerve()->_GetTree();
        // The tree's first node is stepped over; the topics begin after it.
        for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
            digest += TopicLine(*it);
    }
    return digest;
}
