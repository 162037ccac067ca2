// The install step of the look and sign kinds: the registry's order and the makers that
// the controller, its handlers and the sign handler record through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/undo/PLVUNDOITEMINFO.h"
#include "tests/engine/undo/look/support/LookUndoKit.h"

namespace {

std::string Code(uint32_t type)
{
    return {static_cast<char>(type >> 24), static_cast<char>(type >> 16), static_cast<char>(type >> 8),
            static_cast<char>(type)};
}

// What a maker makes, by its type code; the made item is released at once.
template <class Item>
std::string Made(Item* (*make)())
{
    if (make == nullptr)
        return "none";
    Item* item = make();
    if (item == nullptr)
        return "null";
    item->AddRef();
    const std::string code = Code(item->GetTypeCode());
    item->Release();
    return code;
}

}  // namespace

TEST(LookUndoInstall, RegistersTheKindsInTheirOrderWithTheirMakers)
{
    ScopedLookUndo kinds;
    // The list runs from the last kind registered to the first.
    std::vector<const PLVUNDOITEMINFO*> infos;
    for (const PLVUNDOITEMINFO* info = PlvFindUndoItemInfo(PlvUndoTypeCode("mbps"));
         info != nullptr && infos.size() < 11; info = info->_GetNext())
        infos.push_back(info);
    std::vector<std::string> order;
    for (const PLVUNDOITEMINFO* info : infos) {
        order.push_back(Code(info->_GetType()));
        // Each record's factory makes its own kind, holding one reference.
        IPlvUndoItem* item = info->factory();
        ASSERT_NE(item, nullptr) << order.back();
        EXPECT_EQ(Code(item->GetTypeCode()), order.back());
        item->Release();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"mbps", "bups", "pips", "rsps", "prsh", "ctps", "sipr", "sgpr", "siid",
                                               "sgid", "tclr"}));

    const PLVLOOKUNDOMAKER& look = PlvLookUndoMaker::Get();
    const PLVSIGNUNDOMAKER& signs = PlvSignUndoMaker::Get();
    EXPECT_EQ((std::vector<std::string>{Made(look.newChangeThemeColor), Made(look.newPresentShape),
                                        Made(look.newRelationshipShape), Made(look.newPictureShape),
                                        Made(look.newBoundaryShape), Made(look.newMapBackground),
                                        Made(PlvSomaUndoMaker::Get().newCtrlPresentShape),
                                        Made(signs.newInsertDeleteSignGroup), Made(signs.newInsertDeleteCopySignItem),
                                        Made(signs.newSignGroupProperty), Made(signs.newSignItemProperty)}),
              (std::vector<std::string>{"tclr", "prsh", "rsps", "pips", "bups", "mbps", "ctps", "sgid", "siid", "sgpr",
                                        "sipr"}));
}
