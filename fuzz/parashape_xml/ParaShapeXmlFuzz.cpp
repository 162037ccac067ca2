// Feeds arbitrary document text to the "m:parashape" reader; whatever it reads must
// write and read back equal, heading and tab definition included.
#include <cstdint>

#include "engine/text/para/CPlvParaShape.h"
#include "fuzz/support/SharedFontServices.h"
#include "fuzz/support/XmlRoundTrip.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlFuzzInput input(data, size);
    if (!input.root)
        return 0;
    ParaShapeEnv env(SharedFontServices());
    CheckXmlRoundTrip(input, L"m:parashape", Initialised<CPlvParaShape>,
                      [](CPlvParaShape& shape, CKwzXMLBlock& block) { shape._SerializePLVX(block, 1); });
    return 0;
}
