// A sheet whose central topic H has the children A, B and C, each with a text of its own,
// the editing controller of the sheet, an undo manager that keeps what it is given (and
// drops it while recording is suspended), and the text formatting undo items made
// through the undo layer's maker, recording what they were made for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/PlvTextShapeUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

// Items handed over while recording is suspended are dropped, as the sheets' manager
// drops them.
class SuspendingUndoManager : public StepUndoManager {
public:
    int32_t suspended = 0;
    void SuspendRecord(bool on) override { suspended += on ? 1 : (suspended > 0 ? -1 : 0); }
    int32_t GetSuspendCount() override { return suspended; }
    bool AddItem(IPlvUndoItem* item) override
    {
        if (suspended > 0) {
            item->Release();
            return true;
        }
        return TestUndoManager::AddItem(item);
    }
};

template <class I, uint32_t Code>
class TextShapeItem : public PlvTestUndoItem<I> {
public:
    inline static bool s_initAnswer = true;
    uint32_t GetTypeCode() override { return Code; }
};

class CharShapeItem : public TextShapeItem<IPlvUndoItemCharShape, 0x63736870> {
public:
    uint32_t from = 0;
    uint32_t to = 0;
    bool _Init(IPlvMarker*, const CPlvListPos& start, const CKwzParaPos& end, const CPlvCharShapeCtx&) override
    {
        from = start._GetPos();
        to = end._GetPos();
        return s_initAnswer;
    }
};

class ParaShapeItem : public TextShapeItem<IPlvUndoItemParaShape, 0x70736870> {
public:
    bool _Init(IPlvMarker*, CPlvList*, CKwzPara*, CKwzPara*, const CPlvParaShapeCtx&) override { return s_initAnswer; }
};

class ParaNumberingItem : public TextShapeItem<IPlvUndoItemParaNumbering, 0x706E756D> {
public:
    bool _Init(IPlvMarker*, const CPlvListPos&, uint32_t, uint32_t, bool) override { return s_initAnswer; }
};

class TextHandlerTest : public ::testing::Test {
protected:
    TextHandlerTest()
    {
        EXPECT_TRUE(sheet._Init(nullptr));
        root = sheet._GetRootNerve();
        head = root->_GetHeadNeuron();
        a = Add();
        b = Add();
        c = Add();
        root->_UpdateLink();
        // A new sheet holds recording off until its document is read.
        Undo().suspended = 0;
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
    }
    ~TextHandlerTest() override
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }

    // A new last child of the parent (the central topic by default).
    CPlvNeuron* Add(CPlvNeuron* parent = nullptr, uint32_t kind = PLVNEURON_KIND_TOPIC)
    {
        CPlvNeuron* topic = root->_CreateNeuron();
        topic->_SetKindNeuron(kind);
        EXPECT_TRUE(root->_GetTree()._Insert(root->_GetRootNerveCtx(), parent != nullptr ? parent : head, topic, 2));
        CPlvList* list = topic->_GetMainTextList();
        if (list != nullptr && list->_GetHeadPara() == nullptr) {
            EXPECT_TRUE(list->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma()));
        }
        return topic;
    }
    SuspendingUndoManager& Undo() { return *static_cast<SuspendingUndoManager*>(sheet.GetUndoManager()); }
    static CPlvList* Text(CPlvNeuron* topic) { return topic->_GetMainTextList(); }
    static CPlvPara* Para(CPlvNeuron* topic, uint32_t n = 0)
    {
        CKwzPara* para = Text(topic)->_GetHeadPara();
        for (; n > 0; --n)
            para = para->_GetNext();
        return static_cast<CPlvPara*>(para);
    }
    // Writes the text into the topic's first paragraph ('|' starts another paragraph).
    void Write(CPlvNeuron* topic, const std::wstring& text)
    {
        CPlvList* list = Text(topic);
        ASSERT_NE(list, nullptr);
        CKwzPara* para = list->_GetHeadPara();
        uint32_t at = 0;
        for (wchar_t ch : text) {
            if (ch == L'|') {
                ASSERT_TRUE(list->_SplitPara(para, at));
                para = para->_GetNext();
                at = 0;
                continue;
            }
            ASSERT_TRUE(para->_InsertText(at++, 1, &ch, false));
        }
        // Paragraph numbers as the map keeps them up to date.
        list->_UpdateParaInfo();
    }
    // Gives the cells [start, end) of the paragraph the height (in 1/100 point) and
    // boldness.
    static void Format(CPlvPara* para, uint32_t start, uint32_t end, uint32_t height, bool bold)
    {
        CPlvCharShape shape;
        shape._Init(0);
        shape._SetHeight(height);
        shape._SetBold(bold ? 1 : 0);
        ASSERT_TRUE(para->_SetCharShape(start, end, shape));
    }
    static const CPlvCharShape& ShapeAt(CPlvPara* para, uint32_t index) { return *para->_GetCharShape(index); }
    // The items of the newest recording, by type code.
    std::vector<uint32_t> Codes()
    {
        std::vector<uint32_t> codes;
        for (IPlvUndoItem* item : Undo().items)
            codes.push_back(item->GetTypeCode());
        return codes;
    }
    // Topic editing with the topics selected (none: the caret topic alone).
    void SelectTopics(std::initializer_list<CPlvNeuron*> topics)
    {
        CPlvRange& range = *marker->_GetRange();
        range._SetEditMode(PLV_EDITMODE_TOPIC);
        for (CPlvNeuron* topic : topics)
            ASSERT_TRUE(range._AddNeuronSel(topic));
    }
    // Text editing with a bare caret at the cell of the topic's paragraph.
    void CaretAt(CPlvNeuron* topic, uint32_t para, uint32_t index)
    {
        CPlvRange& range = *marker->_GetRange();
        range._SetEditMode(PLV_EDITMODE_TEXT);
        CPlvListPos2 pos;
        pos._Set(Text(topic), Para(topic, para), index);
        range._SetListPos(&pos, 0xFF);
    }

    static IPlvUndoManager* NewUndo(CPlvSheet*) { return new SuspendingUndoManager(); }
    static IPlvUndoItemSelection* NewSelection() { return new SelectionItem(); }
    static IPlvUndoItemCharShape* NewCharShape() { return new CharShapeItem(); }
    static IPlvUndoItemParaShape* NewParaShape() { return new ParaShapeItem(); }
    static IPlvUndoItemParaNumbering* NewParaNumbering() { return new ParaNumberingItem(); }

    ParaShapeEnv env;
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvCtrlUndoMaker::Scoped propertyMaker{MapPropertyMakers()};
    PlvSelectionUndoMaker::Scoped selectionMaker{PLVSELECTIONUNDOMAKER{NewSelection}};
    PlvTextShapeUndoMaker::Scoped textMaker{PLVTEXTSHAPEUNDOMAKER{NewCharShape, NewParaShape, NewParaNumbering}};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* head = nullptr;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
    CPlvNeuron* c = nullptr;
    CPlvMarker* marker = nullptr;
};
