// Topics copied and pasted through the engine's clipboard with the real editing
// controllers: the copy goes into the clipboard's private book, the paste takes it from
// there into another map, and the held copy stands on its own once made.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/clipboard/CPlvClipboard.h"
#include "engine/shell/clipboard/CTextExportClipboard.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "tests/engine/shell/support/Pasteboard.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/ScopedUndoLayer.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

// The paste command's flags: a paste that classifies what the clipboard's map holds.
constexpr uint32_t kPasteFlags = 0x202;

// Two maps, source and target, share one engine, its containers and one clipboard, while a
// pasteboard double records what is written and read. A test selects topics or sets a caret,
// copies from one map, pastes into the other and compares the trees as strings.
class ClipboardTopicsTest : public ::testing::Test {
protected:
    ClipboardTopicsTest()
    {
        // The current board is shared beyond this object, so it is pointed at this test's own
        // board before anything is copied.
        Pasteboard::Current() = &board;
        // The containers took the engine's address when they were built; the engine gets theirs
        // here, before the first book is made.
        engine.bookContainer = &books;
        engine.sheetContainer = &sheets;
        source = NewMap(L"Source");
        target = NewMap(L"Target");
    }
    ~ClipboardTopicsTest() override
    {
        // The clipboard goes first, while the engine and the containers holding its private book
        // still stand. The clipboard reference must not be used after this.
        owner.reset();
        // Controllers are released before the sheets they work on are deleted. A test that
        // releases one itself must put a new one in its place.
        for (CPlvMarker* marker : {source, target})
            marker->Release();
        uint32_t cursor = books.EnumBook();
        // Deleting the sheets empties a book but leaves it in the container, so the walk can go on
        // to the next one.
        while (IPlvBook* book = books.NextBook(cursor))
            book->DeleteSheet(-1);
    }

