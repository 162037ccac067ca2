// The command table against the engine's own table of commands: every key in the
// engine's range of ids names a command the engine registers, but for the ids the window
// serves itself and the commands later work brings.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <set>

#include "commands/core/PlvAxonTable.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVAxonTableRows.h"
#include "params/axon/CPlvAxonBase.h"

namespace {

// Commands of the engine's table whose rows are not registered yet: the pastes of a
// kind, the sort, the font size steps, the growth directions, the background picture,
// the moves and the topic alignments.
const std::set<int64_t> kNotYetRegistered = {
    32823, 32824, 32825, 32826, 32827, 32865, 32839, 53506, 53507, 34048, 34049, 34050, 34051, 34052,
    34053, 34054, 34055, 34056, 34057, 34058, 32773, 33776, 33777, 33778, 33779, 33780, 33781, 33782,
    33783, 33618, 33619, 33099, 33100, 33101, 33102, 33103, 33104, 33105, 33106, 33107, 33108,
};

TEST(RVAxonTableEngineTest, EveryKeyInTheEnginesRangeNamesAnEngineCommand)
{
    PlvInstallAxonTable();
    RVAxonTable table([] { return uint64_t{0}; });
    QStringList unknown;
    for (const auto& [key, row] : table.axonTable()) {
        const int64_t id = row->axonID();
        if (id < 0x8000 || id > 0xFFFF || std::ranges::count(RVAxonTableRows::kWindowServedIDs, id) != 0 ||
            kNotYetRegistered.contains(id))
            continue;
        if (PlvGetAxonBase()->FindAxon(static_cast<uint32_t>(id)) == nullptr)
            unknown.append(QStringLiteral("%1 %2").arg(key).arg(id));
    }
    EXPECT_TRUE(unknown.isEmpty()) << "not in the engine's table: " << unknown.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
