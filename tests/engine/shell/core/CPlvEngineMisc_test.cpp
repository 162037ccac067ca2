/*
 * Checks how CPlvEngineMisc makes a PNG copy of a picture in the temporary folder, deletes such a
 * copy, and passes picture and font questions on to the drawing library's designer. The picture
 * tests hang a designer on the published engine, and the site's option and the Temp path variable
 * decide whether a conversion is tried. The forwarding tests ask first without a designer, then
 * install one for the rest of the scope. The designers are doubles that log or script their
 * answers, so no real picture is converted.
 */
#include "engine/shell/core/CPlvEngineMisc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/IPresentTypography.h"
#include "engine/shell/core/CDummyPlvEngineSite.h"
#include "foundation/KwzPathVar.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/drawing/support/ScriptedTypography.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

// A designer that records the conversions asked and answers as told.
class ConvertingDesigner : public DesignerDouble {
public:
    // Reads both pointers as wide-character paths, logs the call and answers with converts, but
    // writes no target file. The two sizes are packed into one number, 1024 by 1024 becoming
    // 10241024, which stays unambiguous while the height is below 10000.
    bool ImageOperationF(const void* source, const void* target, uint8_t kind, int32_t width, int32_t height,
                         uint8_t) override
    {
        sources.push_back(static_cast<const wchar_t*>(source));
        targets.push_back(static_cast<const wchar_t*>(target));
        kinds.push_back(kind);
        sizes.push_back(width * 10000 + height);
        return converts;
    }
    bool converts = true;
    std::vector<std::wstring> sources;
    std::vector<std::wstring> targets;
    std::vector<int> kinds;
    std::vector<int32_t> sizes;
};

// An engine with a site and a drawing library whose designer converts, and "${Temp}"
// bound to a private folder.
class PictureCopy : public testing::Test {
protected:
    // m_misc is handed none of these objects, so the published engine is its way to the site and
    // the designer. Temp is unbound first so that the binding in force is this test's folder.
    PictureCopy()
    {
        m_present.designer = &m_designer;
        m_engine.site = &m_site;
        m_engine.presentEngine = &m_present;
        g_pPlvEngine = &m_engine;
        _IntRemovePathVar(L"Temp");
        _IntAddPathVar(L"Temp", m_temp.Path().wstring().c_str());
        PlvWriteFile(m_pictures / "photo.jpeg", {1, 2, 3});
    }
    // Runs before the members are destroyed, so the global pointer and the path variable are
    // cleared while the engine and the folder they name still exist.
    ~PictureCopy() override
    {
        g_pPlvEngine = nullptr;
        _IntRemovePathVar(L"Temp");
    }
    std::wstring Copy(const char* name) const { return (m_temp / name).wstring(); }

    PlvTempFolder m_temp;
    PlvTempFolder m_pictures;
    ConvertingDesigner m_designer;
    PresentEngineDouble m_present;
    CDummyPlvEngineSite m_site;
    TestEngine m_engine;
    CPlvEngineMisc m_misc;
};

TEST_F(PictureCopy, AimsAtAPngOfTheSameNameInTheTemporaryFolder)
{
    const std::wstring original = (m_pictures / "photo.jpeg").wstring();
    // An older copy is removed before the conversion.
    PlvWriteFile(m_temp / "photo.png", {9});
    std::wstring path = original;
    // The argument is both input and result: on success the path of photo.jpeg is replaced by that
    // of its copy.
    EXPECT_TRUE(m_misc.MakePictureCopy(path));
    EXPECT_EQ(path, Copy("photo.png"));
    // The designer double writes nothing, so a missing file here shows that the old copy was
    // deleted and not merely overwritten.
    EXPECT_FALSE(fs::exists(m_temp / "photo.png"));
    EXPECT_EQ(m_designer.sources, std::vector<std::wstring>({original}));
    EXPECT_EQ(m_designer.targets, std::vector<std::wstring>({Copy("photo.png")}));
    EXPECT_EQ(m_designer.kinds, std::vector<int>({18}));
    EXPECT_EQ(m_designer.sizes, std::vector<int32_t>({1024 * 10000 + 1024}));
}

