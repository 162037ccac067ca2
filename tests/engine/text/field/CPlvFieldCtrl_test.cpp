/*
 * Checks the text fields of the engine from creation to display. A field holds a code text;
 * _Evaluate turns it into visible text and answers with a result word, depending on the mode and
 * on the template flag. Later tests take fields through the stored record, through copying with
 * its z-order rules, and through the parameter set and the menu. The last group covers the styles
 * laid on a field's result. Process-wide state such as the string table, the throw mode and the
 * path variables is set for a test and put back or released afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/CPlvFieldDate.h"
#include "engine/text/field/CPlvFieldDocDate.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/field/CPlvFieldFormula.h"
#include "engine/text/field/CPlvFieldPath.h"
#include "engine/text/field/CPlvFieldStaticDate.h"
#include "engine/text/field/CPlvFieldUnknown.h"
#include "engine/text/field/PlvFieldKinds.h"
#include "engine/text/field/PlvFieldStyle.h"
#include "engine/view/IPlvMenuBuilder.h"
#include "foundation/CKwzDatePresets.h"
#include "foundation/KwzPathVar.h"
#include "params/registry/XMLRegistry.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/book/support/BookWorld.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Ignores the table name and answers five keys; with any other key it returns false, which leaves
// the engine to its own fallback text.
bool HostStrings(const char*, const char* key, wchar_t* buffer, int capacity)
{
    const std::string name = key;
    const wchar_t* text = name == "ENGINE_IDS_EDIT_DATE"             ? L"[date]"
                          : name == "ENGINE_IDS_STATIC_DATE"         ? L"[static]"
                          : name == "ENGINE_IDS_FILE_PATH"           ? L"[path]"
                          : name == "ENGINE_IDS_FIELD_NAME_PATH"     ? L"Path"
                          : name == "ENGINE_IDS_FIELD_DELETE_FORMAT" ? L"Del %s"
                                                                     : nullptr;
    // The text must fit with its terminator: [date] has 6 characters and needs a capacity of at
    // least 7.
    if (text == nullptr || capacity <= static_cast<int>(std::wcslen(text)))
        return false;
    std::wcscpy(buffer, text);
    return true;
}

struct Result {
    uint32_t word;
    std::wstring text;
};

Result Evaluate(CPlvFieldCtrl& field, uint32_t mode, bool isTemplate, CPlvRootNerveCtx* ctx = nullptr)
{
    // The preset text shows whether _Evaluate wrote anything: where it leaves the output alone,
    // the result still reads old.
    CKwzStringW out = L"old";
    const uint32_t word = field._Evaluate(ctx, PlvMakeFieldMode(mode, isTemplate), 0, out);
    return {word, static_cast<const wchar_t*>(out)};
}

std::wstring Today(const wchar_t* codes)
{
    KwzSystemTime now{};
    _IntGetLocalTime(&now);
    wchar_t text[64] = {};
    std::swprintf(text, 64, codes, now.wYear, now.wMonth, now.wDay);
    return text;
}

TEST(FieldKinds, RegisterAndCreateEveryKind)
{
    ASSERT_TRUE(PlvRegisterFieldKinds());
    EXPECT_TRUE(PlvRegisterFieldKinds());
    for (uint32_t id : {PLVCTRLID_FIELD_UNKNOWN, PLVCTRLID_FIELD_DATE, PLVCTRLID_FIELD_STATICDATE,
                        PLVCTRLID_FIELD_DOCDATE, PLVCTRLID_FIELD_PATH, PLVCTRLID_FIELD_FORMULA}) {
        const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(id);
        ASSERT_NE(info, nullptr) << std::hex << id;
        std::unique_ptr<CPlvCtrl> ctrl(info->_Create());
        auto* field = dynamic_cast<CPlvFieldCtrl*>(ctrl.get());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(ctrl->GetCtrlID(), id);
        EXPECT_EQ(ctrl->GetCtrlCh(), 3u);
        // The cast matters because the IPlvField part of a field may lie at another address than
        // the field itself.
        EXPECT_EQ(ctrl->GetCtrlObject(), static_cast<IPlvField*>(field));
        EXPECT_TRUE(field->_IsInline());
        EXPECT_FALSE(field->_IsInlineBox());
        // The unknown kind starts without an attribute byte, since it has to carry whichever one
        // its file holds.
        EXPECT_EQ(field->_GetFieldAttr(), id == PLVCTRLID_FIELD_UNKNOWN ? 0u : PLVFIELD_KIND_CODE);
    }
}

TEST(FieldKinds, DateFieldsByModeAndTemplate)
{
    PlvLoadStringProc::Scoped strings(HostStrings);
    CPlvFieldDate date;
    // The part after the semicolon is not shown: both fields format the date as year, month and
    // day with dashes.
    ASSERT_TRUE(date._SetText(L":1-02-03;rest"));
    CPlvFieldDocDate docDate;
    ASSERT_TRUE(docDate._SetText(L":1-02-03"));
    const std::wstring today = Today(L"%04d-%02d-%02d");

    struct Case {
        CPlvFieldCtrl* field;
        uint32_t mode;
        bool isTemplate;
        uint32_t word;
        std::wstring text;
    };
    // A template gives the placeholder with word 0x301 in modes 2 and 4, while mode 5 gives 0x1000
    // and leaves the text alone, template or not. The two kinds differ in mode 2 outside a
    // template: the date is renewed there, while the document date answers 0 and keeps its old
    // text.
    const Case cases[] = {
        {&date, 1, false, 1, today},           {&date, 2, false, 1, today},
        {&date, 4, false, 1, today},           {&date, 2, true, 0x301, L"[date]"},
        {&date, 5, false, 0x1000, L"old"},     {&date, 6, false, 0, L"old"},
        {&date, 0, false, 0, L"old"},          {&docDate, 1, false, 1, today},
        {&docDate, 4, true, 0x301, L"[date]"}, {&docDate, 2, false, 0, L"old"},
        {&docDate, 2, true, 0x301, L"[date]"}, {&docDate, 3, false, 0, L"old"},
        {&docDate, 5, true, 0x1000, L"old"},
    };
    for (const Case& c : cases) {
        const Result result = Evaluate(*c.field, c.mode, c.isTemplate);
        EXPECT_EQ(result.word, c.word) << c.field->GetCtrlID() << " mode " << c.mode << " template " << c.isTemplate;
        EXPECT_EQ(result.text, c.text) << c.field->GetCtrlID() << " mode " << c.mode;
    }
}

TEST(FieldKinds, StaticDateFormatsItsDateOrPreset)
{
    PlvLoadStringProc::Scoped strings(HostStrings);
    CPlvFieldStaticDate field;
    ASSERT_TRUE(
        field._SetText(L"<d><Format>OnlyDate</Format><TimePreset>PresetNone</TimePreset><Year>2024</Year>"
                       L"<Month>3</Month><DayOfWeek>2</DayOfWeek><Day>5</Day><Hour>10</Hour><Minute>0</Minute>"
                       L"<Second>0</Second><Milliseconds>0</Milliseconds></d>"));
    // The order is year, month, day of week, day: 2 is Tuesday and 5 the day of the month.
    KwzSystemTime time{2024, 3, 2, 5, 10, 0, 0, 0};
    wchar_t expected[128] = {};
    ASSERT_TRUE(KwzFormatDate(time, expected, 128, 1, 0));
    EXPECT_EQ(Evaluate(field, 1, false).text, expected);
    EXPECT_EQ(Evaluate(field, 4, false).word, 1u);
    EXPECT_EQ(Evaluate(field, 2, false).word, 0u);
    EXPECT_EQ(Evaluate(field, 3, false).word, 0u);
    EXPECT_EQ(Evaluate(field, 5, false).word, 0x1000u);
    // A template gives the placeholder with the plain word 1 here, not the 0x301 of the other date
    // fields, and mode 2 answers 0 even then.
    const Result placeholder = Evaluate(field, 1, true);
    EXPECT_EQ(placeholder.word, 1u);
    EXPECT_EQ(placeholder.text, L"[static]");
    EXPECT_EQ(Evaluate(field, 2, true).word, 0u);

    // With this preset the field shows the preset's word, so the code needs no date parts and the
    // DateAndTime format does not show.
    ASSERT_TRUE(field._SetText(L"<d><Format>DateAndTime</Format><TimePreset>PresetTomorrow</TimePreset></d>"));
    EXPECT_EQ(Evaluate(field, 1, false).text, L"Tomorrow");
}

TEST(FieldKinds, PathFieldShowsTheBookPath)
{
    PlvLoadStringProc::Scoped strings(HostStrings);
    CPlvFieldPath field;
    // A sheet of no book and a book never saved both pass an empty path.
    BaseComObject<CPlvSheet> loose;
    CPlvRootNerveCtx looseCtx(&loose, nullptr);
    for (uint32_t mode = 1; mode <= 4; ++mode) {
        const Result result = Evaluate(field, mode, false, &looseCtx);
        EXPECT_EQ(result.word, 1u) << mode;
        EXPECT_EQ(result.text, L"") << mode;
    }
    BookWorld world;
    CPlvBook* book = world.NewBook();
    CPlvRootNerveCtx ctx(world.AddSheet(book), nullptr);
    EXPECT_EQ(Evaluate(field, 1, false, &ctx).text, L"");

    book->SetPathName(L"/home/user/maps/plan.plv");
    // With no code set the field shows the file name alone; $P$F adds the folder with its closing
    // slash.
    EXPECT_EQ(Evaluate(field, 1, false, &ctx).text, L"plan.plv");
    ASSERT_TRUE(field._SetText(L"$P$F"));
    EXPECT_EQ(Evaluate(field, 3, false, &ctx).text, L"/home/user/maps/plan.plv");
    ASSERT_TRUE(field._SetText(L"$x"));
    // A code it cannot resolve shows as {?}, and a null context is accepted.
    EXPECT_EQ(Evaluate(field, 2, false, &ctx).text, L"{?}");
    EXPECT_EQ(Evaluate(field, 1, false, nullptr).text, L"{?}");

    const Result placeholder = Evaluate(field, 2, true, &ctx);
    EXPECT_EQ(placeholder.word, 0x301u);
    EXPECT_EQ(placeholder.text, L"[path]");
    EXPECT_EQ(Evaluate(field, 5, false, &ctx).word, 0x1000u);
    EXPECT_EQ(Evaluate(field, 7, false, &ctx).word, 0u);
}

TEST(FieldKinds, FormulaShowsItsValuePart)
{
    CPlvFieldFormula field;
    ASSERT_TRUE(field._SetText(L"x;y;42"));
    EXPECT_EQ(Evaluate(field, 1, false).word, 1u);
    EXPECT_EQ(Evaluate(field, 1, false).text, L"42");
    // A clean field is not recomputed outside mode 1; a dirty one is, once.
    EXPECT_EQ(Evaluate(field, 2, false).word, 0u);
    field.SetDirty(true);
    // Evaluating in mode 3 clears the dirty flag, so the mode 4 call below finds nothing to do.
    EXPECT_EQ(Evaluate(field, 3, false).text, L"42");
    EXPECT_FALSE(field.GetDirty());
    EXPECT_EQ(Evaluate(field, 4, false).word, 0u);
    EXPECT_EQ(Evaluate(field, 5, false).word, 0u);

    // One semicolon gives no value part: the 42 is the second part, and the output keeps its old
    // text.
    ASSERT_TRUE(field._SetText(L"x;42"));
    const Result noValue = Evaluate(field, 1, false);
    EXPECT_EQ(noValue.word, 0u);
    EXPECT_EQ(noValue.text, L"old");
    // A value that begins with the character 1 shows as empty text. The escape ends at z, which is
    // no hex digit.
    ASSERT_TRUE(field._SetText(L"x;y;\x01z"));
    EXPECT_EQ(Evaluate(field, 1, false).text, L"");
}

TEST(FieldKinds, SetFormulaValueKeepsTwoSeparators)
{
    struct Case {
        const wchar_t* code;
        const wchar_t* expected;
    };
    // Missing separators are filled in so that the value becomes the third part: in a;1 the 1
    // stays as second part, and a alone gets two semicolons.
    const Case cases[] = {
        {L"a;b;1", L"a;b;7"}, {L"a;b;", L"a;b;7"}, {L"a;1", L"a;1;7"}, {L"a", L"a;;7"}, {L"", L";;7"}};
    for (const Case& c : cases) {
        CKwzStringW code = c.code;
        ASSERT_TRUE(PlvSetFormulaValue(code, L"7"));
        EXPECT_STREQ(static_cast<const wchar_t*>(code), c.expected) << c.code;
        // The value is one character long, so it starts at the length minus one: index 4 in a;b;7.
        EXPECT_EQ(PlvFindFormulaValue(code), static_cast<long>(code.GetLength()) - 1);
    }
}

TEST(FieldEnd, WordsOfAPathFieldEnd)
{
    CPlvCtrlCh cells{};
    cells._SetCtrlCh(KWZ_CH_FIELDEND);
    CPlvFieldPath field;
    CPlvFieldEnd end(cells);
    // The word joins the attribute byte with the lower three id bytes: 0x08000000 | 0x706174 =
    // 0x08706174. The first id byte is not stored in it, yet _GetFieldID returns the full id.
    end._Init((field._GetFieldAttr() & 0xFF000000) | (field.GetCtrlID() & 0xFFFFFF));
    EXPECT_EQ(cells._GetDWord(0), 0x08706174u);
    EXPECT_EQ(end._GetFieldID(), PLVCTRLID_FIELD_PATH);
    EXPECT_EQ(end._GetFieldProp(), 0x08u);
}

// ---- Stored form, copies and exchange ------------------------------------------------------

Bytes Written(CPlvCtrl& ctrl)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    // The control is archived in two passes: the true pass fills record 121, the false pass writes
    // what belongs one level below it. ReadInto repeats this order, and the two must change
    // together.
    block.BeginRecord(121);
    ctrl._Archive(block, true);
    block.EndRecord();
    block.IncLevel();
    ctrl._Archive(block, false);
    block.DecLevel();
    block.Close();
    return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

void ReadInto(const Bytes& bytes, CPlvCtrl& ctrl)
{
    // Reading gets its own copy, so the caller's bytes stay as they are for a second read. The
    // extra byte keeps the request above zero for empty input.
    void* copy = std::malloc(bytes.size() + 1);
    std::memcpy(copy, bytes.data(), bytes.size());
    CKwzMemFile file(copy, static_cast<uint32_t>(bytes.size()));
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    ASSERT_EQ(block.ReadRecord(121), 121u);
    ctrl._Archive(block, true);
    block.EndRecord();
    ctrl._Archive(block, false);
}

TEST(FieldStoredForm, UnknownKindRoundTripsUnderItsFileId)
{
    const uint32_t fileID = PlvMakeCtrlID("%xyz");
    CPlvFieldUnknown field;
    field._InitFileCtrlID(fileID);
    field._SetFieldAttr(0x05);
    ASSERT_TRUE(field._SetText(L"code;1"));
    field._SetItemID(77);
    field._SetZOrder(9);
    field._SetEditable(true);
    ASSERT_TRUE(field.SetName(L"kept"));
    const Bytes bytes = Written(field);

    CPlvFieldUnknown read;
    // The reader is given the file's id before the record is read, since a record under another id
    // is refused, as the path field below shows.
    read._InitFileCtrlID(fileID);
    ASSERT_NO_FATAL_FAILURE(ReadInto(bytes, read));
    // The byte set as 0x05 comes back in the top byte of the attribute word.
    EXPECT_EQ(read._GetFieldAttr(), 0x05000000u);
    EXPECT_STREQ(read._GetText(), L"code;1");
    EXPECT_EQ(read._GetItemID(), 77u);
    EXPECT_EQ(read._GetZOrder(), 9u);
    EXPECT_TRUE(read._GetEditable());
    EXPECT_STREQ(read.GetName(), L"kept");
    // Writing the field again must give the same bytes, so a kind the engine does not know
    // survives a load and save unchanged.
    EXPECT_EQ(Written(read), bytes);

    // Read by a known kind, whose id differs, the record is refused.
    const bool previous = KwzSetThrowMode(true);
    CPlvFieldPath wrongKind;
    // With throw mode on, the error arrives as a thrown uint32_t; the earlier mode is put back for
    // the tests that follow.
    EXPECT_THROW(ReadInto(bytes, wrongKind), uint32_t);
    KwzSetThrowMode(previous);
}

TEST(FieldStoredForm, KnownKindKeepsItsAttributeByteOnRead)
{
    CPlvFieldDate field;
    ASSERT_TRUE(field._SetText(L":3"));
    field._SetDirty(true);
    CPlvFieldDate read;
    ASSERT_NO_FATAL_FAILURE(ReadInto(Written(field), read));
    EXPECT_STREQ(read._GetText(), L":3");
    EXPECT_TRUE(read._GetDirty());
    EXPECT_EQ(read._GetFieldAttr(), PLVFIELD_KIND_CODE);
}

TEST(FieldCopy, ZOrderFollowsTheCopyMode)
{
    ASSERT_TRUE(PlvRegisterFieldKinds());
    CPlvRootNerveCtx ctx(nullptr, nullptr);
    CPlvFieldFormula field;
    ASSERT_TRUE(field._SetText(L"a;b;c"));
    field._SetItemID(0x40000012);
    field._SetZOrder(4);
    field.SetLinkAttr(PLVFIELD_LINK_OPENED);

    struct Case {
        uint32_t mode;
        uint32_t zOrder;
        int32_t pairs;
    };
    // The source has z-order 4. Mode 1 keeps it, mode 2 adds it to the counter (20 + 4 = 24), and
    // modes 0 and 3 take the counter's value and raise it by one. Those two modes also note the
    // old and the new number, such as 4 and 20; the pairs member serves here just as zero or not
    // zero.
    for (const Case& c : {Case{1, 4, 0}, Case{2, 24, 0}, Case{0, 20, 2}, Case{3, 21, 4}}) {
        ctx.m_cloneMode = c.mode;
        ctx.m_nextFieldZOrder = c.mode == 3 ? 21 : 20;
        ctx.m_fieldZOrderPairs.RemoveAll();
        std::unique_ptr<CPlvCtrl> made(field._Clone(&ctx));
        auto* copy = dynamic_cast<CPlvFieldFormula*>(made.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->_GetText(), L"a;b;c");
        EXPECT_EQ(copy->_GetAttributes(), field._GetAttributes());
        // Copying sets the top bit of the item id, 0x40000012 to 0xC0000012, and the id then
        // counts as not assigned.
        EXPECT_EQ(copy->_GetItemID(), 0xC0000012u);
        EXPECT_FALSE(PlvIsAssignedID(copy->_GetItemID()));
        EXPECT_EQ(copy->_GetZOrder(), c.zOrder) << "mode " << c.mode;
        ASSERT_EQ(ctx.m_fieldZOrderPairs.GetSize(), c.pairs == 0 ? 0 : 2);
        if (c.pairs != 0) {
            EXPECT_EQ(ctx.m_fieldZOrderPairs[0], 4u);
            EXPECT_EQ(ctx.m_fieldZOrderPairs[1], c.zOrder);
            EXPECT_EQ(ctx.m_nextFieldZOrder, static_cast<int32_t>(c.zOrder) + 1);
        }
    }

    CPlvFieldUnknown unknown;
    unknown._InitFileCtrlID(PlvMakeCtrlID("%abc"));
    unknown._SetFieldAttr(3);
    // A copy without a context is allowed and keeps the file id and attribute byte.
    std::unique_ptr<CPlvCtrl> made(unknown._Clone(nullptr));
    auto* copy = dynamic_cast<CPlvFieldUnknown*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_GetFileCtrlID(), PlvMakeCtrlID("%abc"));
    EXPECT_EQ(copy->_GetFieldAttr(), 0x03000000u);
}

TEST(FieldExchange, CodeEditableAndDirtyTravelThroughTheSet)
{
    CPlvFieldPath field;
    CKwzParameterSet in(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(in.SetString(PLVFIELD_ITEM_CODE, L"$P"));
    ASSERT_TRUE(in.SetUInt(PLVFIELD_ITEM_EDITABLE, 6, 1));
    ASSERT_TRUE(in.SetUInt(PLVFIELD_ITEM_DIRTY, 6, 1));
    ASSERT_TRUE(field._InitCtrl(nullptr, in.GetInterface()));
    EXPECT_STREQ(field._GetText(), L"$P");
    EXPECT_EQ(field._GetAttributes(), PLVFIELD_ATTR_EDITABLE | PLVFIELD_ATTR_DIRTY);

    // Cleared so that the set shows the field's present state and not the value it was given.
    field.SetDirty(false);
    CKwzParameterSet out(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(field.GetProperties(out.GetInterface()));
    EXPECT_STREQ(out.GetString(PLVFIELD_ITEM_CODE), L"$P");
    EXPECT_EQ(out.GetUInt(PLVFIELD_ITEM_EDITABLE), 1u);
    EXPECT_EQ(out.GetUInt(PLVFIELD_ITEM_DIRTY), 0u);

    CPlvFieldUnknown unknown;
    // The unknown kind accepts the set but takes no code from it.
    EXPECT_TRUE(unknown._InitCtrl(nullptr, in.GetInterface()));
    EXPECT_STREQ(unknown._GetText(), L"");
}

class MenuRecorder : public IPlvMenuBuilder {
public:
    bool AddMenuItem(int32_t, int32_t, uint32_t command, const wchar_t* caption, int32_t enable, int32_t) override
    {
        // The caption becomes a string of its own, so it may go away after the call, but it must
        // not be null.
        entries.push_back({command, caption, enable});
        return true;
    }
    struct Entry {
        uint32_t command;
        std::wstring caption;
        int32_t enable;
    };
    std::vector<Entry> entries;
};

TEST(FieldMenu, ModifyAndDeleteEntries)
{
    PlvLoadStringProc::Scoped strings(HostStrings);
    CPlvFieldPath field;
    MenuRecorder menu;
    ASSERT_TRUE(field._AddMenuItems(1, &menu));
    ASSERT_EQ(menu.entries.size(), 2u);
    EXPECT_EQ(menu.entries[0].command, PLVCTRL_CMD_MODIFY);
    EXPECT_EQ(menu.entries[0].enable, 1);
    // "Modify Path(&M)..." from the fallback format, "Del Path" from the host's.
    EXPECT_EQ(menu.entries[0].caption,
              L"U+004d006f0064006900660079002000500061007400680028002600"
              L"4d0029002e002e002e");
    EXPECT_EQ(menu.entries[1].command, PLVFIELD_CMD_DELETE);
    EXPECT_EQ(menu.entries[1].enable, 0);
    // Captions come as U+ and four hex digits per character: Del Path has 8 characters, which
    // makes 32 digits.
    EXPECT_EQ(menu.entries[1].caption, L"U+00440065006c00200050006100740068");
    EXPECT_FALSE(field._AddMenuItems(1, nullptr));
}

// ---- Result styles ------------------------------------------------------------------------

TEST(FieldStyle, ItalicStylesMarkExactlyColourAndItalic)
{
    for (uint32_t style : {PLVFIELD_STYLE_RED, PLVFIELD_STYLE_BLUE}) {
        CPlvCharShapeCtx ctx;
        ctx._SetTags(PLV_CS_UNSET);
        PlvSetFieldStyle(style, ctx, 0);
        for (uint32_t id = PLV_CSP_FIRST; id < PLV_CSP_FIRST + PLV_CSP_COUNT; ++id)
            EXPECT_EQ(ctx._IsSpecified(id), id == 16436 || id == 16427) << std::hex << id;
        EXPECT_FALSE(PlvIsFieldStyleMissing(style, ctx, 0));
        ctx._SetItalic(0);
        EXPECT_TRUE(PlvIsFieldStyleMissing(style, ctx, 0));
    }
    CPlvCharShapeCtx other;
    other._SetTags(PLV_CS_UNSET);
    // A style the function does not know sets nothing and does not count as missing.
    PlvSetFieldStyle(0x400, other, 0);
    EXPECT_FALSE(other._IsSpecified(16436));
    EXPECT_FALSE(PlvIsFieldStyleMissing(0x400, other, 0));
    EXPECT_TRUE(PlvIsFieldStyleMissing(PLVFIELD_STYLE_RED, other, 0));
}

class HyperlinkStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops path variables left from earlier and points ProgramInfo at a temporary folder, so
        // the first test meets no stored settings and the second sees its own.
        _IntSystemReleasePath();
        ASSERT_TRUE(_IntAddPathVar(L"ProgramInfo", m_dir.Path().wstring().c_str()));
    }
    void TearDown() override { _IntSystemReleasePath(); }
    PlvTempFolder m_dir;
};

TEST_F(HyperlinkStyleTest, DefaultsWithoutSettings)
{
    CPlvCharShapeCtx ctx;
    ctx._SetTags(PLV_CS_UNSET);
    PlvSetFieldStyle(PLVFIELD_STYLE_HYPERLINK, ctx, PLVFIELD_LINK_FULL);
    EXPECT_EQ(ctx._GetShadeColor(), PLVFIELD_COLOR_NO_BACKGROUND);
    EXPECT_EQ(ctx._GetTextColor(), PLVFIELD_COLOR_BLUE);
    EXPECT_EQ(ctx._GetUnderlineShape(), 1u);
    EXPECT_EQ(ctx._GetUnderlineColor(), PLVFIELD_COLOR_BLUE);
    for (uint32_t id : {16437u, 16436u, 16438u, 16439u})
        EXPECT_TRUE(ctx._IsSpecified(id)) << id;
    EXPECT_FALSE(ctx._IsSpecified(16384));
    EXPECT_FALSE(PlvIsHyperlinkStyleMissing(ctx, PLVFIELD_LINK_FULL));
    // The opened colour is not there yet.
    EXPECT_TRUE(PlvIsHyperlinkStyleMissing(ctx, PLVFIELD_LINK_OPENED));

    // A later bit overrides the colours of an earlier one.
    PlvSetHyperlinkStyle(ctx, PLVFIELD_LINK_OPENED | PLVFIELD_LINK_UNOPENED);
    EXPECT_EQ(ctx._GetTextColor(), PLVFIELD_COLOR_BLUE);
    PlvSetHyperlinkStyle(ctx, PLVFIELD_LINK_OPENED);
    EXPECT_EQ(ctx._GetTextColor(), PLVFIELD_COLOR_OPENED);
    EXPECT_EQ(ctx._GetUnderlineColor(), PLVFIELD_COLOR_OPENED);
    EXPECT_FALSE(PlvIsHyperlinkStyleMissing(ctx, PLVFIELD_LINK_OPENED));
}

TEST_F(HyperlinkStyleTest, SettingsReplaceTheDefaults)
{
    {
        // The inner block ends the registry object before the style functions read the settings.
        CommonMain::XMLRegistry registry(L"PLV\\HyperLink\\Setting", CommonMain::XMLRegistry::kSystem);
        ASSERT_TRUE(registry.SetULong(L"backcolor", 0xFF0000FFEEEEEEul));
        ASSERT_TRUE(registry.SetULong(L"unopenedcolor", 0xFF0000FF112233ul));
        ASSERT_TRUE(registry.SetInt(L"underline", 0));
    }
    CPlvCharShapeCtx ctx;
    ctx._SetTags(PLV_CS_UNSET);
    PlvSetHyperlinkStyle(ctx, PLVFIELD_LINK_FULL);
    EXPECT_EQ(ctx._GetShadeColor(), 0xFF0000FFEEEEEEull);
    EXPECT_EQ(ctx._GetTextColor(), 0xFF0000FF112233ull);
    EXPECT_EQ(ctx._GetUnderlineShape(), 0u);
    // An underline shape of 0 is what the settings ask for, so it does not count as missing.
    EXPECT_FALSE(PlvIsHyperlinkStyleMissing(ctx, PLVFIELD_LINK_UNOPENED));
    // The background from the settings is part of the check even when just the unopened bit is
    // asked for.
    ctx._SetShadeColor(PLVFIELD_COLOR_NO_BACKGROUND);
    EXPECT_TRUE(PlvIsHyperlinkStyleMissing(ctx, PLVFIELD_LINK_UNOPENED));
}

}  // namespace