    // A book of one sheet whose central topic has the title; its sheet controller.
    CPlvMarker* NewMap(const wchar_t* title)
    {
        IPlvBook* book = books.NewBook();
        // A fatal assertion returns without a value, which a function returning a marker cannot
        // do, hence EXPECT.
        EXPECT_NE(book, nullptr);
        IPlvSheet* sheet = book->NewSheet(&sheets);
        EXPECT_NE(sheet, nullptr);
        auto* marker = static_cast<CPlvMarker*>(sheet->CreateMarker());
        EXPECT_NE(marker, nullptr);
        Title(marker->_GetRootNerve()->_GetHeadNeuron(), title);
        return marker;
    }
    static CPlvNeuron* Add(CPlvMarker* on, CPlvNeuron* parent, const wchar_t* title)
    {
        CPlvRootNerve* root = on->_GetRootNerve();
        CPlvNeuron* topic = root->_InsertNewNeuron(parent, 2, nullptr);
        root->_UpdateLink();
        Title(topic, title);
        return topic;
    }
    // Inserts in front of whatever the first paragraph holds, so it suits a topic that has no
    // title yet; a second call would put its text before the first.
    static void Title(CPlvNeuron* topic, const wchar_t* title)
    {
        const std::wstring text(title);
        topic->_GetMainTextList()->_GetHeadPara()->_InsertText(0, static_cast<uint32_t>(text.size()), text.c_str(),
                                                               false);
    }
    // The topic text form ends paragraphs with a CR, so "X\r" is cut back to "X". An untitled
    // topic gives an empty string, and a CR between two paragraphs stays.
    static std::wstring TitleOf(const CPlvNeuron* topic)
    {
        std::wstring text;
        PlvAppendListPlainText(topic->_GetMainTextList(), PlvPlainTextForm::TopicText, text);
        while (!text.empty() && text.back() == L'\r')
            text.pop_back();
        return text;
    }
    // Sets where the next command works: with no topics selected a copy takes the branch at this
    // caret, and a paste hangs its topics below it.
    static void Caret(CPlvMarker* on, CPlvNeuron* topic)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
        caret._SetCaretBeginList();
        on->_GetRange()->_SetTopicPos(&caret, 1);
    }
    // The branch below the topic as "title(child child ...)" in tree order.
    static std::wstring Branch(const CPlvNeuron* topic)
    {
        // Goes down into a child before moving to its next sibling. T with the children X and Z,
        // where X has X1, gives "T(X(X1) Z)"; a topic without children gives its bare title.
        std::wstring out = TitleOf(topic);
        CPlvNerve* nerve = topic->_GetParentNerve();
        const CPlvNeuron* child = nerve->_GetChildNeuron(const_cast<CPlvNeuron*>(topic), 0, 0);
        if (child == nullptr)
            return out;
        out += L"(";
        for (bool first = true; child != nullptr; child = child->_GetSiblingNextNeuron(), first = false)
            out += (first ? L"" : L" ") + Branch(child);
        return out + L")";
    }

    // The copy command's order of calls.
    bool Copy(IPlvMarker* from)
    {
        clipboard.OpenClipboard(true);
        IPlvDataSource* made = clipboard.CreateDataSource();
        if (made != nullptr) {
            // Two references are given up here: the one CopyFrom returns and, on the next line,
            // the data source itself.
            made->CopyFrom(true, from, false)->Release();
            made->Release();
        }
        // Reached with or without a data source, so the opening call is matched in both cases.
        clipboard.OpenClipboard(false);
        return made != nullptr;
    }
    // The paste command's order of calls into the controller at its caret.
    bool Paste(IPlvMarker* into)
    {
        IPlvDataObject* object = clipboard.GetDataObject();
        if (object == nullptr)
            return false;
        // The controller is asked for after Prepare has succeeded, and the object is released
        // after the paste because the pasted map is reached through it.
        const bool pasted = object->Prepare(false) && into->_PasteFrom(kPasteFlags, object->GetMarker());
        object->Release();
        return pasted;
    }
    CPlvNeuron* Head(CPlvMarker* of) { return of->_GetRootNerve()->_GetHeadNeuron(); }

    // Members are built downwards and destroyed upwards: the engine must precede the containers
    // and clipboard that take its address, and the optional must precede the reference bound to
    // its content.
    Pasteboard board;
    FakeHostTable host{Pasteboard::Table()};
    // The private sheet records its paste as any sheet does.
    ScopedUndoLayer undoLayer;
    ViewContainerSlot views;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};
    // Optional so that the destructor can end the clipboard ahead of the maps and books.
    std::optional<CPlvClipboard> owner{std::in_place, &engine};
    CPlvClipboard& clipboard = *owner;
    CPlvMarker* source = nullptr;
    CPlvMarker* target = nullptr;
};

TEST_F(ClipboardTopicsTest, SelectedBranchesArriveInTheOtherMapInTheirOrder)
{
    CPlvNeuron* x = Add(source, Head(source), L"X");
    Add(source, x, L"X1");
    Add(source, Head(source), L"Y");
    CPlvNeuron* z = Add(source, Head(source), L"Z");
    // Y lies between the two selected topics, so a copy that took the whole run of siblings would
    // show. X1 is not selected itself and comes along with X.
    for (CPlvNeuron* topic : {x, z})
        ASSERT_TRUE(source->_GetRange()->_AddNeuronSel(topic));
    ASSERT_TRUE(Copy(source));
    ASSERT_EQ(board.written.size(), 1u);
    EXPECT_NE(board.written[0].first.find(L"X1"), std::wstring::npos) << "the copied branches' text";
    EXPECT_EQ(board.written[0].first.find(L"Y"), std::wstring::npos) << "nothing unselected";

    CPlvNeuron* t = Add(target, Head(target), L"T");
    Caret(target, t);
    ASSERT_TRUE(Paste(target));
    EXPECT_EQ(Branch(t), L"T(X(X1) Z)");
    EXPECT_EQ(Branch(Head(source)), L"Source(X(X1) Y Z)") << "the source keeps its topics";
    EXPECT_EQ(board.reads, 0) << "the engine's own copy is pasted unchanged";
}

