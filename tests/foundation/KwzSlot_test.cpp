/*
 * Installs functions and a table into KwzSlot types and reads them back through static calls. A
 * slot's value outlives a test, so the tests leave the slots empty at their end, by installing
 * nullptr or by letting a Scoped object restore the earlier value.
 */
#include "foundation/KwzSlot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Proc = int (*)();

int One()
{
    return 1;
}
int Two()
{
    return 2;
}

// Two slots of one type, and one holding a table.
struct FirstSlot : KwzSlot<Proc, FirstSlot> {};
// The second template argument is the slot's own type, which keeps its value apart from
// FirstSlot's though both hold a Proc.
struct SecondSlot : KwzSlot<Proc, SecondSlot> {};
struct Table {
    Proc proc = nullptr;
    std::string name;
};
struct TableSlot : KwzSlot<Table, TableSlot> {};

TEST(KwzSlot, InstallAnswersThePreviousValueAndSlotsOfOneTypeStayApart)
{
    ASSERT_EQ(FirstSlot::Get(), nullptr);
    EXPECT_EQ(FirstSlot::Install(One), nullptr);
    EXPECT_EQ(FirstSlot::Get(), One);
    EXPECT_EQ(SecondSlot::Get(), nullptr);
    EXPECT_EQ(FirstSlot::Install(nullptr), One);
    EXPECT_EQ(FirstSlot::Get(), nullptr);
}

TEST(KwzSlot, ScopedInstallsPutBackWhatTheyReplacedInnermostFirst)
{
    {
        // Remembers the empty slot, which is what returns at the end of this block, whatever was
        // installed meanwhile.
        FirstSlot::Scoped outer(One);
        {
            FirstSlot::Scoped inner(Two);
            EXPECT_EQ(FirstSlot::Get()(), 2);
        }
        EXPECT_EQ(FirstSlot::Get()(), 1);
        // A value installed directly inside the scope goes when the scope ends.
        FirstSlot::Install(Two);
    }
    EXPECT_EQ(FirstSlot::Get(), nullptr);

    {
        TableSlot::Scoped table(Table{One, "host"});
        EXPECT_EQ(TableSlot::Get().name, "host");
        EXPECT_EQ(TableSlot::Get().proc, One);
    }
    EXPECT_EQ(TableSlot::Get().proc, nullptr);
    EXPECT_TRUE(TableSlot::Get().name.empty());
}

}  // namespace
