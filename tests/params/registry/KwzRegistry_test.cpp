/*
 * Exercises an in-memory registry of hives, keys and typed values, first through the
 * _InterRegistry functions and then through their _IntReg front ends. The first group returns true
 * or false, the second 0 or -1 and takes a flag that must be on for a call to do anything. Keys
 * are passed around as handles that stand for CRegistryKey objects, and a handle is refused once
 * its key has been deleted. Sizes and lengths passed by pointer work both ways: capacity going in,
 * the size found coming out.
 */
#include "params/registry/KwzRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The store is process-wide: every test starts from an empty one.
class KwzRegistry : public ::testing::Test {
protected:
    // Clearing before a test guards against keys left by other code in the process, and clearing
    // afterwards leaves none for the next.
    void SetUp() override { _InterRegistryClear(); }
    void TearDown() override { _InterRegistryClear(); }
};

// Creating a path makes its missing parents too, so B can be opened although just the full path to
// C was created.
TEST_F(KwzRegistry, CreateOpenAndEnumerateKeys)
{
    KwzRegKey c = 0;
    ASSERT_TRUE(_InterRegistryCreateKey(KWZ_HKEY_CURRENT_USER, L"Tree\\B\\C", &c));
    KwzRegKey b = 0;
    ASSERT_TRUE(_InterRegistryExistSubkey(KWZ_HKEY_CURRENT_USER, L"tree\\b", &b));  // letters in either case
    // The hive counts as level 1, which makes Tree level 2 and B level 3.
    EXPECT_EQ(reinterpret_cast<CRegistryKey*>(b)->GetKeyLevel(), 3u);
    uint32_t subkeys = 0;
    uint32_t longest = 0;
    // The 9 is a marker: the query has to overwrite it with 0 and not merely leave it alone.
    uint32_t values = 9;
    ASSERT_TRUE(_InterRegistryQueryInfoKey(b, &subkeys, &longest, &values, nullptr, nullptr));
    EXPECT_EQ(subkeys, 1u);
    // The longest name is counted without its terminator: "C" gives 1.
    EXPECT_EQ(longest, 1u);
    EXPECT_EQ(values, 0u);

    KwzRegKey again = 0;
    ASSERT_TRUE(_InterRegistryCreateKey(b, L"C", &again));  // existing: the same key
    EXPECT_EQ(again, c);
    ASSERT_TRUE(_InterRegistryCreateKey(b, L"Longer", &again));
    wchar_t name[8];
    EXPECT_TRUE(_InterRegistryEnumKey(b, 1, name, 8));
    EXPECT_STREQ(name, L"Longer");
    // "Longer" needs 7 places with its terminator, so a buffer of 8 is enough and one of 6 is
    // refused. Index 2 then fails because B has two subkeys, 0 and 1.
    EXPECT_FALSE(_InterRegistryEnumKey(b, 1, name, 6));  // does not fit
    EXPECT_FALSE(_InterRegistryEnumKey(b, 2, name, 8));
    EXPECT_FALSE(_InterRegistryExistSubkey(KWZ_HKEY_LOCAL_MACHINE, L"Tree", &again));  // hives are apart

    KwzRegKey self = 0;
    // A null path names the key itself.
    ASSERT_TRUE(_InterRegistryExistSubkey(b, nullptr, &self));
    EXPECT_EQ(self, b);
    EXPECT_STREQ(reinterpret_cast<CRegistryKey*>(b)->GetParent()->GetParent()->GetName().c_str(), L"HKEY_CURRENT_USER");
}