// Takes the reasons for failure one at a time and puts the designer and the option back before the
// next: a designer that refuses, a picture that does not exist, the option switched off, and no
// Temp folder. Only the first gets as far as the designer, so one target is logged at the end.
TEST_F(PictureCopy, LeavesThePathWhenItCannotCopy)
{
    const std::wstring original = (m_pictures / "photo.jpeg").wstring();
    std::wstring path = original;
    m_designer.converts = false;
    EXPECT_FALSE(m_misc.MakePictureCopy(path));
    EXPECT_EQ(path, original);
    m_designer.converts = true;

    std::wstring missing = (m_pictures / "none.jpeg").wstring();
    EXPECT_FALSE(m_misc.MakePictureCopy(missing));

    m_site.SetOption(PLVSITE_OPTION_CONVERT_PICTURES, 0);
    EXPECT_FALSE(m_misc.MakePictureCopy(path));
    m_site.SetOption(PLVSITE_OPTION_CONVERT_PICTURES, 1);

    _IntRemovePathVar(L"Temp");
    EXPECT_FALSE(m_misc.MakePictureCopy(path));
    EXPECT_EQ(path, original);
    EXPECT_EQ(m_designer.targets.size(), 1u);
}

// The copy of clip.png would have the picture's own path. As an older copy is deleted before the
// conversion, going on would destroy the original, so the call has to refuse before that step.
TEST_F(PictureCopy, KeepsAPictureThatWouldBeItsOwnCopy)
{
    PlvWriteFile(m_temp / "clip.png", {1, 2});
    std::wstring path = Copy("clip.png");
    EXPECT_FALSE(m_misc.MakePictureCopy(path));
    EXPECT_EQ(path, Copy("clip.png"));
    EXPECT_EQ(PlvReadFile(m_temp / "clip.png"), std::vector<uint8_t>({1, 2})) << "the picture is still there";
    EXPECT_TRUE(m_designer.targets.empty());
}

TEST_F(PictureCopy, RemovesOnlyACopyInTheTemporaryFolder)
{
    PlvWriteFile(m_temp / "photo.png", {1});
    PlvWriteFile(m_temp / "notes.txt", {1});
    fs::create_directory(m_temp / "sub");
    PlvWriteFile(m_temp / "sub" / "inner.png", {1});
    PlvWriteFile(m_pictures / "outside.png", {1});

    // 0 means success. With false the call accepts the path but leaves the file; the same path
    // with true deletes it further down.
    EXPECT_EQ(m_misc.RemovePictureCopy(Copy("photo.png"), false), 0);
    EXPECT_TRUE(fs::exists(m_temp / "photo.png"));
    // The refused paths are a wrong extension, a subfolder, another folder, a dot-dot path, the
    // folder itself and a bare extension. The dot-dot path would resolve to photo.png, which is a
    // proper copy, yet it is refused as written and the file must survive.
    for (const std::wstring& kept :
         {Copy("notes.txt"), (m_temp / "sub" / "inner.png").wstring(), (m_pictures / "outside.png").wstring(),
          Copy("sub/../photo.png"), m_temp.Path().wstring(), Copy(".png")}) {
        EXPECT_NE(m_misc.RemovePictureCopy(kept, true), 0);
    }
    EXPECT_TRUE(fs::exists(m_temp / "notes.txt"));
    EXPECT_TRUE(fs::exists(m_temp / "sub" / "inner.png"));
    EXPECT_TRUE(fs::exists(m_pictures / "outside.png"));
    EXPECT_TRUE(fs::exists(m_temp / "photo.png"));
    EXPECT_EQ(m_misc.RemovePictureCopy(Copy("photo.png"), true), 0);
    EXPECT_FALSE(fs::exists(m_temp / "photo.png"));
    EXPECT_NE(m_misc.RemovePictureCopy(Copy("photo.png"), true), 0);
}

}  // namespace

// A designer that logs what its picture and colour operations are given and answers
// with marks of its own.
class RecordingDesigner : public DesignerDouble {
public:
    IPresentObject* ImageOperationA(const void* picture, uint32_t color) override
    {
        pictures.push_back(picture);
        log.push_back("A " + std::to_string(color));
        return Mark(1);
    }
    IPresentObject* ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color) override
    {
        paths.emplace_back(path);
        log.push_back("B " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(color));
        return Mark(2);
    }
    // Answers false, just as the call without a designer does, so the log entry is what shows that
    // the designer was reached.
    bool ImageOperationH(const void* picture, uint8_t value) override
    {
        pictures.push_back(picture);
        log.push_back("H " + std::to_string(value));
        return false;
    }
    // Gives a distinct non-null address, 16 for Mark(1) and 32 for Mark(2). No object lives there,
    // so the pointer may be compared but not followed.
    static IPresentObject* Mark(uintptr_t n) { return reinterpret_cast<IPresentObject*>(n * 16); }

    std::vector<std::string> log;
    std::vector<const void*> pictures;
    std::vector<std::wstring> paths;
};

