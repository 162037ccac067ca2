// Feeds arbitrary document text to the XML readers of numberings ("m:number" with its
// "m:numberhead" levels), bullets, tab definitions and a numbering level's heading on
// its own; whatever each reads must write and read back equal.
#include <cstdint>

#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/numbering/CPlvParaHeadingShape.h"
#include "engine/text/para/CPlvTabDef.h"
#include "fuzz/support/SharedFontServices.h"
#include "fuzz/support/XmlRoundTrip.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlFuzzInput input(data, size);
    if (!input.root)
        return 0;
    ParaShapeEnv env(SharedFontServices());
    CheckXmlRoundTrip(
        input, L"m:number", Initialised<CPlvNumberingShape>,
        [](CPlvNumberingShape& numbering, CKwzXMLBlock& block) { numbering._SerializePLVX(block, 1); },
        // Every read starts a numbering sequence of its own: the stored fields compare.
        [](const CPlvNumberingShape& a, const CPlvNumberingShape& b) { return a._IsEquivalent(b); });
    CheckXmlRoundTrip(input, L"m:bullet", Initialised<CPlvBulletShape>,
                      [](CPlvBulletShape& bullet, CKwzXMLBlock& block) { bullet._SerializePLVX(block, 1); });
    CheckXmlRoundTrip(
        input, L"m:tabdef", [] { return CPlvTabDef(); },
        [](CPlvTabDef& tabs, CKwzXMLBlock& block) { tabs._SerializePLVX(block, 1); });
    CheckXmlRoundTrip(
        input, L"m:numberhead", [] { return CPlvParaHeadingShape2(); },
        [](CPlvParaHeadingShape2& head, CKwzXMLBlock& block) { head._SerializePLVX(block, 3); },
        [](const CPlvParaHeadingShape2& a, const CPlvParaHeadingShape2& b) { return a._IsEquivalent(b); });
    return 0;
}
