/*
 * Checks what is painted for one text line and where: the background band, the selection
 * highlight, underlines, strikeouts, character runs, the hyphen and the heading. A fixture lays
 * out three short paragraphs at fixed coordinates. A test then changes shapes, segment flags or
 * the view, calls one drawing method of the line drawer, and compares what the recording canvas
 * collected with hand-computed positions. The canvas keeps adding to its lists, so tests that draw
 * repeatedly clear it or use a new one. Shape changes lay the lines out again, so they come before
 * any segment is fetched.
 */
#include "engine/text/measure/CPlvTextLineDraw.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/text/list/CPlvListPos.h"
#include "engine/text/measure/PlvTextDraw.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/view/IPlvDrawView.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

// Lives outside the unnamed namespace because googletest finds operators by argument-dependent
// lookup, which for a global type searches the global namespace.
static bool operator==(const tagRECT& a, const tagRECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Lets googletest print the four edges when a comparison fails, instead of the raw bytes of the
// structure.
static std::ostream& operator<<(std::ostream& os, const tagRECT& r)
{
    return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// Records text, lines, bands and highlights.
using BandCanvas = ScriptedCalligraphy;

// A view whose answers are plain fields, so a test sets the mode, the preview state and the
// selections directly. It reports every rectangle as visible and no neuron as selected.
class TestView : public IPlvDrawView {
public:
    bool _IsSavePreviewMode() override { return savePreview; }
    uint32_t _GetSelectionMode() override { return mode; }
    int32_t _GetSelCount() override { return static_cast<int32_t>(sels.size()); }
    bool _GetTextSel(int32_t index, PLVTEXTSEL& sel) override
    {
        // The signed index is checked before the cast to size_t; on a bad one sel stays untouched.
        if (index < 0 || index >= _GetSelCount())
            return false;
        sel = sels[static_cast<size_t>(index)];
        return true;
    }
    bool _IsRectVisible(const tagRECT&) override { return true; }
    int32_t _FindSelectedNeuron(const CPlvNeuron*) override { return -1; }

    bool savePreview = false;
    // Kind 1 shows text selections; the tests also use 0x11, which still shows them, and 6, which
    // does not.
    uint32_t mode = 1;
    std::vector<PLVTEXTSEL> sels;
};

// Paragraph 0 "Hello world" on two lines ("Hello " and "world" with the mark),
// paragraph 1 empty, paragraph 2 "x". Every line is one segment at x 1000, 2000 below
// the one before, 1000 high with its base line at 850; a character is 100 wide and the
// paragraph mark 0. The page lies at (10000, 20000), its column at (500, 300) in it.
class TextLineDrawTest : public ::testing::Test {
protected:
    // Builds the three paragraphs from one string by splitting, then places the page and its
    // column so that text point (0, 0) falls at (10500, 20300).
    void SetUp() override
    {
        ASSERT_TRUE(services._IsReady());
        list._Init(nullptr, &owner);
        CPlvPara* head = list.Para(0);
        ASSERT_TRUE(head->_InsertText(0, -1, L"Hello worldx", false));
        // Cuts "Hello worldx" before the x. The second split at the same index falls at the end of
        // "Hello world", so it puts an empty paragraph in between and "x" becomes paragraph 2.
        ASSERT_TRUE(list._SplitPara(head, 11));
        ASSERT_TRUE(list._SplitPara(head, 11));
        for (uint32_t n = 0; n < 3; ++n)
            ReLayOut(n);

        pos.m_origin = CKwzPoint(10000, 20000);
        pos.m_pageSize = CKwzSize(8000, 9000);
        pos.m_colX = 500;
        pos.m_colY = 300;
        pos.m_colWidth = 5000;
        pos.m_view = &view;
    }

    // Paragraph n's lines start 4000 below paragraph n - 1's.
    void LayOut(uint32_t n, std::initializer_list<uint32_t> starts)
    {
        ASSERT_TRUE(LayOutLines(list.Para(n), static_cast<int32_t>(4000 * n), starts));
    }

    CPlvLineSegBuf* Seg(uint32_t n, uint32_t line) { return list.Para(n)->_GetLineSeg(line); }
    CPlvListPos At(uint32_t n, uint32_t index) { return CPlvListPos(&list, list.Para(n), index); }
    void ReLayOut(uint32_t n)
    {
        // Paragraph 0 breaks at index 6, after "Hello "; the others have a single line starting at
        // index 0.
        ASSERT_NO_FATAL_FAILURE(
            LayOut(n, n == 0 ? std::initializer_list<uint32_t>{0, 6} : std::initializer_list<uint32_t>{0}));
    }
    void SetParaShape(uint32_t n, const CPlvParaShape& shape)
    {
        ASSERT_TRUE(list.Para(n)->_SetParaShape(shape));
        ReLayOut(n);
    }
    // The range is half open: 0 to 2 covers the "He" of "Hello". The lines are laid out again
    // afterwards, so flags a test needs on a segment are set after this call.
    void SetCharShape(uint32_t n, uint32_t start, uint32_t end, const CPlvCharShape& shape)
    {
        ASSERT_TRUE(list.Para(n)->_SetCharShape(start, end, shape));
        ReLayOut(n);
    }
    static CPlvCharShape Shape()
    {
        CPlvCharShape shape;
        shape._Init(0);
        return shape;
    }
    // A text rectangle in absolute coordinates.
    tagRECT Abs(int64_t left, int64_t top, int64_t right, int64_t bottom) const
    {
        // Adds the page origin and the column offset: 10000 + 500 across and 20000 + 300 down. It
        // holds for horizontal text; the strikeout test, which also covers vertical text, converts
        // through pos instead.
        return tagRECT{left + 10500, top + 20300, right + 10500, bottom + 20300};
    }

    // The order of the members matters: services takes the address of designer, list is given
    // owner, and draw points to list. Members are destroyed in reverse, so what is pointed to
    // outlives its user.
    ParaShapeEnv env;
    ScriptedDesigner designer;
    PresentServices services{&designer};
    TestOwner owner;
    TestList list;
    TestView view;
    PLVPOSCTX pos;
    BandCanvas canvas;
    CPlvTextLineDraw draw{&list};
};

// Of these colours, just the plain grey CCCCCC turns the band white. One step more in the lowest
// byte, CCCCCD, already gives the grey band again, as do black and the automatic colour.
TEST_F(TextLineDrawTest, BackgroundBandColourFollowsTheTextColour)
{
    const struct {
        uint64_t textColor, band;
    } cases[] = {
        {PLV_CS_BLACK, PLV_LINEBAND_GREY},
        {0x00FF0000FFCCCCCCull, PLV_LINEBAND_WHITE},
        {0x00FF0000FFCCCCCDull, PLV_LINEBAND_GREY},
        {0x00FF0001FFCCCCCCull, PLV_LINEBAND_GREY},  // a colour-table entry, not a plain grey
        {PLV_CS_AUTO, PLV_LINEBAND_GREY},
    };
    for (const auto& c : cases) {
        CPlvCharShape shape = Shape();
        shape._SetTextColor(c.textColor);
        ASSERT_NO_FATAL_FAILURE(SetCharShape(0, 0, 11, shape));
        // Drops the band of the previous case, so that exactly one fill is expected each time. It
        // covers the six characters of "Hello ", from 1000 to 1600.
        canvas.fills.clear();
        draw._DrawLineBackground(&canvas, pos, list.Para(0), Seg(0, 0));
        ASSERT_EQ(canvas.fills.size(), 1u) << std::hex << c.textColor;
        EXPECT_EQ(canvas.fills[0].color, c.band) << std::hex << c.textColor;
        EXPECT_EQ(canvas.fills[0].rect, Abs(1000, 0, 1600, 1000));
    }
}

// The shape takes spacings and margins in half units, hence the factor 2: a previous spacing of
// 600 raises the band by 300. With the next spacing of 200 the band runs from 7700 to 9200.
TEST_F(TextLineDrawTest, BackgroundBandSpansTheParagraphSpacingAndMargins)
{
    CPlvParaShape shape;
    shape._SetPrevSpacing(2 * 300);
    shape._SetNextSpacing(2 * 200);
    shape._SetLeftMargin(2 * 400);
    shape._SetRightMargin(2 * 100);
    ASSERT_NO_FATAL_FAILURE(SetParaShape(2, shape));
    draw._DrawLineBackground(&canvas, pos, list.Para(2), Seg(2, 0));
    shape._SetAlignType(4);  // distributed lines reach across the column
    ASSERT_NO_FATAL_FAILURE(SetParaShape(2, shape));
    // The canvas is not cleared between the two calls, so the first fill belongs to the ordinary
    // line and the second to the distributed one. That one ends at 1000 + 5000 - 400 - 100 = 5500.
    draw._DrawLineBackground(&canvas, pos, list.Para(2), Seg(2, 0));
    ASSERT_EQ(canvas.fills.size(), 2u);
    EXPECT_EQ(canvas.fills[0].rect, Abs(1000, 8000 - 300, 1500, 8000 + 1000 + 200));
    EXPECT_EQ(canvas.fills[1].rect, Abs(1000, 8000 - 300, 1000 + 5000 - 400 - 100, 8000 + 1000 + 200));
}

// The band depends on the draw flag and the highlight on the selection mode, so either can appear
// without the other. A save preview or a missing view suppresses both.
TEST_F(TextLineDrawTest, BandAndSelectionOnlyForAViewOnScreen)
{
    view.sels.push_back({At(0, 1), At(0, 3)});
    const struct {
        bool withView, savePreview;
        uint32_t flags, mode;
        size_t fills, selections;
    } cases[] = {
        {true, false, PLVDRAW_LINEBACKGROUND, 1, 1, 1},
        {true, false, 0, 0x11, 0, 1},  // mode bits above the kind do not matter
        {true, false, PLVDRAW_LINEBACKGROUND, 6, 1, 0},
        {true, true, PLVDRAW_LINEBACKGROUND, 1, 0, 0},
        {false, false, PLVDRAW_LINEBACKGROUND, 1, 0, 0},
    };
    for (const auto& c : cases) {
        BandCanvas fresh;
        pos.m_view = c.withView ? &view : nullptr;
        pos.m_drawFlags = c.flags;
        view.savePreview = c.savePreview;
        view.mode = c.mode;
        // The call reports success even in the cases where neither band nor highlight is drawn.
        EXPECT_TRUE(draw._DrawLineSeg(&fresh, pos, list.Para(0), Seg(0, 0)));
        EXPECT_EQ(fresh.fills.size(), c.fills) << c.flags << " " << c.mode;
        EXPECT_EQ(fresh.selections.size(), c.selections) << c.flags << " " << c.mode;
    }
}

TEST_F(TextLineDrawTest, SelectionHighlightCoversTheSelectedPartOfALine)
{
    // A second list whose paragraph has the same kind of positions; a selection made in it must
    // not highlight anything in the list being drawn.
    TestList other;
    other._Init(nullptr, &owner);
    const struct {
        PLVTEXTSEL sel;
        uint32_t para, line;
        bool drawn;
        int64_t left, right;
    } cases[] = {
        {{At(0, 2), At(0, 4)}, 0, 0, true, 1200, 1400},
        {{At(0, 4), At(0, 2)}, 0, 0, true, 1200, 1400},  // made backwards
        {{At(0, 0), At(0, 8)}, 0, 0, true, 1000, 1600},  // runs on to the next line
        {{At(0, 0), At(0, 8)}, 0, 1, true, 1000, 1200},
        {{At(0, 2), At(0, 4)}, 0, 1, false, 0, 0},
        // Running into the next paragraph selects the mark: a third of the line more.
        {{At(0, 8), At(2, 0)}, 0, 1, true, 1200, 1500 + 333},
        // An empty line shows only its selected mark.
        {{At(0, 8), At(2, 0)}, 1, 0, true, 1000, 1000 + 333},
        {{At(0, 8), At(1, 0)}, 1, 0, false, 0, 0},
        {{CPlvListPos(&other, other.Para(0), 0), CPlvListPos(&other, other.Para(0), 1)}, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        view.sels = {c.sel};
        canvas.selections.clear();
        draw._DrawSelection(&canvas, pos, list.Para(c.para), Seg(c.para, c.line));
        ASSERT_EQ(canvas.selections.size(), c.drawn ? 1u : 0u)
            << c.para << "/" << c.line << " from " << c.sel.start._GetPos();
        if (c.drawn) {
            // Two line steps of 2000 make up the 4000 between paragraphs, so the empty paragraph 1
            // has its line at 4000.
            const int64_t top = 2000 * (c.para * 2 + c.line);
            EXPECT_EQ(canvas.selections[0], Abs(c.left, top, c.right, top + 1000))
                << c.para << "/" << c.line << " from " << c.sel.start._GetPos();
        }
    }
}

// Both ends are clipped to the page before the line is drawn. From -900 to 200, the left end moves
// to -500, giving 10000 to 10700 in absolute coordinates; a run with nothing left on the page
// draws no line.
TEST_F(TextLineDrawTest, UnderlineIsKeptWithinThePage)
{
    // The column starts 500 into the page: text x -500 is the page's left edge, and
    // 7500 its right edge.
    const struct {
        int64_t x1, x2;
        bool drawn;
        int64_t left, right;
    } cases[] = {
        {1000, 1500, true, 11500, 12000}, {-900, 200, true, 10000, 10700},
        {7000, 7900, true, 17500, 18000}, {-2000, -600, false, 0, 0},  // wholly left of the page
        {8000, 9000, false, 0, 0},                                     // wholly right of it
        {1000, 1000, false, 0, 0},                                     // an empty run
    };
    const CPlvCharShape shape = [] {
        CPlvCharShape s = Shape();
        s._SetUnderlineShape(1);
        return s;
    }();
    for (const auto& c : cases) {
        canvas.lines.clear();
        draw._DrawUnderline(&canvas, pos, c.x1, c.x2, shape, Seg(0, 0));
        ASSERT_EQ(canvas.lines.size(), c.drawn ? 1u : 0u) << c.x1 << ".." << c.x2;
        if (c.drawn) {
            // At the bottom of the text, lifted by the underline offset of a 1000 line.
            EXPECT_EQ(canvas.lines[0].from.x, c.left);
            EXPECT_EQ(canvas.lines[0].to.x, c.right);
            EXPECT_EQ(canvas.lines[0].from.y, 20300 + 1000 - 94);
        }
    }
}

// The height starts from the base line, is shifted by the alignment and by super- or subscript,
// and ends 170 lower. For alignment 24 with superscript that is 850 - 400 - 192 + 170 = 428.
// Vertical text ignores these shifts here and lies 10 from the base line.
TEST_F(TextLineDrawTest, StrikeoutHeightByAlignmentScriptAndDirection)
{
    // Base line at 850; a shape of height 1000.
    const struct {
        uint32_t drawAlign;
        bool superscript, subscript, vertical;
        int64_t y;
    } cases[] = {
        {0, false, false, false, 850 + 500 + 170},
        {6, false, false, false, 850 + 170},
        {8, false, false, false, 850 - 500 + 170},
        {24, false, false, false, 850 - 400 + 170},
        {24, true, false, false, 850 - 400 - 192 + 170},
        {24, false, true, false, 850 - 400 + 100 + 64 + 170},
        {24, false, false, true, 850 - 10},
    };
    for (const auto& c : cases) {
        CPlvCharShape shape = Shape();
        shape._SetSuperscript(c.superscript);
        shape._SetSubscript(c.subscript);
        // Changes the conversion to absolute coordinates as well, so the expected points below go
        // through the same pos.
        pos.m_vertical = c.vertical;
        tagPOINT from{};
        tagPOINT to{};
        ASSERT_TRUE(CPlvTextLineDraw::_GetStrikeoutPoints(pos, 100, 300, shape, c.drawAlign, Seg(0, 0), from, to));
        const tagPOINT expectFrom = pos._TextToAbs(tagPOINT{100, c.y});
        const tagPOINT expectTo = pos._TextToAbs(tagPOINT{300, c.y});
        EXPECT_EQ(from.x, expectFrom.x) << c.drawAlign;
        EXPECT_EQ(from.y, expectFrom.y) << c.drawAlign << " sup " << c.superscript << " sub " << c.subscript;
        EXPECT_EQ(to.x, expectTo.x) << c.drawAlign;
        EXPECT_EQ(to.y, expectTo.y) << c.drawAlign;
    }
}

// Shape changes at 2 and 5 cut "Hello " into three runs: "He", "llo" and the space, which keeps
// the default shape. Each run starts where the advances of the earlier ones end, and its line
// spans just that run.
TEST_F(TextLineDrawTest, RunsAreDrawnWithTheirShapesUnderlinesAndStrikeouts)
{
    CPlvCharShape underlined = Shape();
    underlined._SetUnderlineShape(1);
    CPlvCharShape struck = Shape();
    struck._SetStrikeoutType(1);
    ASSERT_NO_FATAL_FAILURE(SetCharShape(0, 0, 2, underlined));
    ASSERT_NO_FATAL_FAILURE(SetCharShape(0, 2, 5, struck));
    // Without a view neither the selection nor the band is drawn, which leaves the runs and their
    // lines to check.
    pos.m_view = nullptr;
    ASSERT_TRUE(draw._DrawLine(&canvas, pos, list.Para(0), Seg(0, 0)));

    const auto& texts = canvas.texts;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].chars, L"He");
    EXPECT_EQ(texts[0].x, 10500 + 1000);
    EXPECT_EQ(texts[0].y, 20300 + 850);
    EXPECT_EQ(texts[1].chars, L"llo");
    EXPECT_EQ(texts[1].x, 10500 + 1200);
    EXPECT_EQ(texts[1].advances, (std::vector<int32_t>{100, 100, 100}));
    EXPECT_EQ(texts[2].chars, L" ");
    EXPECT_EQ(texts[2].x, 10500 + 1500);

    const auto& lines = canvas.lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from.x, 10500 + 1000);  // the underline under "He"
    EXPECT_EQ(lines[0].to.x, 10500 + 1200);
    EXPECT_EQ(lines[1].from.x, 10500 + 1200);  // the strikeout through "llo"
    EXPECT_EQ(lines[1].to.x, 10500 + 1500);
}

