// A sheet whose map the find tests search: a central topic with two children, each
// title written by the test, a controller of the sheet and a view controller whose
// view has window 77, a host that records the on-screen messages it is sent and a
// string table that answers the texts the test gives, and text undo items that replay. The last search of the process
// starts as at process start in every test.
#pragma once

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/find/CPlvFindnReplace.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/view/IPlvMapView.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/edit/support/TextUndoDoubles.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/engine/text/support/ListTextFixture.h"

// A view controller's view: a map view of window 77.
class FindView : public RecordingView, public QuietMapView {
public:
    int32_t _GetViewID() override { return 1; }
    int32_t _GetWndID() override { return 77; }
};

struct ShownMessage {
    int32_t window;
    std::wstring text;
};

class FindTest : public ::testing::Test {
protected:
    FindTest()
    {
        PlvFnrLastSearch() = PLVFNRLASTSEARCH();
        s_shown.clear();
        s_texts.clear();
        EXPECT_TRUE(sheet._Init(nullptr));
        // A new sheet records once its builder resumes recording.
        Undo().SuspendRecord(false);
        root = sheet._GetRootNerve();
        head = root->_GetHeadNeuron();
        first = root->_InsertNewNeuron(head, 2, nullptr);
        second = root->_InsertNewNeuron(head, 2, nullptr);
        root->_UpdateLink();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        viewMarker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, &view, PLV_MARKER_VIEW, nullptr));
    }
    ~FindTest() override
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
        PlvFnrLastSearch() = PLVFNRLASTSEARCH();
    }

    // The topic's title, written unrecorded ('|' ends a paragraph).
    static void Title(CPlvNeuron* topic, const std::wstring& text) { WriteListText(topic->_GetMainTextList(), text); }
    std::wstring Title(CPlvNeuron* topic) const { return ListText(topic->_GetMainTextList()); }
    // The caret at the start of the topic's title.
    void CaretAt(CPlvMarker* on, CPlvNeuron* topic, uint32_t index = 0)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(root, topic, 0);
        caret._SetCaretBeginList();
        on->_GetRange()->_SetTopicPos(&caret, 1);
        CPlvListPos2 pos;
        pos._Set(topic->_GetMainTextList(), topic->_GetMainTextList()->_GetHeadPara(), index);
        on->_GetRange()->_SetListPos(&pos, 1);
    }
    // The text selection as "topic para:begin-para:end" (topics by name: head, first,
    // second), "none" without one.
    std::string Selection(CPlvMarker* on) const
    {
        tagPLVTEXTPOS begin;
        tagPLVTEXTPOS end;
        if (!on->_GetRange()->_GetTextSelBounds(&begin, &end))
            return "none";
        return ListName(begin.m_listID) + " " + std::to_string(begin.m_paraNum) + ":" + std::to_string(begin.m_index) +
               "-" + std::to_string(end.m_paraNum) + ":" + std::to_string(end.m_index);
    }
    // The caret as "topic para:index".
    std::string Caret(CPlvMarker* on) const
    {
        tagPLVTEXTPOS caret;
        on->_GetRange()->_GetCaretTextPos(&caret);
        return ListName(caret.m_listID) + " " + std::to_string(caret.m_paraNum) + ":" + std::to_string(caret.m_index);
    }
    std::string ListName(int32_t id) const
    {
        const std::pair<CPlvNeuron*, const char*> topics[] = {{head, "head"}, {first, "first"}, {second, "second"}};
        for (const auto& [topic, name] : topics) {
            if (static_cast<int32_t>(topic->_GetMainTextList()->_GetListID()) == id)
                return name;
        }
        return "list " + std::to_string(id);
    }
    std::vector<std::wstring> Shown() const
    {
        std::vector<std::wstring> texts;
        for (const ShownMessage& message : s_shown)
            texts.push_back(message.text);
        return texts;
    }
    // An options set with the find text and the option items given.
    static CKwzParameterSet Options(const wchar_t* find, std::map<uint32_t, uint32_t> items = {})
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_FIND_REPLACE), false);
        if (find != nullptr)
            set.SetString(PLVFNR_ITEM_FINDTEXT, find);
        for (const auto& [id, value] : items)
            set.SetUInt(id, KWZ_PARAM_UINT32, value);
        return set;
    }

    static int64_t Host(uint32_t code, void* pointer, uint64_t word)
    {
        if (code == PLV_FRAMEAPI_SHOW_MESSAGE) {
            const auto* message = static_cast<const PLVONSCREENTEXT*>(pointer);
            s_shown.push_back({static_cast<int32_t>(word), std::wstring(message->text, message->length)});
        }
        return 0;
    }
    static bool Strings(const char* table, const char* key, wchar_t* buffer, int capacity)
    {
        const auto found = s_texts.find(key);
        if (std::string(table) != "engine" || found == s_texts.end())
            return false;
        std::wcsncpy(buffer, found->second.c_str(), static_cast<size_t>(capacity));
        return true;
    }

    static IPlvUndoManager* NewUndo(CPlvSheet*) { return new ReplayUndoManager(); }
    ReplayUndoManager& Undo() { return *static_cast<ReplayUndoManager*>(sheet.GetUndoManager()); }

    static inline std::vector<ShownMessage> s_shown;
    static inline std::map<std::string, std::wstring> s_texts;

    PlvFrameApiProc::Scoped host{Host};
    PlvLoadStringProc::Scoped strings{Strings};
    PlvUndoManagerFactory::Scoped undoFactory{NewUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvTextUndoMaker::Scoped textUndo{ReplayingTextUndoMaker()};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    FindView view;
    CPlvRootNerve* root = nullptr;
    CPlvNeuron* head = nullptr;
    CPlvNeuron* first = nullptr;
    CPlvNeuron* second = nullptr;
    CPlvMarker* marker = nullptr;
    CPlvMarker* viewMarker = nullptr;
};
