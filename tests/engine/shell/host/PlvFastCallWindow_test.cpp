// The fast calls that hand a window's questions to the selection and setting services:
// their records, their answers and the conversions they add, on a real map shown in
// window 7.
#include "engine/shell/host/PlvFastCall.h"

#include <gtest/gtest.h>

#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/services/PlvSelectionServices.h"
#include "engine/styles/colors/IPlvThemeColorManager.h"
#include "tests/engine/shell/support/WindowMap.h"

namespace {

// Schemes that know one theme colour id, at index 4.
class KnownSchemes : public PlvUncounted<IPlvThemeColorManager> {
public:
    bool Load() override { return true; }
    int32_t GetCount() override { return 5; }
    int32_t GetCustomCount() override { return 0; }
    IPlvThemeColorItem* GetItem(int32_t) override { return nullptr; }
    IPlvThemeColorItem* FindItemByThemeColorID(uint32_t) override { return nullptr; }
    bool GetItemProperties(int32_t, IKwzParameterSet*) override { return false; }
    bool SetItemProperties(int32_t, IKwzParameterSet*) override { return false; }
    int32_t AddItem(bool, IKwzParameterSet*) override { return -1; }
    bool DeleteItem(bool, int32_t) override { return false; }
    int32_t FindItemByName(const wchar_t*) override { return -1; }
    void AddRecentColor(uint32_t) override {}
    int32_t GetRecentColorCount() override { return 0; }
    uint32_t GetRecentColor(int32_t) override { return 0; }
    // The one answer these tests use: 0x51 is found at index 4, and -1 means not held. The other
    // methods are inert.
    int32_t IndexOfThemeColorID(uint32_t id) override { return id == 0x51 ? 4 : -1; }
};

class WindowFastCalls : public ::testing::Test, public WindowMap {
protected:
    template <class Record>
    PRESULT Call(uint64_t id, Record* record, uint64_t window = kWindow, uintptr_t p = 0)
    {
        // The record goes last and p before it, the reverse of this helper's own order. p is an
        // integer here because some calls carry a plain number in that pointer, such as the kind
        // of a length.
        return PlvSendEnginePortal(id, window, reinterpret_cast<void*>(p), record);
    }
};

TEST_F(WindowFastCalls, MapSizeInPixelsOfTheHostsScale)
{
    // Replaces the layout while this object lives and sets the map's size directly, so the result
    // depends on the conversion alone: 7200 units become 132 pixels and 3600 become 66.
    PlvMappingToProc::Scoped layout{[](CPlvRootNerve* root, CPlvNeuron*, void*, bool) {
        root->_SetNerveRealWidth(7200);
        root->_SetNerveRealHeight(3600);
        return true;
    }};
    PLVMAPSIZE size{1, 1};
    ASSERT_EQ(Call(PLVFAST_MAP_SIZE, &size), KWZ_S_OK);
    EXPECT_EQ(size.width, 132u);
    EXPECT_EQ(size.height, 66u);
    // A failing body leaves the record as it was.
    PLVMAPSIZE untouched{1, 1};
    // The body fails for want of a view, so nothing may be written and the 1 stays.
    EXPECT_EQ(Call(PLVFAST_MAP_SIZE, &untouched, kNoWindow), KWZ_E_ABORT);
    EXPECT_EQ(untouched.width, 1u);
}

TEST_F(WindowFastCalls, LengthsByKind)
{
    // With inches as the unit, 7200 engine units make 1.0 in the user's measure, and the same
    // factor leads back.
    present.site.options[PLVSITE_OPTION_MEASUREMENT_UNIT] = 2;  // inches
    struct Case {
        uint64_t kind;
        float value;
        float expected;
    };
    // Kinds 4 and 0 name no conversion: the call still succeeds and hands the value back
    // unchanged.
    const Case cases[] = {
        {PLVLENGTH_TO_USER, 7200.0F, 1.0F},
        {PLVLENGTH_FROM_USER, 1.0F, 7200.0F},
        {PLVLENGTH_TO_PIXELS, 7200.0F, 132.0F},
        {4, 7200.0F, 7200.0F},
        {0, 12.5F, 12.5F},
    };
    for (const Case& c : cases) {
        // A copy, because the call overwrites the value in place. Window 0 will do, as lengths
        // need no view.
        float value = c.value;
        ASSERT_EQ(Call(PLVFAST_LENGTH, &value, 0, c.kind), KWZ_S_OK) << c.kind;
        EXPECT_FLOAT_EQ(value, c.expected) << c.kind;
    }
}

TEST_F(WindowFastCalls, RecordsOfTheSelectionQueries)
{
    // Without boundaries both values are cleared; the answer is 0 even without a view.
    PLVBOUNDARYINFO boundary{5, 5};
    EXPECT_EQ(Call(PLVFAST_BOUNDARY_INFO, &boundary), KWZ_S_OK);
    EXPECT_EQ(boundary.first, 0);
    EXPECT_EQ(boundary.second, 0);
    EXPECT_EQ(Call(PLVFAST_BOUNDARY_INFO, &boundary, kNoWindow), KWZ_S_OK);

    uint32_t direct = 3;
    // The service is asked directly and the fast call must agree with it. Both outputs start at 3,
    // so the comparison also holds if the service writes nothing.
    const PRESULT answer = PlvGetCaretKind(kWindow, &direct);
    uint32_t kind = 3;
    EXPECT_EQ(Call(PLVFAST_CARET_KIND, &kind), answer);
    EXPECT_EQ(kind, direct);

    PLVPACKEDCOLOR color{0x00112233, 0};
    uint32_t expected = 0;
    ASSERT_EQ(PlvGetColorOfPackedColor(kWindow, color.packed, &expected), KWZ_S_OK);
    // The record carries the packed colour in and the resolved colour out; the expected value
    // again comes from the service.
    ASSERT_EQ(Call(PLVFAST_PACKED_COLOR, &color), KWZ_S_OK);
    EXPECT_EQ(color.color, expected);
    EXPECT_EQ(Call(PLVFAST_PACKED_COLOR, &color, kNoWindow), KWZ_E_ABORT);

    // The sheet's theme colour scheme among the engine's, -1 for one it does not hold.
    int32_t index = 9;
    EXPECT_EQ(Call(PLVFAST_THEME_COLOR_INDEX, &index), KWZ_E_ABORT) << "no schemes";
    KnownSchemes schemes;
    present.engine.themeColorManager = &schemes;
    marker.themeColorID = 0x51;
    ASSERT_EQ(Call(PLVFAST_THEME_COLOR_INDEX, &index), KWZ_S_OK);
    EXPECT_EQ(index, 4);
    // An id the schemes do not hold is an answer, not a failure: the code is KWZ_S_OK and the
    // index -1.
    marker.themeColorID = 0x52;
    ASSERT_EQ(Call(PLVFAST_THEME_COLOR_INDEX, &index), KWZ_S_OK);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Call(PLVFAST_THEME_COLOR_INDEX, &index, kNoWindow), KWZ_E_ABORT);
    // schemes is a local object, so the engine must let go of it before the test returns.
    present.engine.themeColorManager = nullptr;
}

