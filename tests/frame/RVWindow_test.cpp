// The window-modal run of sheets: a sheet blocks only its window, and the run answers the
// code it ended with, also when the sheet goes away while it runs.
#include "frame/RVWindow.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

TEST(RVWindowTest, ASheetRunAnswersTheCodeItEndedWith)
{
    RVWindow window(nullptr);
    window.show();
    auto* sheet = new QDialog;
    bool checked = false;
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->parentWidget(), &window);
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        checked = true;
        RVWindow::endSheetForWindow(&window, sheet, 7);
    });
    EXPECT_EQ(RVWindow::runModalForSheet(&window, sheet), 7);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(sheet->isVisible());
}

TEST(RVWindowTest, ASheetDeletedWhileItRunsEndsTheWait)
{
    RVWindow window(nullptr);
    window.show();
    auto* sheet = new QDialog;
    QTimer::singleShot(0, &window, [sheet] { delete sheet; });
    EXPECT_EQ(RVWindow::runModalForSheet(&window, sheet), 0);
    EXPECT_EQ(RVWindow::runModalForSheet(&window, nullptr), 0);
}

}  // namespace
