// Feeds arbitrary document text to the "m:charshape" reader through the XML DOM and
// the XML block; whatever it reads must write and read back equal, but for the colours
// of decorations that are off.
#include <cstdint>

#include "engine/text/char/CPlvCharShape.h"
#include "fuzz/support/SharedFontServices.h"
#include "fuzz/support/XmlRoundTrip.h"
#include "tests/engine/text/support/CharShapeFixtures.h"

namespace {

// The XML form writes a decoration's colour inside the decoration's element, so the
// colour of a decoration that is off does not survive it.
CPlvCharShape WhatSurvives(const CPlvCharShape& shape)
{
    CPlvCharShape kept(shape);
    if (kept._GetUnderlineShape() == 0)
        kept._SetUnderlineColor(0);
    if (kept._GetStrikeoutType() == 0)
        kept._SetStrikeoutColor(0);
    if (kept._GetShadowType() == 0)
        kept._SetShadowColor(0);
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlFuzzInput input(data, size);
    if (!input.root)
        return 0;
    CharShapeEnv env(SharedFontServices());
    CheckXmlRoundTrip(
        input, L"m:charshape", Initialised<CPlvCharShape>,
        [](CPlvCharShape& shape, CKwzXMLBlock& block) { shape._SerializePLVX(block, 0); },
        [](const CPlvCharShape& a, const CPlvCharShape& b) { return WhatSurvives(a)._IsEqual(WhatSurvives(b)); });
    return 0;
}
