// A real map with a sign catalogue shown in the view of host window 7, for the services
// that answer the host's questions about a window: the view's controller is a double
// whose range has the caret topic the test sets, and which records what it is asked to
// select, insert and change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/edit/IPlvSomaInfoObserver.h"
#include "engine/shell/host/StringMapHandler.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/SignedMap.h"
#include "tests/engine/shell/support/WindowSheets.h"
#include "tests/engine/support/TextInputMarker.h"

inline constexpr int32_t kWindow = 7;
inline constexpr int32_t kNoWindow = 8;

// A handed-out text, copied and its handle given back.
inline std::wstring Taken(const wchar_t* text, uint32_t handle)
{
    std::wstring copy = text != nullptr ? text : L"<null>";
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_S_OK);
    return copy;
}

// A range whose caret topic and selected item the test sets; it records the topics it
// is asked to select and selects them when told to.
class CaretRange : public TextInputRange {
public:
    bool _SelectNeuron(bool extend, CPlvNeuron* topic) override
    {
        selected.push_back(extend ? nullptr : topic);
        return selects;
    }
    IPlvSoma* _GetSelectedSoma(int32_t) const override { return selectedSoma; }
    std::vector<CPlvNeuron*> selected;
    bool selects = true;
    IPlvSoma* selectedSoma = nullptr;
};

// Records the item insertions asked of it and answers the theme colour id and the
// boundary observer the test gives it.
class WindowMarker : public TestMarker {
public:
    bool _InsertSoma(signed char test, uint32_t ctrlID, IKwzParameterSet* set, signed char keepCaret) override
    {
        CKwzParameterSet in(set, true);
        inserted.push_back({test != 0, ctrlID, in.GetString(0x4001), keepCaret});
        return true;
    }
    uint32_t _GetThemeColorID() override { return themeColorID; }
    IPlvSomaInfoObserver* _GetBoundaryInfoObserver() override { return boundaries; }

    struct Insert {
        bool test;
        uint32_t ctrlID;
        std::wstring description;
        signed char keepCaret;
    };
    std::vector<Insert> inserted;
    uint32_t themeColorID = 0;
    IPlvSomaInfoObserver* boundaries = nullptr;
};

// The map's central topic is the caret topic of the view of window 7; its sheet is the
// engine's only sheet.
class WindowMap : public SignedMap {
public:
    WindowMap()
    {
        marker.sheet = &own.facade;
        marker.root = &nerve;
        marker.range = &range;
        range.neuron = head;
        view.marker = &marker;
        windowSheet.views.views.push_back(&view);
        sheets.sheets.push_back(&windowSheet);
        present.engine.sheetContainer = &sheets;
    }

    CaretRange range;
    WindowMarker marker;
    WindowView view{kWindow};
    ViewSheet windowSheet;
    SheetList sheets;
};
