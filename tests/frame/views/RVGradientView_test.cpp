// The gradient background: its fill runs along its angle, and its lower edge is a grey
// line whatever the gradient.
#include "frame/views/RVGradientView.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QImage Drawn(RVGradientView& view)
{
    // A 40 by 20 view has rows 0 to 19, so the lower edge sampled further down is row 19.
    view.resize(40, 20);
    return view.grab().toImage();
}

TEST(RVGradientViewTest, TheFillRunsAlongTheAngle)
{
    RVGradientView view;
    QImage shown = Drawn(view);
    // Row 17 stays clear of the grey line at row 19, which would otherwise stand in for the
    // gradient's dark end.
    EXPECT_GT(qGray(shown.pixel(20, 1)), qGray(shown.pixel(20, 17))) << "white at the top by default";
    EXPECT_EQ(shown.pixel(2, 5), shown.pixel(37, 5)) << "rows are even across";

    view.setAngle(0);
    shown = Drawn(view);
    EXPECT_GT(qGray(shown.pixel(1, 5)), qGray(shown.pixel(38, 5))) << "white at the left at 0 degrees";
}

TEST(RVGradientViewTest, TheLowerEdgeIsGreyWithOrWithoutAGradient)
{
    RVGradientView view;
    // Two black stops make the whole fill black, so grey at row 19 can only come from the line.
    view.setGradient({{0.0, Qt::black}, {1.0, Qt::black}});
    QImage shown = Drawn(view);
    EXPECT_EQ(QColor(shown.pixel(20, 19)), QColor(Qt::gray));
    EXPECT_EQ(QColor(shown.pixel(20, 10)), QColor(Qt::black));
    // An empty list of stops is legal input: the line must still be drawn.
    view.setGradient({});
    shown = Drawn(view);
    EXPECT_EQ(QColor(shown.pixel(20, 19)), QColor(Qt::gray));
}

}  // namespace