// Alignment 1 puts the top of the text at the top of the line, so the base line lies one ascent
// down. Alignment 3 matches the bottoms: the base line rises by however much the text's descent
// exceeds the line's 150. Values 0 and 2 leave it at 850.
TEST_F(TextLineDrawTest, TextAlignmentMovesTheRunsBaseline)
{
    const CPlvCharShape shape = Shape();
    int32_t ascent = 0;
    // Takes the ascent and height from the shape itself, so the expected positions follow its
    // metrics rather than fixed numbers.
    const int32_t height = shape._GetLineHeight(0, 1, &ascent, nullptr, nullptr, false, true);
    const struct {
        uint32_t textAlign;
        int64_t y;
    } cases[] = {
        {0, 850},
        {1, 850 + ascent - 850},
        {2, 850},
        {3, 850 - ((height - ascent) - 150)},
    };
    for (const auto& c : cases) {
        CPlvParaShape paraShape;
        paraShape._SetTextAlignment(c.textAlign);
        ASSERT_NO_FATAL_FAILURE(SetParaShape(2, paraShape));
        canvas.texts.clear();
        ASSERT_TRUE(draw._DrawLine(&canvas, pos, list.Para(2), Seg(2, 0)));
        ASSERT_EQ(canvas.texts.size(), 1u);
        EXPECT_EQ(canvas.texts[0].y, 20300 + 8000 + c.y) << c.textAlign;
        // The low five bits of the flags carry the alignment passed on to the drawing library.
        EXPECT_EQ(canvas.texts[0].attr.flags & 0x1F, PlvToDrawAlignment(c.textAlign)) << c.textAlign;
    }
}

