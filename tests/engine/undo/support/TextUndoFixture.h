// A sheet of a book of its own whose central topic has the three-paragraph title
// "abc|def|ghi", a real controller editing it without a view, the sheet's real undo manager and the real text
// undo items: each edit is one step, undone and redone as the undo command does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "engine/undo/PlvTextUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/text/PlvTextUndoInstall.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/text/support/ListTextFixture.h"

// A string table for display names in which every key reads as itself.
inline bool KeyAsText(const char*, const char* key, wchar_t* buffer, int capacity)
{
    int k = 0;
    for (; k < capacity - 1 && key[k] != '\0'; ++k)
        buffer[k] = static_cast<wchar_t>(key[k]);
    buffer[k] = L'\0';
    return true;
}

class TextUndoTest : public ::testing::Test {
protected:
    TextUndoTest()
    {
        PlvTextUndoInstall();
        EXPECT_TRUE(sheet._Init(&book));
        root = sheet._GetRootNerve();
        list = root->_GetHeadNeuron()->_GetMainTextList();
        Write(L"abc|def|ghi");
        // A new sheet records once its builder resumes recording.
        Undo().SuspendRecord(false);
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        marker->_GetRange()->_SetEditMode(PLV_EDITMODE_TEXT);
        Caret(0, 0);
    }
    ~TextUndoTest() override
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }

    static IPlvUndoManager* NewUndo(CPlvSheet* of) { return new CPlvUndoManager(of); }

    // Writes the text into the empty title ('|' ends a paragraph), unrecorded.
    void Write(const std::wstring& text) { WriteListText(list, text); }
    CPlvPara* Para(uint32_t n) const { return NthPara(list, n); }
    CPlvListPos At(uint32_t para, uint32_t index) const { return CPlvListPos(list, Para(para), index); }
    void Caret(uint32_t para, uint32_t index)
    {
        CPlvListPos2 pos;
        pos._Set(list, Para(para), index);
        marker->_GetRange()->_SetListPos(&pos, 1);
    }
    // The caret as "paragraph:index".
    std::string Where() const { return ListPosText(marker->_GetPos(), list); }
    // The title as ListText reads it.
    std::wstring Text() const { return ListText(list); }
    // One edit as one undo step, as the engine brackets a command.
    bool Step(const std::function<bool()>& edit)
    {
        Undo().BeginRecord();
        const bool done = edit();
        Undo().EndRecord();
        return done;
    }
    bool UndoStep() { return Undo().UndoSteps(marker, 1); }
    bool RedoStep() { return Undo().RedoSteps(marker, 1); }
    // The type codes of the items that can be undone, oldest first, four characters each.
    std::string Codes()
    {
        std::string codes;
        for (int32_t at = 0; at < Manager()._GetPosition(); ++at) {
            const uint32_t code = Item(at)->GetTypeCode();
            if (!codes.empty())
                codes += ' ';
            for (int shift = 24; shift >= 0; shift -= 8)
                codes += static_cast<char>((code >> shift) & 0xFF);
        }
        return codes;
    }
    IPlvUndoItem* Item(int32_t at) { return Manager().ElementAt(at).GetUndoItem(); }
    // The newest item as its kind.
    template <class Kind>
    Kind* Newest()
    {
        return dynamic_cast<Kind*>(Item(Manager()._GetPosition() - 1));
    }
    IPlvUndoManager& Undo() { return *sheet.GetUndoManager(); }
    CPlvUndoManager& Manager() { return static_cast<CPlvUndoManager&>(Undo()); }

    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textMaker{PLVTEXTUNDOMAKER{}};
    PlvCtrlUndoMaker::Scoped ctrlMaker{PLVCTRLUNDOMAKER{}};
    TestEngine engine;
    // The book only answers the sheet's questions (its read-only hold); it does not own
    // the sheet.
    BaseComObject<CPlvBook> book;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvList* list = nullptr;
    CPlvMarker* marker = nullptr;
};
