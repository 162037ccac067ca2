#include "platform/quicklook/CPreviewGeneratorPlugin.h"

#include <gtest/gtest.h>

namespace {

// Loading a working plug-in is exercised with the preview plug-in itself; here, the ways a
// library can fail to be one.
TEST(CPreviewGeneratorPlugin, SaysWhyALibraryIsNoPlugin)
{
    CPreviewGeneratorPlugin plugin;
    EXPECT_FALSE(plugin.Load("/nonexistent/ploravineql.so"));
    EXPECT_NE(plugin.Error().find("cannot load /nonexistent/ploravineql.so"), std::string::npos) << plugin.Error();
    EXPECT_EQ(plugin.Library(), nullptr);

    // A real library without the factory.
    EXPECT_FALSE(plugin.Load("libz.so.1"));
    EXPECT_EQ(plugin.Error(), "libz.so.1 has no preview generator factory");
    EXPECT_EQ(plugin.Library(), nullptr);
    EXPECT_EQ(plugin.Generator(), nullptr);
    EXPECT_EQ(plugin.GeneratePreview(nullptr, "book.qdm"), kPreviewNoInterface);
    EXPECT_EQ(plugin.GenerateThumbnail(nullptr, "book.qdm", GSize{64, 64}), kPreviewNoInterface);
}

}  // namespace
