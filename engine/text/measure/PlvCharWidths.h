// Measuring runs of text in a character shape: the advances of each character and the
// width of the whole run. Without a drawing context the helpers make a measuring context
// for the call and free it afterwards.
#pragma once

#include <cstdint>

class IKwzCharShape;
class IPresentContext;

// A measuring context of the drawing library on the host's screen context and at the
// host's resolution, or null when none can be made (no designer). Freed with
// PlvReleasePresentContext, which gives the screen context back to the host.
IPresentContext* PlvCreatePresentContext();
void PlvReleasePresentContext(IPresentContext* context);

// The advance of each of count characters in the shape; with letterSpacing every
// character but the last gets the shape's letter spacing added. True for no characters;
// false when no context can be made or measuring fails.
bool PlvGetCharWidths(IPresentContext* context, int32_t vertical, const wchar_t* chars, int32_t count,
                      const IKwzCharShape& shape, int32_t* advances, bool letterSpacing);

// The sum of the advances (held to the 32-bit range); 0 for no characters or
// when measuring fails.
int32_t PlvGetTextWidth(IPresentContext* context, int32_t vertical, const wchar_t* chars, int32_t count,
                        const IKwzCharShape& shape, bool letterSpacing);
