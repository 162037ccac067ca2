// Titles written in Chinese, Japanese and Korean draw their own glyphs on the map: two
// titles of as many characters draw differently, where a machine without a font that has
// the characters draws the same empty boxes for both.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdlib>

#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"
#include "tests/frame/support/MapWindowTest.h"
#include "tests/frame/support/TitleTopic.h"

namespace {

class ForeignScriptTitles : public MapWindowTest {
protected:
    // Alder with the title, as the canvas draws it once the window keeps still.
    QImage TitledAlder(const QString& title) const
    {
        EXPECT_TRUE(TitleTopic(marker, view->windowID(), alder, title));
        static_cast<void>(KeepsStill([this] { return view->canvas()->grab().toImage(); }));
        CKwzRect box;
        alder->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = alder->_GetOffset(0);
        const QRect topic(ToCanvas(at.x + box.left, at.y + box.top), ToCanvas(at.x + box.right, at.y + box.bottom));
        return view->canvas()->grab().toImage().copy(topic);
    }
};

// The pixels as dark as a title's text.
int ScriptInkPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += qGray(picture.pixel(x, y)) < 110 ? 1 : 0;
    return count;
}

// The pixels of two pictures of one size whose colours lie apart.
int ScriptDifferingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64 ? 1 : 0;
    return count;
}

TEST_F(ForeignScriptTitles, EachCharacterDrawsItsOwnGlyphNotABox)
{
    const struct {
        const char* name;
        const char16_t* one;
        const char16_t* other;
    } cases[] = {
        {"Chinese", u"中文标题", u"森林木本"},
        {"Japanese", u"ひらがな", u"カタカナ"},
        {"Korean", u"한국어글", u"조선말씨"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage one = TitledAlder(QString::fromUtf16(c.one));
        const QImage other = TitledAlder(QString::fromUtf16(c.other));
        ASSERT_FALSE(one.isNull());
        EXPECT_GT(ScriptInkPixels(one), 40) << "the title is drawn";
        if (one.size() != other.size())
            continue;
        EXPECT_GT(ScriptDifferingPixels(one, other), 40) << "other characters draw other glyphs";
    }
}

}  // namespace