TEST_F(WindowFastCalls, ActionsAnswerWhatTheirBodiesAnswer)
{
    struct Case {
        const char* name;
        uint64_t id;
        uint64_t window;
        uintptr_t p;
        const void* q;
        PRESULT expected;
    };
    // Exists so that the second row has a record to pass; the missing view is then the sole reason
    // for its refusal.
    uint32_t pending = 0;
    const Case cases[] = {
        {"text editing in a window without view", PLVFAST_START_TEXT_EDIT, kNoWindow, 0, nullptr, KWZ_E_ABORT},
        {"an edit request in a window without view", PLVFAST_TEXT_EDIT_PENDING, kNoWindow, 0, &pending, KWZ_E_ABORT},
        {"an edit request without a record", PLVFAST_TEXT_EDIT_PENDING, kWindow, 0, nullptr, KWZ_E_POINTER},
        {"giving up an edit in a window without view", PLVFAST_END_TEXT_EDIT, kNoWindow, 0, nullptr, KWZ_E_ABORT},
        {"undo suspension needs a window", PLVFAST_SUSPEND_UNDO, 0, 1, nullptr, KWZ_E_POINTER},
        {"go to topic without a link", PLVFAST_GO_TO_TOPIC, 0, 0, nullptr, KWZ_E_POINTER},
        {"a link without its bar", PLVFAST_GO_TO_TOPIC, 0, 0, L"{00000000-0000-0000-0000-000000000000}", KWZ_E_ABORT},
        {"a malformed GUID", PLVFAST_GO_TO_TOPIC, 0, 0, L"{0000-0000}|{0000}", KWZ_E_ABORT},
        {"the caret kind without a record", PLVFAST_CARET_KIND, kWindow, 0, nullptr, KWZ_E_POINTER},
        {"lengths without a record", PLVFAST_LENGTH, 0, 3, nullptr, KWZ_E_POINTER},
    };
    // The window, p and q of each row are chosen so that one precondition fails. KWZ_E_POINTER
    // stands for a missing argument, KWZ_E_ABORT for a view or link that cannot be resolved.
    for (const Case& c : cases)
        EXPECT_EQ(PlvSendEnginePortal(c.id, c.window, reinterpret_cast<void*>(c.p), const_cast<void*>(c.q)), c.expected)
            << c.name;
    // The result for a real view is the service's to decide, so the two answers are compared
    // instead of fixing a code.
    EXPECT_EQ(PlvSendEnginePortal(PLVFAST_START_TEXT_EDIT, kWindow, nullptr, nullptr), PlvStartTopicTextEdit(kWindow));
}

}  // namespace
