// The paper rectangle of a page around its content.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

// The paper of a page placed with its content at (x, y): the content that info gives
// (info(&width, &height, margins), margins left, right, top, bottom) grown by the
// margins. Answers what info answers (rect still filled); false without rect.
template <class Info>
bool PlvPaperRectOf(Info info, int64_t x, int64_t y, CKwzRect* rect)
{
    if (rect == nullptr)
        return false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    const bool known = info(&width, &height, margins);
    rect->left = x - margins[0];
    rect->top = y - margins[2];
    rect->right = x + width + margins[1];
    rect->bottom = y + height + margins[3];
    return known;
}
