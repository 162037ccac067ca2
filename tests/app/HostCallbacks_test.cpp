// The host's drawing contexts as the engine gets them: a bitmap for a paint whose user
// space runs downward from the top edge at the asked scale, kept until given back.
#include "app/bridge/HostCallbacks.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "app/bridge/HostContextRegistry.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "platform/graphics/CBitmapContext.h"

namespace {

uint32_t PixelAt(const CBitmapContext& bitmap, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(bitmap.Data() + static_cast<ptrdiff_t>(y) * bitmap.Stride())[x];
}

TEST(HostCallbacksTest, ASizedContextIsWhiteFlippedAndScaled)
{
    const int32_t size[2] = {200, 100};
    CGraphicsContext* context = HostCallbacks::getCGContextWithSize(size, 50);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(HostContextRegistry::heldCount(), 1u);
    auto* bitmap = dynamic_cast<CBitmapContext*>(context);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelAt(*bitmap, 199, 99), 0xFFFFFFFFu);
    // A unit square at the origin lands in the top-left corner, half a pixel wide.
    context->SetRGBFillColor(0, 0, 0, 1);
    context->BeginPath();
    context->AddRect(GRect{0, 0, 1, 1});
    context->FillPath();
    EXPECT_NE(PixelAt(*bitmap, 0, 0), 0xFFFFFFFFu);
    EXPECT_NE(PixelAt(*bitmap, 0, 0), 0xFF000000u) << "it covers only part of the pixel";
    EXPECT_EQ(PixelAt(*bitmap, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*bitmap, 0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*bitmap, 0, 99), 0xFFFFFFFFu);
    HostCallbacks::releaseAndClearCGContext(context);
    EXPECT_EQ(HostContextRegistry::heldCount(), 0u);
}

TEST(HostCallbacksTest, NoContextForASizeNoBitmapMayHave)
{
    for (const auto& size : {std::pair{0, 10}, std::pair{-5, 10}, std::pair{1 << 20, 1 << 20}}) {
        const int32_t asked[2] = {size.first, size.second};
        EXPECT_EQ(HostCallbacks::getCGContextWithSize(asked, 100), nullptr) << size.first << " x " << size.second;
    }
    EXPECT_EQ(HostContextRegistry::heldCount(), 0u);
    // Giving back a context the registry never made leaves it alone.
    HostCallbacks::releaseAndClearCGContext(HostCallbacks::getCGContext());
    EXPECT_NE(HostCallbacks::getCGContext(), nullptr);
}

// The engine's paste asks whether the clipboard holds a text or a picture.
TEST(HostCallbacksTest, ThePasteboardQuestionsAnswerInTheirByte)
{
    QGuiApplication::clipboard()->setText("words");
    uint8_t has = 7;
    EXPECT_EQ(HostCallbacks::dispatcher(PLV_FRAMEAPI_PASTEBOARD_HAS_TEXT, &has, 0), 0);
    EXPECT_EQ(has, 1);
    EXPECT_EQ(HostCallbacks::dispatcher(PLV_FRAMEAPI_PASTEBOARD_HAS_PICTURE, &has, 0), 0);
    EXPECT_EQ(has, 0);
    QGuiApplication::clipboard()->setText(" \n");
    EXPECT_EQ(HostCallbacks::dispatcher(PLV_FRAMEAPI_PASTEBOARD_HAS_TEXT, &has, 0), 0);
    EXPECT_EQ(has, 0);
}

}  // namespace
