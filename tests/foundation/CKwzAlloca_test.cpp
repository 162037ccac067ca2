#include "foundation/CKwzAlloca.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The address sanitizer's leak check is what fails these when a block is lost.
TEST(CKwzAllocaBuffer, HolderFreesItsBlock)
{
    CKwzAlloca unused;
    CKwzAlloca holder;
    auto* bytes = static_cast<unsigned char*>(holder._AllocBuffer(300000));
    ASSERT_NE(bytes, nullptr);
    std::memset(bytes, 0xAB, 300000);
    EXPECT_EQ(bytes[299999], 0xAB);
    EXPECT_NE(holder._AllocBuffer(16), nullptr) << "a second request replaces the first block";
}

}  // namespace