TEST_F(ClipboardTopicsTest, TheHeldCopyOutlivesItsSourceAndPastesAgain)
{
    CPlvNeuron* x = Add(source, Head(source), L"X");
    Add(source, x, L"X1");
    Caret(source, x);
    ASSERT_TRUE(Copy(source));
    // The copy is the clipboard's own: the source's map may go.
    IPlvBook* book = source->_GetBook();
    // The book was fetched through this controller, so that had to happen before the release.
    source->Release();
    book->DeleteSheet(-1);
    // Gives the destructor a live controller to release in place of the one just given up.
    source = NewMap(L"Other");

    CPlvNeuron* t = Add(target, Head(target), L"T");
    Caret(target, t);
    ASSERT_TRUE(Paste(target));
    // The first paste must leave the held copy intact for this one, which adds a second X(X1)
    // after the first.
    ASSERT_TRUE(Paste(target));
    EXPECT_EQ(Branch(t), L"T(X(X1) X(X1))");
    EXPECT_EQ(books.GetBookCount(), 4u) << "the emptied book, two maps and the clipboard's private book";
}

TEST_F(ClipboardTopicsTest, PasteboardTextReplacesTheCopiedTopics)
{
    CPlvNeuron* x = Add(source, Head(source), L"X");
    Caret(source, x);
    ASSERT_TRUE(Copy(source));
    // Offered after the copy, so the pasteboard is now newer than the held topics and Prepare has
    // to build the map from this text.
    board.Offer(L"Fresh", nullptr);
    Caret(target, Head(target));
    IPlvDataObject* object = clipboard.GetDataObject();
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->Prepare(false));
    auto* held = static_cast<CPlvMarker*>(object->GetMarker());
    EXPECT_EQ(Branch(held->_GetRootNerve()->_GetHeadNeuron()), L"Fresh") << "the text, no copied topic";
    object->Release();
    EXPECT_EQ(board.status, 0);
}

TEST_F(ClipboardTopicsTest, TheClipboardExportWritesTheCopiedContentOnly)
{
    // Export appends to the string it is given, so a call starts with an empty one. The closing
    // zero is added to the expected texts as a character, because a literal would be cut at it.
    const auto exported = [](IPlvMarker* marker, const wchar_t* options) {
        std::wstring out;
        CTextExportClipboard exporter;
        EXPECT_TRUE(exporter.Export(marker, options, out));
        return out;
    };
    CPlvNeuron* x = Add(source, Head(source), L"X");
    Add(source, x, L"X1");
    CPlvNeuron* z = Add(source, Head(source), L"Z");
    // A central topic with a title holds the content: its branch stays out.
    EXPECT_EQ(exported(source, L""), std::wstring(L"Source\rX\rX1\rZ\r") + L'\0');
    EXPECT_EQ(exported(source, L"clipboard"), std::wstring(L"Source\r") + L'\0');

    // Copied topics hang under the held map's empty central topic, which is left out.
    for (CPlvNeuron* topic : {x, z})
        ASSERT_TRUE(source->_GetRange()->_AddNeuronSel(topic));
    ASSERT_TRUE(Copy(source));
    IPlvDataObject* object = clipboard.GetDataObject();
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->Prepare(false));
    EXPECT_EQ(exported(object->GetMarker(), L"clipboard"), std::wstring(L"X\rX1\rZ\r") + L'\0');
    // Without the option the empty central topic counts as a line, which is the CR in front of X.
    EXPECT_EQ(exported(object->GetMarker(), L""), std::wstring(L"\rX\rX1\rZ\r") + L'\0');
    object->Release();

    // Text from the pasteboard is the held map's central title.
    board.Offer(L"Fresh", nullptr);
    // The first object was released before the new text came in; a fresh one is fetched to pick up
    // the change.
    object = clipboard.GetDataObject();
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->Prepare(false));
    EXPECT_EQ(exported(object->GetMarker(), L"clipboard"), std::wstring(L"Fresh\r") + L'\0');
    object->Release();
}

}  // namespace