// The hyphen is not part of the paragraph's text: a flag on the segment adds it as a separate text
// after the run. Six characters of 100 from 1000 put it at 1600, on the same base line.
TEST_F(TextLineDrawTest, HyphenEndsABrokenWord)
{
    Seg(0, 0)->_SetHyphenated(true);
    ASSERT_TRUE(draw._DrawLine(&canvas, pos, list.Para(0), Seg(0, 0)));
    const auto& texts = canvas.texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].chars, L"-");
    EXPECT_EQ(texts[1].x, 10500 + 1600);
    EXPECT_EQ(texts[1].y, 20300 + 850);
}

TEST_F(TextLineDrawTest, TheWalkStopsAtTheLineEndAndAtTheLastSegment)
{
    // Paragraph 0 as line 0 of "Hello " and an empty segment that ends it, then line 1
    // of "world".
    CPlvPara* para = list.Para(0);
    // Makes room for a third segment. The pointers are fetched after the resize, since it may move
    // the buffer.
    ASSERT_TRUE(para->_ALIGNDATABUF::_SetBufSize(-1, 3));
    CPlvLineSegBuf* segs[3] = {para->_GetLineSegBuf(0), para->_GetLineSegBuf(1), para->_GetLineSegBuf(2)};
    *segs[2] = *segs[1];
    segs[1]->_SetEmpty(true);
    segs[1]->_SetLineBegin(false);
    segs[1]->_SetTextPos(6);
    segs[0]->_SetLineEnd(false);
    pos.m_view = nullptr;

    ASSERT_TRUE(draw._DrawLine(&canvas, pos, para, segs[0]));
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].chars, L"Hello ");

    // Without any line-end mark the walk ends with the paragraph's last segment.
    segs[1]->_SetLineEnd(false);
    segs[2]->_SetLineEnd(false);
    canvas.texts.clear();
    ASSERT_TRUE(draw._DrawLine(&canvas, pos, para, segs[0]));
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[1].chars, L"world");

    // A null segment gives the walk nowhere to start, and the call reports failure.
    EXPECT_FALSE(draw._DrawLine(&canvas, pos, para, nullptr));
}

