// Arbitrary bytes as the two external forms of a parameter set: as XML text (one
// character per byte) and as a binary set record. Whatever set either reader accepts
// must write in the XML form, and in the binary form when it fits it, and read back
// from each to an equivalent set.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ParamFuzzInput.h"
#include "params/forms/KwzParamSetBinary.h"
#include "params/forms/KwzParamSetXML.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/xml/XMLite.h"
#include "tests/params/support/TestBinDataManager.h"

using namespace CommonMain::XMLite;

namespace {

bool Equivalent(const CKwzParameterSet& a, const CKwzParameterSet& b)
{
    return a.IsEquivalent(b, nullptr) && b.IsEquivalent(a, nullptr);
}

void CheckXmlForm(const CKwzParameterSet& set, IKwzBinDataManager* manager)
{
    XMLNode element;
    KwzParamSetToXML(&element, set);
    const CKwzStringW text = element.GetXML(XMLDefaultWriteOptions());
    XMLNode parsed;
    FuzzCheck(parsed.Load(text, XMLDefaultParseSettings()) != nullptr);
    CKwzParameterSet back;
    FuzzCheck(KwzParamSetFromXML(&parsed, back, manager));
    FuzzCheck(Equivalent(back, set));
}

// A binary set record read from bytes, as a document's archive reads it.
bool LoadBinary(const uint8_t* data, size_t size, CKwzParameterSet& set, IKwzBinDataManager* manager)
{
    return ReadArchiveInput(
        data, size, [&](CKwzArchive& archive) { return KwzParamSetLoad(archive, set, manager, nullptr, nullptr); });
}

void CheckBinaryForm(const CKwzParameterSet& set, IKwzBinDataManager* manager)
{
    if (!KwzParamSetFitsBinary(set))
        return;
    std::vector<uint8_t> bytes;
    FuzzCheck(WrittenArchive(
        [&](CKwzArchive& archive) { return KwzParamSetSave(archive, set, manager, nullptr, nullptr); }, bytes));
    CKwzParameterSet back;
    FuzzCheck(LoadBinary(bytes.data(), bytes.size(), back, manager));
    FuzzCheck(Equivalent(back, set));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestBinDataManager manager;
    {
        XMLNode root;
        CKwzParameterSet set;
        if (ParseXMLiteInput(data, size, root) && KwzParamSetFromXML(&root, set, &manager)) {
            CheckXmlForm(set, &manager);
            CheckBinaryForm(set, &manager);
        }
    }
    CKwzParameterSet set;
    if (LoadBinary(data, size, set, &manager)) {
        CheckBinaryForm(set, &manager);
        CheckXmlForm(set, &manager);
    }
    return 0;
}
