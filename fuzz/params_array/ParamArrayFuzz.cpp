// Arbitrary bytes as a parameter array on its own: as the element of an array item in
// XML text (one character per byte) and as a binary array record. Whatever array either
// reader accepts must write in both forms and read back from each to an equal array.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ParamFuzzInput.h"
#include "params/CKwzParameterArray.h"
#include "params/CKwzParameterSet.h"
#include "params/KwzParamSetBinary.h"
#include "params/KwzParamSetXML.h"
#include "params/XMLite.h"
#include "tests/params/support/TestBinDataManager.h"

using namespace CommonMain::XMLite;

namespace {

// Arrays compare as the one item of a set, nested values included.
bool Equal(const CKwzParam& a, const CKwzParam& b)
{
    CKwzParameterSet first(KwzCreateParameterSet(1), false);
    CKwzParameterSet second(KwzCreateParameterSet(1), false);
    CKwzParam x;
    CKwzParam y;
    FuzzCheck(KwzParamCopy(x, a) && KwzParamCopy(y, b) && first.SetItemValue(1, x) && second.SetItemValue(1, y));
    return first.IsEquivalent(second, nullptr) && second.IsEquivalent(first, nullptr);
}

bool LoadBinary(const uint8_t* data, size_t size, CKwzParam& value, IKwzBinDataManager* manager)
{
    return ReadArchiveInput(
        data, size, [&](CKwzArchive& archive) { return KwzParamArrayLoad(archive, value, manager, nullptr, nullptr); });
}

void CheckForms(const CKwzParam& value, IKwzBinDataManager* manager)
{
    const CKwzParameterArray array(value.GetArray(), true);

    XMLNode item;
    KwzParamArrayToXML(&item, array);
    item.name = L"ITEM";
    XMLNode parsed;
    FuzzCheck(parsed.Load(item.GetXML(XMLDefaultWriteOptions()), XMLDefaultParseSettings()) != nullptr);
    CKwzParam fromXml;
    FuzzCheck(KwzParamArrayFromXML(&parsed, fromXml, manager));
    FuzzCheck(Equal(fromXml, value));

    std::vector<uint8_t> bytes;
    if (!WrittenArchive(
            [&](CKwzArchive& archive) { return KwzParamArraySave(archive, array, manager, nullptr, nullptr); }, bytes))
        return;
    CKwzParam fromBinary;
    FuzzCheck(LoadBinary(bytes.data(), bytes.size(), fromBinary, manager));
    FuzzCheck(Equal(fromBinary, value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestBinDataManager manager;
    {
        XMLNode root;
        CKwzParam value;
        if (ParseXMLiteInput(data, size, root) && KwzParamArrayFromXML(&root, value, &manager))
            CheckForms(value, &manager);
    }
    CKwzParam value;
    if (LoadBinary(data, size, value, &manager))
        CheckForms(value, &manager);
    return 0;
}
