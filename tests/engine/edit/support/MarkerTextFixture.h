// A sheet's map whose topic A holds text written in the list tests' notation ('|' a
// paragraph end, '[' a field begin, ']' its end), a sheet controller on it with the step
// undo manager, and the makers of the control undo kinds, whose items log their type and
// what they were given.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/list/CPlvListPos.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/text/support/PlvListDoubles.h"

// Each item logs "type" when made and "type:init" when initialised.
template <class I>
class LoggedCtrlItem : public PlvTestUndoItem<I> {
public:
    // Being static in a template, there is one pointer per interface type, so each item kind must
    // be connected and cleared on its own; while it is null, items of that kind log nothing.
    inline static std::vector<std::string>* s_log = nullptr;
    // Also one per interface type: setting it false makes _Init of that kind alone report failure.
    inline static bool s_initAnswer = true;
    // The empty suffix leaves the bare type name, so the log tells an item that was only made from
    // one that was also initialised: "ctpr" and then "ctpr:init".
    explicit LoggedCtrlItem(uint32_t type) : m_type(type) { Log(""); }
    uint32_t GetTypeCode() override { return m_type; }

protected:
    // The entry is written before the answer is returned, so an initialisation that is made to
    // fail still shows in the log.
    bool Logged(const std::string& what)
    {
        Log(":" + what);
        return s_initAnswer;
    }

private:
    void Log(const std::string& what)
    {
        if (s_log == nullptr)
            return;
        std::string name(4, ' ');
        // Takes the code's highest byte first, with shifts of 24, 16, 8 and 0: 0x6E657072 gives
        // 'n', 'e', 'p', 'r'.
        for (int i = 0; i < 4; ++i)
            name[static_cast<size_t>(i)] = static_cast<char>(m_type >> (24 - 8 * i));
        s_log->push_back(name + what);
    }
    uint32_t m_type;
};

class LoggedNeuronProperty : public LoggedCtrlItem<IPlvUndoItemNeuronProperty> {
public:
    LoggedNeuronProperty() : LoggedCtrlItem(0x6E657072) {}
    bool _Init(IPlvMarker*, CPlvNeuron*, IKwzParameterSet*) override { return Logged("init"); }
};
class LoggedCtrlProperty : public LoggedCtrlItem<IPlvUndoItemCtrlProperty> {
public:
    LoggedCtrlProperty() : LoggedCtrlItem(0x63747072) {}
    bool _Init(IPlvMarker*, CPlvCtrl*, IKwzParameterSet*) override { return Logged("init"); }
};
class LoggedListProperty : public LoggedCtrlItem<IPlvUndoItemListProperty> {
public:
    LoggedListProperty() : LoggedCtrlItem(0x6C737072) {}
    bool _Init(IPlvMarker*, CPlvList*, IKwzParameterSet*) override { return Logged("init"); }
};

class MarkerTextTest : public ::testing::Test {
protected:
    MarkerTextTest()
    {
        EXPECT_TRUE(sheet._Init(nullptr));
        root = sheet._GetRootNerve();
        head = root->_GetHeadNeuron();
        a = root->_CreateNeuron();
        EXPECT_TRUE(root->_GetTree()._Insert(root->_GetRootNerveCtx(), head, a, 2));
        root->_UpdateLink();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        // Connected only after the map and the controller are built, so nothing made during the
        // set-up can appear in a test's log.
        LoggedCtrlItem<IPlvUndoItemNeuronProperty>::s_log = &log;
        LoggedCtrlItem<IPlvUndoItemCtrlProperty>::s_log = &log;
        LoggedCtrlItem<IPlvUndoItemListProperty>::s_log = &log;
    }
    ~MarkerTextTest() override
    {
        // Runs over a copy of the list, so a Release that changes engine.markers cannot upset the
        // loop.
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
        // The statics outlive the fixture; left set, they would point to a destroyed log when the
        // next test makes an item.
        LoggedCtrlItem<IPlvUndoItemNeuronProperty>::s_log = nullptr;
        LoggedCtrlItem<IPlvUndoItemCtrlProperty>::s_log = nullptr;
        LoggedCtrlItem<IPlvUndoItemListProperty>::s_log = nullptr;
        // A test may have made initialisation fail; the next one must start with items that
        // succeed.
        LoggedCtrlItem<IPlvUndoItemNeuronProperty>::s_initAnswer = true;
        LoggedCtrlItem<IPlvUndoItemCtrlProperty>::s_initAnswer = true;
        LoggedCtrlItem<IPlvUndoItemListProperty>::s_initAnswer = true;
    }

