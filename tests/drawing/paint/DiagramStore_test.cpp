// The shared diagram store: lists by family, counted sharing, removal and replacement
// with the watchers told first, and the changes of its diagrams' geometry and shape.
#include "drawing/paint/DiagramStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/paint/Figure.h"
#include "tests/drawing/support/DiagramTestSupport.h"

using namespace Present::Drawing;

namespace {

// A figure that counts its deletion.
class CountedFigure final : public Figure {
public:
    // The counter belongs to the test and must outlive the figure; being a reference, it can still
    // be read once the figure is gone.
    explicit CountedFigure(int& deaths) : m_deaths(deaths) {}
    ~CountedFigure() override { ++m_deaths; }

private:
    int& m_deaths;
};

// Records what it is told, and whether the diagram was still in the store then.
class RecordingWatcher final : public DiagramStore::Watcher {
public:
    explicit RecordingWatcher(DiagramStore& store) : m_store(store) {}
    void _ForgetDiagram(const Diagram* diagram) override
    {
        // The store is asked during the call itself. "held" therefore proves that the watcher is
        // told while the diagram is still in the store, when it can still let go of its pointers;
        // asked afterwards, the answer would say nothing about the order.
        events.push_back(std::string("forget") + (m_store.Contains(diagram) ? " held" : " gone"));
    }
    void _ChangeDiagram(Diagram*, Diagram* replacement) override
    {
        // Notes the type of the new diagram, in decimal, so an underline shows up as 259, which is
        // 0x103. The replacement must already exist when the watcher is told.
        events.push_back(std::string("change to ") + std::to_string(replacement->GetType()));
    }
    void _MoveDiagram(const Diagram* diagram) override
    {
        events.push_back(std::string("move") + (m_store.Contains(diagram) ? " held" : " gone"));
    }

    std::vector<std::string> events;

private:
    DiagramStore& m_store;
};

}  // namespace

TEST(DiagramStore, TheLastReleaseDeletesEveryDiagram)
{
    int deaths = 0;
    // A null argument makes a new store with a count of 1; passing an existing store returns the
    // same one with its count raised. Each call needs its own release.
    DiagramStore* store = DiagramStore::_Acquire(nullptr);
    EXPECT_EQ(DiagramStore::_Acquire(store), store);
    EXPECT_EQ(store->GetRefCount(), 2u);
    store->Add(std::make_unique<CountedFigure>(deaths));
    store->Add(std::make_unique<CountedFigure>(deaths));
    DiagramStore::_Release(store);
    EXPECT_EQ(deaths, 0);
    // The first release brought the count from 2 to 1 and deleted nothing. This one ends the
    // store, so afterwards only the counter is read.
    DiagramStore::_Release(store);
    EXPECT_EQ(deaths, 2);
}

TEST(DiagramStore, AddsByFamilyAndRemovesOnlyWhatItHolds)
{
    DiagramStore* store = DiagramStore::_Acquire(nullptr);
    EXPECT_TRUE(store->IsEmpty());
    Diagram* twig = store->Add(_CreateDiagram(104));
    Diagram* outline = store->Add(_CreateDiagram(301));
    EXPECT_TRUE(store->Contains(twig));
    EXPECT_TRUE(store->Contains(outline));
    EXPECT_FALSE(store->IsEmpty());

    // Owned by the test and not by the store. Remove returns false and leaves the ownership alone,
    // but still marks the diagram as disposed, so a caller must not pass a diagram it wants to go
    // on using.
    const std::unique_ptr<Diagram> stranger = _CreateDiagram(402);
    EXPECT_FALSE(store->Remove(stranger.get()));
    EXPECT_TRUE(stranger->IsDisposed()) << "marked although not held";

    EXPECT_TRUE(store->Remove(twig));
    EXPECT_TRUE(store->Remove(outline));
    EXPECT_TRUE(store->IsEmpty());
    DiagramStore::_Release(store);
}

TEST(DiagramStore, WatchersForgetBeforeDeletionAndFollowAReplacement)
{
    DiagramStore* store = DiagramStore::_Acquire(nullptr);
    RecordingWatcher watcher(*store);
    store->AddWatcher(&watcher);
    Diagram* figure = store->Add(_CreateDiagram(402));
    std::unique_ptr<Diagram> underline = _ChangeDiagramCatalog(400, *figure);
    // The store takes over the underline and hands back the pointer to use from now on. The old
    // figure is given up here and must not be touched again.
    Diagram* replacement = store->Replace(figure, std::move(underline));
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(store->Contains(replacement));
    store->Remove(replacement);
    // Replace accounts for two events, the change and then the farewell to the old figure; Remove
    // adds the third. Watchers hear of the change first, so they can move their pointers over
    // before the old diagram is forgotten.
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"change to 259", "forget held", "forget held"}));

    // The store keeps the bare address of the watcher, so it is taken off before the store is
    // released and the watcher goes out of scope.
    store->RemoveWatcher(&watcher);
    store->Remove(store->Add(_CreateDiagram(402)));
    EXPECT_EQ(watcher.events.size(), 3u) << "a removed watcher hears nothing";
    DiagramStore::_Release(store);
}

// Canvases index where their sketches may be hit, so a diagram of the store tells them
// whenever its geometry or its shape changes; a diagram of no store tells nobody.
TEST(DiagramStore, WatchersHearOfEveryGeometryAndShapeChange)
{
    DiagramStore* store = DiagramStore::_Acquire(nullptr);
    RecordingWatcher watcher(*store);
    store->AddWatcher(&watcher);
    plv_test::SolidFormat format(0xFFFF0000);
    Diagram* figure = store->Add(_CreateDiagram(402));
    Present::Drawing::Axiom axiom;
    axiom.SetSize(100, 50);
    figure->SetAxiom(axiom);
    figure->SetSize({200, 80});
    figure->SetShape(&format.shape);
    // One event for each of the three setters. Adding the diagram sent none, so a canvas hears of
    // changes and not of mere arrival.
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"move held", "move held", "move held"}));

    // Belongs to no store, so its new size has no watchers to reach and the count stays at three.
    const std::unique_ptr<Diagram> stranger = plv_test::MakeDiagram(402, 10, 10);
    stranger->SetSize({300, 300});
    EXPECT_EQ(watcher.events.size(), 3u);
    store->RemoveWatcher(&watcher);
    DiagramStore::_Release(store);
}
