// A parameter set from the user interface applied to a command: the first byte chooses a
// registered row that takes a set, the rest is the set's XML text (one character per
// byte). The set is applied, as a panel applies it, on a small map (a central topic with
// three children, a note, a boundary, a relationship and a picture). Whatever the set
// holds: nothing crashes, and after a recorded undo step one undo gives the saved form
// back byte for byte; without one, the saved form is as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
#include "params/sets/CKwzParameterSet.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

// The registered rows that take a set, in table order.
std::vector<uint32_t> RowsWithSets()
{
    std::vector<uint32_t> ids;
    CPlvAxonBase* module = PlvGetAxonBase();
    AXONPOS position = module->GetFirstAxonPosition();
    while (AxonInfo* row = module->GetNextAxon(position))
        if (row->pAxon != nullptr && (row->uFlags & AXON_FLAG_PARAMSET) != 0)
            ids.push_back(row->uID);
    return ids;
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
    if (size < 1)
        return 0;
    CommandWorld world;
    FuzzCheck(world.range != nullptr);
    const std::vector<uint32_t> rows = RowsWithSets();
    FuzzCheck(!rows.empty());
    const uint32_t id = rows[data[0] % rows.size()];
    const std::wstring text(data + 1, data + size);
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