    // Appends to A's title ('\t' a tab control); every field end paired with the test
    // field's id.
    CPlvList* Write(const std::wstring& text)
    {
        CPlvList* list = a->_GetMainTextList();
        // A list without paragraphs is initialised first; a later call finds its paragraphs and
        // goes on at the end of the last one.
        if (list->_GetHeadPara() == nullptr) {
            EXPECT_TRUE(list->_Init(root->_GetRootNerveCtx(), a->_GetMainSoma()));
        }
        CKwzPara* para = list->_GetLastPara();
        size_t from = 0;
        for (;;) {
            // Each '|' closes a piece and opens a paragraph: "ab|c" gives two paragraphs, and a
            // '|' at the end leaves an empty last one.
            const size_t bar = text.find(L'|', from);
            const std::wstring piece = text.substr(from, bar == std::wstring::npos ? std::wstring::npos : bar - from);
            size_t start = 0;
            for (size_t tab = piece.find(L'\t'); tab != std::wstring::npos; tab = piece.find(L'\t', start)) {
                WriteText(*list, para, piece.substr(start, tab - start));
                // The count includes the paragraph's own end cell, so one less is the place just
                // before it: after "ab" in an empty paragraph the count is 3 and the tab goes to
                // 2.
                const uint32_t at = para->_GetCharCount() - 1;
                // The cells of the control have to be in the text before _WriteCtrlCh fills them.
                list->_InsertTextBuf(para, at, KWZ_CTRL_CHAR_UNITS);
                list->_WriteCtrlCh(nullptr, para, at, KWZ_CH_TAB, nullptr, 0);
                start = tab + 1;
            }
            // Writes what follows the last tab, or the whole piece if it has none.
            WriteText(*list, para, piece.substr(start));
            if (bar == std::wstring::npos)
                break;
            CKwzPara* next = list->_CreatePara();
            static_cast<CPlvPara*>(next)->_Reset();
            list->_InsertPara(root->_GetRootNerveCtx(), para, next);
            para = next;
            from = bar + 1;
        }
        list->_UpdateParaInfo();
        // The paragraphs form a ring, so the walk stops at _IsLast and not at a null. It covers
        // the whole list, so ends from earlier calls are given the same id again.
        for (CKwzPara* p = list->_GetHeadPara();; p = p->_GetNext()) {
            // Steps by whole cell groups, so that the inner cells of a control are not read as
            // characters.
            for (uint32_t i = 0; i < p->_GetCharCount(); i += KwzCellGroupSize(p->_GetChar(i)))
                if (p->_GetChar(i) == KWZ_CH_FIELDEND)
                    CPlvFieldEnd(*static_cast<CPlvPara*>(p)->_GetCtrlCh(i))
                        ._Init(TestField::s_info.m_ctrlID & 0xFFFFFF);
            if (p->_IsLast())
                break;
        }
        Relink();
        return list;
    }
    // The map's control chain built again, as after an edit of its controls.
    void Relink()
    {
        root->_AddUpdateFlags(PLVLISTUPDATE_RELINK, 0, root->_GetRootNerveCtx());
        root->_UpdateLink();
    }
    // The paragraph n of A's title, and a place in it.
    CPlvPara* Para(uint32_t n) const
    {
        // Counts from 0 at the head; as the paragraphs form a ring, an n past the last one wraps
        // round: with two paragraphs, 2 is the head again.
        CKwzPara* para = a->_GetMainTextList()->_GetHeadPara();
        for (uint32_t i = 0; i < n; ++i)
            para = para->_GetNext();
        return static_cast<CPlvPara*>(para);
    }
    CPlvListPos At(uint32_t n, uint32_t index) const { return CPlvListPos(a->_GetMainTextList(), Para(n), index); }
    // Null when the control at that cell is not a field.
    CPlvFieldCtrl* FieldAt(uint32_t n, uint32_t index) const
    {
        return dynamic_cast<CPlvFieldCtrl*>(Para(n)->_GetCtrl(index));
    }
    // The cast holds because undoFactory has the sheet's manager made by NewStepUndo.
    StepUndoManager& Undo() { return *static_cast<StepUndoManager*>(sheet.GetUndoManager()); }

    static IPlvUndoManager* NewStepUndo(CPlvSheet*) { return new StepUndoManager(); }
    static PLVCTRLUNDOMAKER LoggedMakers()
    {
        PLVCTRLUNDOMAKER maker;
        maker.newNeuronProperty = []() -> IPlvUndoItemNeuronProperty* { return new LoggedNeuronProperty(); };
        maker.newCtrlProperty = []() -> IPlvUndoItemCtrlProperty* { return new LoggedCtrlProperty(); };
        maker.newListProperty = []() -> IPlvUndoItemListProperty* { return new LoggedListProperty(); };
        return maker;
    }

    std::vector<std::string> log;
    ParaShapeEnv env;
    // The makers stand before the engine and the sheet: members are built in this order and
    // destroyed in reverse, so the doubles are installed before the constructor initialises the
    // sheet and stay so until it is gone.
    PlvUndoManagerFactory::Scoped undoFactory{NewStepUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvCtrlUndoMaker::Scoped ctrlUndoMaker{LoggedMakers()};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* head = nullptr;
    CPlvNeuron* a = nullptr;
    CPlvMarker* marker = nullptr;
};