TEST_F(KwzRegistry, TypedValues)
{
    KwzRegKey key = 0;
    ASSERT_TRUE(_InterRegistryCreateKey(KWZ_HKEY_LOCAL_MACHINE, L"Values", &key));
    const uint32_t number = 42;
    ASSERT_TRUE(_InterRegistrySetValueEx(key, L"n", KWZ_REG_DWORD, reinterpret_cast<const uint8_t*>(&number), 4));
    const uint8_t blob[] = {1, 2, 3};
    // A value keeps the type it was first given. The refused write must also leave the data alone,
    // which the read of 42 below confirms.
    EXPECT_FALSE(_InterRegistrySetValueEx(key, L"n", KWZ_REG_BINARY, blob, 3));  // another type
    ASSERT_TRUE(_InterRegistrySetValueEx(key, L"blob", KWZ_REG_BINARY, blob, 3));

    uint32_t type = 0;
    uint32_t read = 0;
    uint32_t size = 4;
    ASSERT_TRUE(_InterRegistryQueryValueEx(key, L"n", &type, reinterpret_cast<uint8_t*>(&read), &size));
    EXPECT_EQ(type, KWZ_REG_DWORD);
    EXPECT_EQ(read, 42u);
    uint8_t small[2] = {};
    size = 2;
    EXPECT_FALSE(_InterRegistryQueryValueEx(key, L"blob", &type, small, &size));  // does not fit
    // After a refusal the size holds what is needed, so a caller can make a larger buffer and ask
    // again.
    EXPECT_EQ(size, 3u);
    // This differs from key names, which are found in either case.
    EXPECT_FALSE(_InterRegistryQueryValueEx(key, L"N", &type, nullptr, &size));  // names are exact

    wchar_t name[8];
    uint8_t data[8];
    uint32_t dataSize = sizeof data;
    // Values are listed in the order they were set, not by name: "n" is index 0 and "blob" index
    // 1.
    ASSERT_TRUE(_InterRegistryEnumValue(key, 1, name, 8, &type, data, &dataSize));
    EXPECT_STREQ(name, L"blob");
    EXPECT_EQ(dataSize, 3u);
    EXPECT_EQ(std::memcmp(data, blob, 3), 0);
    EXPECT_FALSE(_InterRegistryEnumValue(key, 2, name, 8, &type, nullptr, nullptr));

    uint32_t values = 0;
    uint32_t longestName = 0;
    uint32_t longestData = 0;
    ASSERT_TRUE(_InterRegistryQueryInfoKey(key, nullptr, nullptr, &values, &longestName, &longestData));
    EXPECT_EQ(values, 2u);
    // The two maxima may come from different values. The longest name is "blob" with 4 letters,
    // while the largest data is the 4-byte number, since the blob has 3 bytes.
    EXPECT_EQ(longestName, 4u);
    EXPECT_EQ(longestData, 4u);
    EXPECT_TRUE(_InterRegistryDeleteValue(key, L"n"));
    EXPECT_FALSE(_InterRegistryDeleteValue(key, L"n"));
    ASSERT_TRUE(_InterRegistryQueryInfoKey(key, nullptr, nullptr, &values, nullptr, nullptr));
    EXPECT_EQ(values, 1u);
}

TEST_F(KwzRegistry, DefaultTextAndStrings)
{
    KwzRegKey key = 0;
    ASSERT_TRUE(_InterRegistryCreateKey(KWZ_HKEY_CLASSES_ROOT, L"Texts\\Sub", &key));
    // Setting a default text does not create the key it is meant for.
    EXPECT_FALSE(_InterRegistrySetValue(KWZ_HKEY_CLASSES_ROOT, L"Texts\\Missing", L"x"));
    ASSERT_TRUE(_InterRegistrySetValue(KWZ_HKEY_CLASSES_ROOT, L"Texts\\Sub", L"caf\u00e9"));
    wchar_t text[8];
    uint32_t length = 8;
    ASSERT_TRUE(_InterRegistryQueryValue(KWZ_HKEY_CLASSES_ROOT, L"Texts\\Sub", text, &length));
    EXPECT_STREQ(text, L"caf\u00e9");
    EXPECT_EQ(length, 4u);
    // The query before wrote 4 into the length, so the capacity is set afresh for each call. Four
    // letters need 5 places with the terminator, and a capacity of 4 fails.
    length = 4;
    EXPECT_FALSE(_InterRegistryQueryValue(KWZ_HKEY_CLASSES_ROOT, L"Texts\\Sub", text, &length));
    length = 8;
    EXPECT_FALSE(_InterRegistryQueryValue(KWZ_HKEY_CLASSES_ROOT, L"Texts", text, &length));  // no text

    uint32_t type = 0;
    uint8_t bytes[16];
    uint32_t size = sizeof bytes;
    // A null name reaches the default text set above. Wide text is stored as UTF-8: three one-byte
    // letters, two bytes for the accented one and the terminator make 6.
    ASSERT_TRUE(_InterRegistryQueryValueEx(key, nullptr, &type, bytes, &size));
    EXPECT_EQ(type, KWZ_REG_SZ);
    EXPECT_EQ(size, 6u);  // UTF-8 with the terminator
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes), "caf\xc3\xa9");

    const char utf8[] = "gr\xc3\xbcn";
    // The size includes the terminator, as sizeof counts it.
    ASSERT_TRUE(
        _InterRegistrySetValueEx(key, L"colour", KWZ_REG_SZ, reinterpret_cast<const uint8_t*>(utf8), sizeof utf8));
    EXPECT_EQ(_IntRegQueryString(key, L"colour", text, 8, true), 0);
    EXPECT_STREQ(text, L"gr\u00fcn");
    EXPECT_EQ(_IntRegQueryString(key, L"colour", text, 4, true), -1);  // a cut text is no answer
    const uint32_t number = 1;
    ASSERT_TRUE(_InterRegistrySetValueEx(key, L"n", KWZ_REG_DWORD, reinterpret_cast<const uint8_t*>(&number), 4));
    // A number is not turned into text by the string query.
    EXPECT_EQ(_IntRegQueryString(key, L"n", text, 8, true), -1);
}

