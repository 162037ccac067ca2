// The index of a view's whole sketch: which rectangles a window shows, which topics a move
// of the window sketches again and in which order, and its grid answering as a try of
// every entry would.
#include "engine/view/core/CPlvSketchIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Stand-ins for topics and maps: the index only keeps and compares their addresses.
class SketchIndexTest : public testing::Test {
protected:
    CPlvNeuron* Topic(size_t i) { return reinterpret_cast<CPlvNeuron*>(&m_topics.at(i)); }
    const CPlvRootNerve* Map(size_t i) const { return reinterpret_cast<const CPlvRootNerve*>(&m_maps.at(i)); }

    // The topic asks about each rectangle, as its drawing would.
    void Draw(size_t i, const std::vector<tagRECT>& asked)
    {
        for (const tagRECT& rect : asked)
            index.Asked(rect);
        index.EndTopic(Topic(i));
    }

    CPlvSketchIndex index;

private:
    std::array<int, 400> m_topics{};
    std::array<int, 2> m_maps{};
};

constexpr tagRECT kWindow{0, 0, 1000, 800};

TEST_F(SketchIndexTest, TheRectanglesEdgesCountButNotTheWindowsRightAndBottom)
{
    struct Case {
        const char* name;
        tagRECT rect;
        bool meets;
    };
    const Case cases[] = {
        {"inside", {10, 10, 20, 20}, true},
        {"covering the window", {-50, -50, 2000, 2000}, true},
        {"right edge on the window's left", {-20, 10, 0, 20}, true},
        {"bottom edge on the window's top", {10, -20, 20, 0}, true},
        {"left edge on the window's right", {1000, 10, 1020, 20}, false},
        {"top edge on the window's bottom", {10, 800, 20, 820}, false},
        {"left of it", {-30, 10, -1, 20}, false},
        {"above it", {10, -30, 20, -1}, false},
        {"a point inside", {5, 5, 5, 5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPlvSketchIndex::Meets(c.rect, kWindow), c.meets) << c.name;
}

TEST_F(SketchIndexTest, AMoveTakesTheTopicsOfBothWindowsOnceInTheSketchsOrder)
{
    index.Begin();
    Draw(0, {{100, 100, 200, 150}});                           // in the first window
    Draw(1, {{100, 5000, 200, 5050}});                         // far below both
    Draw(2, {{100, 1000, 200, 1050}, {150, 700, 150, 1000}});  // its line reaches the first
    Draw(3, {{100, 1300, 200, 1350}});                         // in the second window only
    Draw(4, {});                                               // asked nothing
    Draw(5, {{-90000, -90000, 90000, 90000}});                 // over the whole map
    index.Seal(Map(0), 1, 0, kWindow);

    const tagRECT second{0, 600, 1000, 1400};
    EXPECT_EQ(index.MoveWindow(second), (std::vector<CPlvNeuron*>{Topic(0), Topic(2), Topic(3), Topic(5)}));
    // The last window is now the second one: the first topic left it for good.
    const tagRECT third{0, 1200, 1000, 2000};
    EXPECT_EQ(index.MoveWindow(third), (std::vector<CPlvNeuron*>{Topic(2), Topic(3), Topic(5)}));
}

TEST_F(SketchIndexTest, StandsOnlyForTheSketchItSealed)
{
    index.Asked({0, 0, 10, 10});
    index.EndTopic(Topic(0));
    EXPECT_FALSE(index.StandsFor(Map(0), 0));
    EXPECT_TRUE(index.MoveWindow(kWindow).empty()) << "nothing sealed";

    index.Begin();
    Draw(0, {{0, 0, 10, 10}});
    EXPECT_FALSE(index.StandsFor(Map(0), 0)) << "still open";
    index.Seal(Map(0), 7, 2, kWindow);
    EXPECT_TRUE(index.StandsFor(Map(0), 7));
    EXPECT_FALSE(index.StandsFor(Map(0), 8));
    EXPECT_FALSE(index.StandsFor(Map(1), 7)) << "another map";
    EXPECT_EQ(index.View(), 2);
    index.Asked({5000, 5000, 5010, 5010});
    index.EndTopic(Topic(1));
    EXPECT_EQ(index.MoveWindow({4000, 4000, 6000, 6000}), (std::vector<CPlvNeuron*>{Topic(0)}))
        << "questions after the seal make no entry; the topic of the last window goes again";

    index.Drop();
    EXPECT_FALSE(index.StandsFor(Map(0), 7));
    EXPECT_TRUE(index.MoveWindow(kWindow).empty());
}

// Entries of every shape (backwards, a point, long and thin, over much of the map, at
// negative coordinates) and windows inside, across and outside their extent.
TEST_F(SketchIndexTest, TheGridFindsWhatTryingEveryEntryFinds)
{
    uint32_t seed = 12345;
    const auto next = [&seed](int64_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int64_t>((seed >> 8) % static_cast<uint32_t>(range));
    };
    std::vector<tagRECT> entries;
    index.Begin();
    for (size_t i = 0; i < 400; ++i) {
        const int64_t x = next(200000) - 50000;
        const int64_t y = next(400000) - 100000;
        tagRECT rect{x, y, x + next(8000), y + next(3000)};
        switch (i % 10) {
            case 0: rect = tagRECT{rect.right, rect.bottom, rect.left, rect.top}; break;
            case 1: rect = tagRECT{x, y, x, y}; break;
            case 2: rect.bottom = rect.top + 150000; break;
            case 3: rect.right = rect.left + 120000; break;
            default: break;
        }
        entries.push_back(rect);
        Draw(i, {rect});
    }
    tagRECT last{0, 0, 72000, 57600};
    index.Seal(Map(0), 1, 0, last);

    for (int move = 0; move < 60; ++move) {
        const int64_t x = next(400000) - 150000;
        const int64_t y = next(700000) - 200000;
        const int64_t size = move % 7 == 0 ? 500000 : 72000;
        const tagRECT window{x, y, x + size, y + size * 4 / 5};
        std::vector<CPlvNeuron*> expected;
        for (size_t i = 0; i < entries.size(); ++i)
            if (CPlvSketchIndex::Meets(entries[i], last) || CPlvSketchIndex::Meets(entries[i], window))
                expected.push_back(Topic(i));
        EXPECT_EQ(index.MoveWindow(window), expected) << "move " << move;
        last = window;
    }
}

}  // namespace
