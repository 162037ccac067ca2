// Face names of an import: a listed face of exactly that name, else the default face.
#include "filters/library/CImportFaces.h"

#include <gtest/gtest.h>

#include "tests/engine/text/support/CharShapeFixtures.h"

namespace {

TEST(ImportFaces, ListedFacesStayOthersTakeTheDefault)
{
    CharShapeEnv env;
    CImportFaces faces;
    const std::wstring fallback = faces.Default();
    ASSERT_FALSE(fallback.empty());
    EXPECT_EQ(faces.Resolve(L"Serif Two"), L"Serif Two");
    for (const wchar_t* other : {L"serif two", L"Serif", L"Nowhere Sans", L""})
        EXPECT_EQ(faces.Resolve(other), fallback) << std::wstring(other);
    // A face of the other language class is not one of the import's.
    EXPECT_EQ(faces.Resolve(L"Plain Other"), fallback);
}

}  // namespace
