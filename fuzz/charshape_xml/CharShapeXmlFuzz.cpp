// Feeds arbitrary document text to the "m:charshape" reader through the XML DOM and
// the XML block; whatever it reads must write and read back equal.
#include <cstdint>
#include <string>

#include "engine/text/CPlvCharShape.h"
#include "fuzz/support/XmlRoundTrip.h"
#include "tests/engine/text/support/CharShapeFixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    XmlTestDoc input(text.c_str());
    if (!input.root)
        return 0;
    CharShapeEnv env;
    CheckXmlRoundTrip(
        input, L"m:charshape",
        [] {
            CPlvCharShape shape;
            shape._Init(0);
            return shape;
        },
        [](CPlvCharShape& shape, CKwzXMLBlock& block) { shape._SerializePLVX(block, 0); });
    return 0;
}