// The scripted typography, with answers of its own for the questions it has no script for.
class AnsweringTypography : public ScriptedTypography {
public:
    // Each answer depends on its argument, so a lost or swapped one can show: character 9 gives 9
    // % 7 = 2.
    int32_t GetCharClass(uint32_t character) override { return static_cast<int32_t>(character % 7); }
    int32_t ReservedB(intptr_t value) override { return static_cast<int32_t>(value) + 1; }
    int32_t ReservedC(intptr_t first, intptr_t second) override { return static_cast<int32_t>(first * second); }
};

class ForwardingDesigner : public DesignerDouble {
public:
    IPresentTypography* GetTypography() override { return &typography; }
    AnsweringTypography typography;
};

TEST(EngineMiscForwarding, DesignerOperationsTakeTheArgumentsAndGiveTheAnswers)
{
    CPlvEngineMisc misc;
    const int picture = 0;
    EXPECT_EQ(misc.ImageOperationA(&picture, 5), nullptr);
    EXPECT_EQ(misc.ImageOperationB(L"p", 1, 2, 3), nullptr);
    EXPECT_FALSE(misc.ImageOperationH(&picture));
    EXPECT_FALSE(misc.ImageOperationF(&picture, &picture, 1, 2, 3, 4));

    RecordingDesigner designer;
    ScopedPresentDesigner scope(&designer);
    EXPECT_EQ(misc.ImageOperationA(&picture, 5), RecordingDesigner::Mark(1));
    EXPECT_EQ(misc.ImageOperationB(L"p.png", 1, 2, 3), RecordingDesigner::Mark(2));
    // The caller passes no value here, and the designer is given 0 for it, logged as "H 0".
    EXPECT_FALSE(misc.ImageOperationH(&picture));
    EXPECT_EQ(designer.log, (std::vector<std::string>{"A 5", "B 1 2 3", "H 0"}));
    EXPECT_EQ(designer.pictures, (std::vector<const void*>{&picture, &picture}));
    EXPECT_EQ(designer.paths, std::vector<std::wstring>{L"p.png"});
}

TEST(EngineMiscForwarding, TypographyContextAsksTheDrawingLibrary)
{
    CPlvEngineMisc misc;
    const CPlvPresentTypographyCtx& fonts = misc.GetTypographyCtx();
    wchar_t buffer[PRESENT_FONT_NAME_CAPACITY] = L"kept";
    uint16_t weight = 0;
    uint32_t first = 0xFFFFFFFF;
    uint32_t second = 0;
    // Without a drawing library nothing is answered or written.
    EXPECT_FALSE(fonts.FontExist(0, L"Sans"));
    fonts.GetDefaultFontName(1, buffer, PRESENT_FONT_NAME_CAPACITY);
    EXPECT_EQ(fonts.GetSystemFontName(L"serif", buffer), 0);
    EXPECT_EQ(fonts.GetCharClass(9), 0);
    EXPECT_STREQ(buffer, L"kept");

    ForwardingDesigner designer;
    AnsweringTypography& typography = designer.typography;
    typography.missing = {L"Gone"};
    typography.defaultNames[1] = L"Ming";
    typography.baseNames[L"Sans Bold"] = L"Sans";
    typography.systemNames[L"serif"] = L"Serif";
    typography.substitutes[L"Arial"] = L"Liberation Sans";
    typography.candidates = {L"First", L"Second"};
    ScopedPresentDesigner scope(&designer);
    EXPECT_TRUE(fonts.FontExist(0, L"Sans"));
    EXPECT_FALSE(fonts.FontExist(0, L"Gone"));
    fonts.GetDefaultFontName(1, buffer, PRESENT_FONT_NAME_CAPACITY);
    EXPECT_STREQ(buffer, L"Ming");
    EXPECT_EQ(fonts.GetBaseFontName(L"Sans Bold", buffer, &weight), 1);
    EXPECT_STREQ(buffer, L"Sans");
    EXPECT_EQ(weight, 400);
    EXPECT_EQ(fonts.GetSystemFontName(L"serif", buffer), 1);
    EXPECT_STREQ(buffer, L"Serif");
    EXPECT_EQ(fonts.GetCharClass(9), 2);
    EXPECT_EQ(fonts.GetSubstFontNameSimple(L"Arial", buffer), 1);
    EXPECT_STREQ(buffer, L"Liberation Sans");
    // The call is repeated with the same two variables and moves on to the next candidate, so
    // buffer ends with the second name and second is 2.
    EXPECT_EQ(fonts.GetSubstClassFontNameSimple(0, L"Arial", buffer, &first, &second), 1);
    EXPECT_EQ(fonts.GetSubstClassFontNameSimple(0, L"Arial", buffer, &first, &second), 1);
    EXPECT_STREQ(buffer, L"Second");
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(fonts.ReservedB(41), 42);
    EXPECT_EQ(fonts.ReservedC(6, 7), 42);
}
