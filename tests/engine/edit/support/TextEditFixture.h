// A sheet whose central topic has a three-paragraph title "abc|def|ghi", two real
// controllers on its map (the one editing and a second whose caret shows how positions
// of the map follow), the replaying text undo items and the undo manager that merges
// and undoes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/edit/support/TextUndoDoubles.h"
#include "tests/engine/text/support/ListTextFixture.h"

class TextEditTest : public ::testing::Test {
protected:
    TextEditTest()
    {
        EXPECT_TRUE(sheet._Init(nullptr));
        root = sheet._GetRootNerve();
        list = root->_GetHeadNeuron()->_GetMainTextList();
        Write(L"abc|def|ghi");
        // A new sheet records once its builder resumes recording.
        Undo().SuspendRecord(false);
        marker = Make();
        other = Make();
    }
    ~TextEditTest() override
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }

    static IPlvUndoManager* NewUndo(CPlvSheet*) { return new ReplayUndoManager(); }

    CPlvMarker* Make()
    {
        auto* made = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        made->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
        Caret(made, 0, 0);
        return made;
    }
    // Writes the text into the empty title ('|' ends a paragraph).
    void Write(const std::wstring& text) { WriteListText(list, text); }
    CKwzPara* Para(uint32_t n) const { return NthPara(list, n); }
    void Caret(CPlvMarker* on, uint32_t para, uint32_t index)
    {
        CPlvListPos2 pos;
        pos._Set(list, Para(para), index);
        on->_GetRange()->_SetListPos(&pos, 1);
    }
    CPlvListPos At(uint32_t para, uint32_t index) const { return CPlvListPos(list, Para(para), index); }
    // The caret as "paragraph:index".
    static std::string Where(CPlvMarker* on, const CPlvList* in) { return ListPosText(on->_GetPos(), in); }
    std::string Where(CPlvMarker* on) const { return Where(on, list); }
    // The title as ListText reads it.
    std::wstring Text() const { return ListText(list); }
    // Every extended control in the title stands as a whole group of 8 cells, and every
    // paragraph ends with exactly one paragraph end.
    ::testing::AssertionResult CellsAreWhole() const
    {
        CKwzPara* para = list->_GetHeadPara();
        do {
            const uint32_t count = para->_GetCharCount();
            for (uint32_t i = 0; i < count;) {
                const uint32_t ch = para->_GetChar(i);
                if (ch == KWZ_CH_PARAEND && i + 1 != count)
                    return ::testing::AssertionFailure() << "paragraph end inside a paragraph at " << i;
                if (!KwzIsCtrlInMask(ch, KWZ_CTRLMASK_EXTENDED)) {
                    ++i;
                    continue;
                }
                if (i + 8 > count || para->_GetChar(i + 7) != ch)
                    return ::testing::AssertionFailure() << "control " << ch << " at " << i << " is not 8 cells";
                i += 8;
            }
            if (para->_GetChar(count - 1) != KWZ_CH_PARAEND)
                return ::testing::AssertionFailure() << "a paragraph without its end";
            para = para->_GetNext();
        } while (para != list->_GetHeadPara());
        return ::testing::AssertionSuccess();
    }
    ReplayUndoManager& Undo() { return *static_cast<ReplayUndoManager*>(sheet.GetUndoManager()); }

    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textUndo{ReplayingTextUndoMaker()};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvList* list = nullptr;
    CPlvMarker* marker = nullptr;
    CPlvMarker* other = nullptr;
};
