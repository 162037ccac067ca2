// Comparing two saved forms of a book in a test, byte for byte, entry by entry.
#pragma once

#include <gtest/gtest.h>

#include "tests/commands/support/CommandWorld.h"

// Success when the two saved forms are the same byte for byte; otherwise the first entry
// that differs with the text around its first difference.
::testing::AssertionResult SameSavedForm(const PlvSavedForm& expected, const PlvSavedForm& actual);
