// Pictures put into the caret topic: at their natural size, or within the largest size
// a capped picture takes, their proportions kept, and never below the smallest size a
// picture item takes.
#include "filters/library/CImportPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzRect.h"
#include "tests/filters/support/ImportWorld.h"

namespace {

class ImportPictureTest : public ::testing::Test {
protected:
    ImportPictureTest() : book(world.NewBook(1))
    {
        uint32_t cursor = book->_EnumSheet();
        sheet = book->_NextSheet(cursor);
        marker = sheet->CreateMarker();
        marker->_GetRange()->_SelectNeuron(false, sheet->_GetRootNerve()->_GetHeadNeuron());
    }
    ~ImportPictureTest() override
    {
        marker->Release();
        book->Release();
    }
    // A picture file whose size the book's data knows (the test has no picture decoder).
    std::wstring Picture(const std::string& name, int32_t cx, int32_t cy)
    {
        const std::wstring path = world.Write(name, name);
        const uint32_t id = world.world.manager.AddFile(path.c_str(), 0, true);
        EXPECT_TRUE(world.world.manager.SetDimension(id, CKwzSize(cx, cy)));
        held.push_back(id);
        return path;
    }
    CPlvSomaPicture* PictureOfCentre()
    {
        CPlvNeuron* centre = sheet->_GetRootNerve()->_GetHeadNeuron();
        return dynamic_cast<CPlvSomaPicture*>(centre->_GetSoma(PLVCTRLID_PICTURE));
    }
    void TearDown() override
    {
        for (uint32_t id : held)
            world.world.manager.ReleaseData(id);
    }

    ImportWorld world;
    CPlvBook* book;
    CPlvSheet* sheet = nullptr;
    IPlvMarker* marker = nullptr;
    std::vector<uint32_t> held;
};

TEST_F(ImportPictureTest, TakesTheNaturalSizeOrTheCappedOne)
{
    struct Case {
        const char* name;
        int32_t cx, cy;
        bool cap;
        int32_t wantX, wantY;
    };
    const Case cases[] = {
        {"Natural", 30000, 20000, false, 30000, 20000},
        {"SmallStaysSmall", 6000, 4000, true, 6000, 4000},
        {"WideCappedByWidth", 25090, 10000, true, 12545, 5000},
        {"TallCappedByHeight", 5000, 21818, true, 2500, 10909},
        // Below the item's smallest side a picture would keep the default 5000 square.
        {"OnePixelTakesTheSmallestSquare", 75, 75, true, 100, 100},
        {"VeryWideRaisedOnlyAsFarAsItsCap", 100000, 150, true, 12545, 100},
        {"NarrowUncappedKeepsItsProportions", 50, 1000, false, 100, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = Picture(std::string(c.name) + ".png", c.cx, c.cy);
        ASSERT_TRUE(CImportPicture::Insert(marker, path.c_str(), c.cap));
        CPlvSomaPicture* picture = PictureOfCentre();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->_GetPictureCX(), c.wantX);
        EXPECT_EQ(picture->_GetPictureCY(), c.wantY);
        ASSERT_TRUE(marker->_DeleteCtrl(0, picture));
    }
}

// A picture of bytes no compression shrinks is stored once when its book is saved: the
// saved package grows by about the picture's size, not twice it.
TEST_F(ImportPictureTest, ASavedBookHoldsAnImportedPictureOnce)
{
    constexpr size_t kBytes = 256 * 1024;
    std::mt19937 noise(7);
    std::string bytes(kBytes, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(noise());
    const std::wstring path = world.Write("noise.png", bytes);
    const uint32_t id = world.world.manager.AddFile(path.c_str(), 0, true);
    ASSERT_TRUE(world.world.manager.SetDimension(id, CKwzSize(7200, 7200)));
    held.push_back(id);

    ASSERT_TRUE(world.world.Save(book, world.Path("plain.qdm")));
    ASSERT_TRUE(CImportPicture::Insert(marker, path.c_str(), false));
    ASSERT_NE(PictureOfCentre(), nullptr);
    EXPECT_NE(PictureOfCentre()->_GetImageBinDataID(), 0u);
    ASSERT_TRUE(world.world.Save(book, world.Path("picture.qdm")));
    const auto grown =
        std::filesystem::file_size(world.File("picture.qdm")) - std::filesystem::file_size(world.File("plain.qdm"));
    EXPECT_GE(grown, kBytes);
    EXPECT_LT(grown, kBytes + kBytes / 4);
}

TEST_F(ImportPictureTest, AFileWithoutPictureOrATopicWithOneGivesNone)
{
    EXPECT_FALSE(CImportPicture::Insert(marker, world.Path("missing.png").c_str(), false));
    EXPECT_EQ(PictureOfCentre(), nullptr);
    const std::wstring path = Picture("one.png", 7200, 7200);
    ASSERT_TRUE(CImportPicture::Insert(marker, path.c_str(), false));
    // A topic takes one picture.
    EXPECT_FALSE(CImportPicture::Insert(marker, path.c_str(), false));
    EXPECT_FALSE(CImportPicture::Insert(nullptr, path.c_str(), false));
}

}  // namespace
