// Feeds arbitrary bytes to the stored forms of a topic's title (the text box) and of a
// note: input that starts with '<' is a document whose element holds "m:textBox" and
// "m:note"; any other input is the record stream of one item (record 74 with the
// header pass, then the body's records, the text list's record 122 last). Whatever an
// item reads must be a sound text list; written and read back, the copy must carry the
// same text, list GUID, margins and item id.
#include <cstdint>
#include <string>

#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaTextBox.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzCharClass.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ParaListChecks.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/XmlRoundTrip.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

constexpr uint32_t kTopicRecord = 74;

// A title as the topic reader makes it before it reads: with its empty text list.
class Title : public CPlvSomaTextBox {
public:
    Title() { _CreateList(false, 0, true, nullptr); }
};

std::wstring TextOf(const CPlvList* list)
{
    CKwzStringW text;
    if (list != nullptr)
        list->_GetText(text, 0);
    return static_cast<const wchar_t*>(text);
}

const CPlvList* ListOf(Title& box)
{
    return box._GetTextList();
}
const CPlvList* ListOf(CPlvSomaNote& note)
{
    return &note._GetNoteList();
}

template <class Item>
bool Same(Item& a, Item& b)
{
    const CPlvList* la = ListOf(a);
    const CPlvList* lb = ListOf(b);
    if ((la == nullptr) != (lb == nullptr))
        return false;
    if (la != nullptr && (TextOf(la) != TextOf(lb) || !PlvIsEqualGUID(la->_GetListUUID(), lb->_GetListUUID())))
        return false;
    for (int side = 0; side < 4; ++side)
        if (a._GetMargin(side) != b._GetMargin(side))
            return false;
    return a._GetItemID() == b._GetItemID();
}

template <class Item>
void CheckRead(Item& item)
{
    if (const CPlvList* list = ListOf(item))
        CheckParaList(*list);
}

// ---- The record form ------------------------------------------------------------------------

template <class Item>
bool Serialize(Item& item, CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.BeginRecord(kTopicRecord);
        item._Archive(block, true);
        block.EndRecord();
    } else if (block.ReadRecord(kTopicRecord) != kTopicRecord) {
        return false;
    } else {
        item._Archive(block, true);
        block.EndRecord();
    }
    item._Archive(block, false);
    CheckRead(item);
    return true;
}

template <class Item>
void FuzzRecords(const uint8_t* data, size_t size)
{
    const bool previous = KwzSetThrowMode(true);
    CheckRecordRoundTrip<Item>(data, size, Serialize<Item>, [](const Item& a, const Item& b) {
        return Same(const_cast<Item&>(a), const_cast<Item&>(b));
    });
    KwzSetThrowMode(false);
    Item quiet;
    ReadRecordInput(data, size, [&](CKwzDataBlock& block) { Serialize(quiet, block); });
    KwzSetThrowMode(previous);
}

// ---- The XML form -----------------------------------------------------------------------------

// The item reads its element under the document element; written into a fresh document
// it is read back from there.
template <class Item>
void FuzzXml(XmlFuzzInput& input)
{
    const bool previous = KwzSetThrowMode(true);
    try {
        input.block._SetParentElement(input.root);
        Item read;
        read._XMLArchive(input.block);
        CheckRead(read);
        XmlTestDoc out;
        read._XMLArchive(out.block);
        out.block.SetAccessMode(1);
        Item back;
        back._XMLArchive(out.block);
        FuzzCheck(Same(back, read));
    } catch (uint32_t) {
    }
    KwzSetThrowMode(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ParaShapeEnv env;
    if (size > 0 && data[0] == '<') {
        XmlFuzzInput input(data, size);
        if (!input.root)
            return 0;
        FuzzXml<Title>(input);
        FuzzXml<CPlvSomaNote>(input);
        return 0;
    }
    FuzzRecords<Title>(data, size);
    FuzzRecords<CPlvSomaNote>(data, size);
    return 0;
}