TEST_F(KwzRegistry, DeleteKeys)
{
    KwzRegKey leaf = 0;
    ASSERT_TRUE(_InterRegistryCreateKey(KWZ_HKEY_CURRENT_USER, L"Del\\Leaf", &leaf));
    KwzRegKey del = 0;
    ASSERT_TRUE(_InterRegistryExistSubkey(KWZ_HKEY_CURRENT_USER, L"Del", &del));
    // Deletion does not reach down the tree, so the leaf has to go first.
    EXPECT_FALSE(_InterRegistryDeleteKey(KWZ_HKEY_CURRENT_USER, L"Del"));  // has a subkey
    EXPECT_TRUE(_InterRegistryDeleteKey(del, L"Leaf"));
    uint32_t subkeys = 9;
    ASSERT_TRUE(_InterRegistryQueryInfoKey(del, &subkeys, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(subkeys, 0u);
    EXPECT_TRUE(_InterRegistryDeleteKey(KWZ_HKEY_CURRENT_USER, L"Del"));
    EXPECT_FALSE(_InterRegistryExistSubkey(KWZ_HKEY_CURRENT_USER, L"Del", &del));
    // Handles of deleted keys, and anything else, are refused instead of followed.
    KwzRegKey out = 0;
    EXPECT_FALSE(_InterRegistryCreateKey(leaf, L"X", &out));
    EXPECT_FALSE(_InterRegistryQueryInfoKey(del, &subkeys, nullptr, nullptr, nullptr, nullptr));
    // A handle that was never given out has to be recognised as such, not treated as an address.
    EXPECT_FALSE(_InterRegistryCreateKey(0x1234, L"X", &out));
    EXPECT_FALSE(_InterRegistryDeleteKey(KWZ_HKEY_CURRENT_USER, nullptr));  // a hive's root stays
}

TEST_F(KwzRegistry, FrontEnds)
{
    KwzRegKey key = 0;
    ASSERT_EQ(_IntRegCreateKey(KWZ_HKEY_LOCAL_MACHINE, L"Front\\K", &key, true), 0);
    const uint8_t one = 1;
    wchar_t name[16];
    uint32_t size = 1;
    // The order matters, as the calls build on each other. The value and the default text are set
    // before they are queried, and the two deletions come last because the other calls need the
    // key and its contents.
    const std::vector<std::function<int(bool)>> calls = {
        [&](bool on) { return _IntRegOpenKey(KWZ_HKEY_LOCAL_MACHINE, L"Front\\K", &key, on); },
        [&](bool on) { return _IntRegCreateKey(KWZ_HKEY_LOCAL_MACHINE, L"Front\\K", &key, on); },
        [&](bool on) { return _IntRegSetValueEx(key, L"v", KWZ_REG_BINARY, &one, 1, on); },
        [&](bool on) { return _IntRegSetValue(KWZ_HKEY_LOCAL_MACHINE, L"Front\\K", L"t", on); },
        [&](bool on) { return _IntRegEnumKey(KWZ_HKEY_LOCAL_MACHINE, 0, name, 16, on); },
        [&](bool on) { return _IntRegEnumValue(key, 0, name, 16, nullptr, nullptr, nullptr, on); },
        [&](bool on) { return _IntRegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, on); },
        [&](bool on) {
            uint32_t length = 16;
            return _IntRegQueryValue(KWZ_HKEY_LOCAL_MACHINE, L"Front\\K", name, &length, on);
        },
        [&](bool on) { return _IntRegQueryValueEx(key, L"v", nullptr, nullptr, &size, on); },
        [&](bool on) { return _IntRegQueryString(key, nullptr, name, 16, on); },
        [&](bool on) { return _IntRegDeleteValue(key, L"v", on); },
        [&](bool on) { return _IntRegDeleteKey(KWZ_HKEY_LOCAL_MACHINE, L"Front\\K", on); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        // Running each call with the flag off first shows that it then has no effect: if a
        // switched-off deletion had removed anything, the same deletion with the flag on would
        // find nothing and return -1.
        EXPECT_EQ(calls[i](false), -1) << "call " << i;
        EXPECT_EQ(calls[i](true), 0) << "call " << i;
    }
    EXPECT_EQ(_IntRegOpenKey(KWZ_HKEY_LOCAL_MACHINE, L"Front\\K", &key, true), -1);  // deleted
    // Closing succeeds even for a handle whose key is gone.
    EXPECT_EQ(_IntRegCloseKey(key), 0);
}
