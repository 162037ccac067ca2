/*
 * Walks the expected entries by name, stops at the first that is missing or differs, and leaves
 * added entries to a final comparison of the counts.
 */
#include "tests/commands/support/SavedForm.h"

#include <algorithm>

::testing::AssertionResult SameSavedForm(const PlvSavedForm& expected, const PlvSavedForm& actual)
{
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end())
            return ::testing::AssertionFailure() << "entry missing";
        if (found->second == bytes)
            continue;
        // Given both ends, the search stops at the shorter entry's end, so a cut-off entry differs
        // at its own length.
        const auto mismatch = std::mismatch(bytes.begin(), bytes.end(), found->second.begin(), found->second.end());
        const size_t at = static_cast<size_t>(mismatch.first - bytes.begin());
        // Shows up to 200 bytes before the difference: at 500 the excerpt covers bytes 300 to 699.
        // The start never passes the shorter entry's end, so substr stays in range.
        const size_t from = at > 200 ? at - 200 : 0;
        return ::testing::AssertionFailure()
               << "entry differs at byte " << at << "\n  expected: ..." << bytes.substr(from, 400)
               << "\n  actual:   ..." << found->second.substr(from, 400);
    }
    // Every expected name was found by now, so a different count can only mean extra entries.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "an entry was added";
    return ::testing::AssertionSuccess();
}