// The heading is placed backwards from 500. "1." is 200 wide and starts at 300. The bullet takes
// 100 plus an adjustment of 300, so its box starts at 100, and centring moves the character by 150
// to 250.
TEST_F(TextLineDrawTest, NumberOrBulletIsDrawnInFrontOfAHeadingLine)
{
    const int32_t numbering = ParaShapeEnv::NewNumbering(1);
    CPlvBulletShape centred;
    centred._SetBulletChar(L'*');
    centred._GetShape()->_SetWidthAdjust(300);
    centred._GetShape()->_SetAlignment(1);
    CPlvCharShape shaded = Shape();
    shaded._SetShadeColor(0x00FF0000FF00FF00ull);
    // Paragraph 2 ("x") is numbered 1; the heading ends at the text's left edge (1000)
    // less its text offset, half the 1000-high shape; the text runs from 1000 on.
    struct Case {
        const char* name;
        uint32_t type;
        bool headingUsed;
        bool shade;
        std::wstring heading;
        int64_t x;
    };
    const Case cases[] = {
        {"numbered", KWZ_HEADING_NUMBERING, true, false, L"1.", 1000 - 500 - 200},
        {"bulleted, centred in its width adjustment", KWZ_HEADING_BULLET, true, false, L"*",
         1000 - 500 - 100 - 300 + 150},
        {"shaded number", KWZ_HEADING_NUMBERING, true, true, L"1.", 1000 - 500 - 200},
        {"a line that does not use the heading", KWZ_HEADING_NUMBERING, false, false, L"", 0},
    };
    pos.m_view = nullptr;
    for (const Case& c : cases) {
        CPlvParaShape shape;
        shape._SetHeadingType(c.type);
        if (c.type == KWZ_HEADING_NUMBERING)
            shape._SetNumberingID(static_cast<uint32_t>(numbering));
        else
            ASSERT_TRUE(shape._SetBullet(centred));
        ASSERT_NO_FATAL_FAILURE(SetParaShape(2, shape));
        ASSERT_NO_FATAL_FAILURE(SetCharShape(2, 0, 2, c.shade ? shaded : Shape()));
        // Set after both shape changes, because each of them lays the line out again.
        Seg(2, 0)->_SetHeadingUsed(c.headingUsed);
        canvas.texts.clear();
        canvas.fills.clear();
        ASSERT_TRUE(draw._DrawLine(&canvas, pos, list.Para(2), Seg(2, 0))) << c.name;

        const auto& texts = canvas.texts;
        ASSERT_EQ(texts.size(), c.heading.empty() ? 1u : 2u) << c.name;
        // The heading is drawn before the text, so the paragraph's own "x" is the last entry with
        // or without a heading.
        EXPECT_EQ(texts.back().chars, L"x") << c.name;
        if (c.heading.empty())
            continue;
        EXPECT_EQ(texts[0].chars, c.heading) << c.name;
        EXPECT_EQ(texts[0].x, 10500 + c.x) << c.name;
        EXPECT_EQ(texts[0].y, 20300 + 8000 + 850) << c.name;
        // The shade, filled behind the heading in the run's back colour, spans the heading
        // down to where the line's text ends.
        std::vector<tagRECT> shades;
        // Picks out the heading's shade by its colour, so fills in other colours do not count.
        for (const ScriptedCalligraphy::Fill& fill : canvas.fills)
            if (fill.color == PRESENT_NO_COLOR)
                shades.push_back(fill.rect);
        ASSERT_EQ(shades.size(), c.shade ? 1u : 0u) << c.name;
        if (c.shade) {
            const int64_t width = 100 * static_cast<int64_t>(c.heading.size());
            EXPECT_EQ(shades[0], Abs(c.x, 8000 + 1000 - 1000, c.x + width, 8000 + 1000)) << c.name;
        }
    }
    // Gives back the numbering taken from the shared table at the start of the test.
    GetPlvNumberingShapeTbl()->_Dec(numbering);
}

}  // namespace
