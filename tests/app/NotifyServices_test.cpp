// Which filter a path's extension names, for opening and for saving.
#include "app/bridge/NotifyServices.h"

#include <gtest/gtest.h>

#include "app/bridge/MindDataset.h"
#include "params/PlvHostIds.h"

namespace {

// Checks NotifyServices directly, with no window or engine: which filter name a path's extension
// selects, and what the call answers for ids it does not serve. An empty string is the answer for
// a path without a filter.
TEST(NotifyServicesTest, TheExtensionNamesTheFilterExactly)
{
    struct Case {
        const char* path;
        const char* open;
        const char* save;
    };
    // Case counts, so PLAN.QDM matches nothing, and a dot in a folder name does not:
    // /maps.qdm/plan has no extension. The two directions differ, as .qdmt can only be saved and
    // .xmind only opened.
    const Case cases[] = {
        {"/maps/plan.qdm", "QDM", "QDM"},    {"/maps/PLAN.QDM", "", ""},          {"/maps/plan.qdmt", "", "QDMT"},
        {"/maps/notes.txt", "TEXT", "TEXT"}, {"/maps/a.mmap", "MINDMANAGER", ""}, {"/maps/a.mm", "FREEMIND", ""},
        {"/maps/a.xmind", "XMIND", ""},      {"/maps/noextension", "", ""},       {"/maps.qdm/plan", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(NotifyServices::filterForOpen(c.path), QString(c.open));
        EXPECT_EQ(NotifyServices::filterForSave(c.path), QString(c.save));
    }
}

TEST(NotifyServicesTest, AnIdNoRowServesAnswersUnserved)
{
    MindDataset dataset;
    EXPECT_EQ(NotifyServices::call(PLVNOTIFY_OPENED_SHEETS, &dataset, 0, 0), NotifyServices::kUnserved);
    EXPECT_EQ(NotifyServices::call(0x22030, &dataset, 0, 0), NotifyServices::kUnserved);
}

}  // namespace
