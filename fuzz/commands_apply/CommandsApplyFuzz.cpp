// A parameter set from the user interface applied to a command: the input's first line
// names a command id in decimal, the rest is the set's XML text (one character per
// byte). The id chooses the registered row that takes a set with the smallest id not
// below it (the smallest of all above the last), so a seed keeps reaching its command as
// rows are added. The set is applied, as a panel applies it, on a small map (a central topic with
// three children, a note, a boundary, a relationship and a picture). Whatever the set
// holds: nothing crashes, and after a recorded undo step one undo gives the saved form
// back byte for byte; without one, the saved form is as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "commands/core/PlvPointerMode.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "fuzz/support/FuzzCheck.h"
#include "params/axon/CPlvAxonBase.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

// Rows without the set flag that the panels and pop-overs still apply a set to: icon
// markers, sign groups and signs, task information, text markers and resources.
constexpr uint32_t kAppliedWithSets[] = {
    PLVAXON_INSERT_ICON_MARKER, PLVAXON_ADD_ICON_MARKER,   PLVAXON_REPLACE_ICON_MARKER, PLVAXON_SIGN_GROUP_INSERT,
    PLVAXON_SIGN_GROUP_RENAME,  PLVAXON_SIGN_GROUP_DELETE, PLVAXON_SIGN_ITEM_INSERT,    PLVAXON_SIGN_ITEM_RENAME,
    PLVAXON_SIGN_ITEM_DELETE,   PLVAXON_TASK_INFO,         PLVAXON_TASK_INFO_CLEAR,     PLVAXON_INSERT_TEXT_MARKER,
    PLVAXON_DELETE_TEXT_MARKER, PLVAXON_INSERT_RESOURCE,   PLVAXON_DELETE_RESOURCE,
};

// The ids of the registered rows that take a set, in ascending order.
std::set<uint32_t> RowsWithSets()
{
    std::set<uint32_t> ids;
    CPlvAxonBase* module = PlvGetAxonBase();
    AXONPOS position = module->GetFirstAxonPosition();
    while (AxonInfo* row = module->GetNextAxon(position))
        if (row->pAxon != nullptr && ((row->uFlags & AXON_FLAG_PARAMSET) != 0 ||
                                      std::ranges::find(kAppliedWithSets, row->uID) != std::end(kAppliedWithSets)))
            ids.insert(row->uID);
    return ids;
}

// The id the first line names, read up to its newline; the rest of the input follows
// at `rest`. Nothing for a line that is not a number of at most nine digits.
std::optional<uint32_t> NamedID(const uint8_t* data, size_t size, size_t& rest)
{
    constexpr size_t kMaxDigits = 9;
    uint32_t id = 0;
    size_t i = 0;
    for (; i < size && i <= kMaxDigits && data[i] >= '0' && data[i] <= '9'; ++i)
        id = id * 10 + static_cast<uint32_t>(data[i] - '0');
    if (i == 0 || i > kMaxDigits || i >= size || data[i] != '\n')
        return std::nullopt;
    rest = i + 1;
    return id;
}

void BuildSmallMap(CommandWorld& world)
{
    CPlvNeuron* a = world.Topic(L"A");
    world.AddNote(a, L"note|text");
    world.AddBoundary(world.Topic(L"B"));
    world.AddRelationship(a, world.Topic(L"C"));
    world.AddItem(world.Topic(L"C"), PLVCTRLID_PICTURE);
    world.Caret(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t rest = 0;
    const std::optional<uint32_t> named = NamedID(data, size, rest);
    if (!named)
        return 0;
    CommandWorld world;
    FuzzCheck(world.range != nullptr);
    const std::set<uint32_t> rows = RowsWithSets();
    FuzzCheck(!rows.empty());
    const auto chosen = rows.lower_bound(*named);
    const uint32_t id = chosen != rows.end() ? *chosen : *rows.begin();
    const std::wstring text(data + rest, data + size);
    CKwzParameterSet set;
    if (!PlvParameterSetFromXMLString(text.c_str(), set, world.engine->_GetBinDataManager()))
        return 0;
    BuildSmallMap(world);
    const PlvSavedForm before = world.Saved();
    const int32_t steps = world.UndoCount();
    world.Apply(id, set);
    // The format painter's copy keeps its format and starts the pointer mode: effects
    // outside the history, ended here before the map is compared.
    PlvEndPointerMode(world.marker);
    if (world.UndoCount() > steps) {
        FuzzCheck(world.UndoCount() == steps + 1);
        FuzzCheck(world.UndoOne());
    }
    FuzzCheck(world.Saved() == before);
    return 0;
}
