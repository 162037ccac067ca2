/*
 * Checks how a picture is converted into a PNG copy in the temporary folder and how such a copy is
 * removed again. MakePictureCopy reaches the designer through the global engine and its drawing
 * library, so the fixture wires up that chain and binds the Temp path variable before each test.
 * The designer double only records the request and writes no file, which leaves the tests free to
 * judge the path, the arguments and the clean-up separately.
 */
#include "engine/shell/CPlvEngineMisc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/shell/CDummyPlvEngineSite.h"
#include "foundation/KwzPathVar.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/support/PlvTempFolder.h"

namespace {

namespace fs = std::filesystem;

// A designer that records the conversions asked and answers as told.
class ConvertingDesigner : public DesignerDouble {
public:
    // Both pointers are read as zero-terminated wide paths and copied at once, so the records stay
    // valid after the caller's strings are gone.
    bool ImageOperationF(const void* source, const void* target, uint8_t kind, int32_t width, int32_t height,
                         uint8_t) override
    {
        sources.push_back(static_cast<const wchar_t*>(source));
        targets.push_back(static_cast<const wchar_t*>(target));
        kinds.push_back(kind);
        // Packs both sides into one number: 1024 by 1024 becomes 10241024. The packing is
        // unambiguous while the height stays below 10000.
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
    // The engine's pointers are filled in before the global is set, and the picture the tests copy
    // from is written last.
    PictureCopy()
    {
        m_present.designer = &m_designer;
        m_engine.site = &m_site;
        m_engine.presentEngine = &m_present;
        g_pPlvEngine = &m_engine;
        // Any earlier binding of the name goes first, so that it stands for this test's folder.
        _IntRemovePathVar(L"Temp");
        _IntAddPathVar(L"Temp", m_temp.Path().wstring().c_str());
        PlvWriteFile(m_pictures / "photo.jpeg", {1, 2, 3});
    }
    ~PictureCopy() override
    {
        // The global is cleared while m_engine still exists; the members are destroyed only after
        // this body.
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
    EXPECT_TRUE(m_misc.MakePictureCopy(path));
    EXPECT_EQ(path, Copy("photo.png"));
    // The double creates nothing, so the file's absence shows that the older copy was deleted.
    EXPECT_FALSE(fs::exists(m_temp / "photo.png"));
    EXPECT_EQ(m_designer.sources, std::vector<std::wstring>({original}));
    EXPECT_EQ(m_designer.targets, std::vector<std::wstring>({Copy("photo.png")}));
    EXPECT_EQ(m_designer.kinds, std::vector<int>({18}));
    EXPECT_EQ(m_designer.sizes, std::vector<int32_t>({1024 * 10000 + 1024}));
}

TEST_F(PictureCopy, LeavesThePathWhenItCannotCopy)
{
    const std::wstring original = (m_pictures / "photo.jpeg").wstring();
    std::wstring path = original;
    // The designer is reached but refuses; the path must then still name the original.
    m_designer.converts = false;
    EXPECT_FALSE(m_misc.MakePictureCopy(path));
    EXPECT_EQ(path, original);
    m_designer.converts = true;

    std::wstring missing = (m_pictures / "none.jpeg").wstring();
    EXPECT_FALSE(m_misc.MakePictureCopy(missing));

    // The designer would convert again by now, so only the switched-off option can cause this
    // refusal.
    m_site.SetOption(PLVSITE_OPTION_CONVERT_PICTURES, 0);
    EXPECT_FALSE(m_misc.MakePictureCopy(path));
    m_site.SetOption(PLVSITE_OPTION_CONVERT_PICTURES, 1);

    // Without the variable there is no folder to aim at.
    _IntRemovePathVar(L"Temp");
    EXPECT_FALSE(m_misc.MakePictureCopy(path));
    EXPECT_EQ(path, original);
    // The one recorded target comes from the first call, where the designer refused. The missing
    // source, the option and the unbound folder each stopped the call before the designer was
    // asked.
    EXPECT_EQ(m_designer.targets.size(), 1u);
}

TEST_F(PictureCopy, RemovesOnlyACopyInTheTemporaryFolder)
{
    PlvWriteFile(m_temp / "photo.png", {1});
    PlvWriteFile(m_temp / "notes.txt", {1});
    fs::create_directory(m_temp / "sub");
    PlvWriteFile(m_temp / "sub" / "inner.png", {1});
    PlvWriteFile(m_pictures / "outside.png", {1});

    // With false the copy is accepted but left on disk; only true deletes it.
    EXPECT_EQ(m_misc.RemovePictureCopy(Copy("photo.png"), false), 0);
    EXPECT_TRUE(fs::exists(m_temp / "photo.png"));
    // Refused in turn: another extension, a subfolder, another folder, a path with a parent step
    // even though it leads to a real copy, the folder itself, and a name that is only an
    // extension.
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
    // The copy went with the previous call, so a repeated removal is an error rather than a silent
    // success.
    EXPECT_NE(m_misc.RemovePictureCopy(Copy("photo.png"), true), 0);
}

}  // namespace
