// Arbitrary bytes as a parameter array on its own: as the element of an array item in
// XML text (one character per byte) and as a binary array record; and as one item of any
// type on its own, an "ITEM" element or a binary value record. Whatever array or item
// either reader accepts must write in both forms and read back from each to an equal
// one (an item's id too, in the XML form).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ParamFuzzInput.h"
#include "params/forms/KwzParamSetBinary.h"
#include "params/forms/KwzParamSetXML.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/xml/XMLite.h"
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

bool LoadBinaryItem(const uint8_t* data, size_t size, CKwzParam& value, IKwzBinDataManager* manager)
{
    return ReadArchiveInput(
        data, size, [&](CKwzArchive& archive) { return _KwzParamLoad(archive, value, manager, nullptr, nullptr); });
}

void CheckItemForms(const CKwzParam& value, uint32_t id, IKwzBinDataManager* manager)
{
    XMLNode parent;
    _KwzParamToXML(&parent, id, value);
    XMLNode parsed;
    FuzzCheck(parent.childs.size() == 1 && parsed.Load(parent.childs.front()->GetXML(XMLDefaultWriteOptions()),
                                                       XMLDefaultParseSettings()) != nullptr);
    CKwzParam fromXml;
    uint32_t readId = 0;
    FuzzCheck(_KwzParamFromXML(&parsed, fromXml, readId, manager) && readId == id);
    FuzzCheck(Equal(fromXml, value));

    std::vector<uint8_t> bytes;
    if (!WrittenArchive([&](CKwzArchive& archive) { return _KwzParamSave(archive, value, manager, nullptr, nullptr); },
                        bytes))
        return;
    CKwzParam fromBinary;
    FuzzCheck(LoadBinaryItem(bytes.data(), bytes.size(), fromBinary, manager));
    FuzzCheck(Equal(fromBinary, value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestBinDataManager manager;
    {
        XMLNode root;
        const bool parsed = ParseXMLiteInput(data, size, root);
        CKwzParam value;
        if (parsed && KwzParamArrayFromXML(&root, value, &manager))
            CheckForms(value, &manager);
        CKwzParam item;
        uint32_t id = 0;
        if (parsed && _KwzParamFromXML(&root, item, id, &manager))
            CheckItemForms(item, id, &manager);
    }
    CKwzParam value;
    if (LoadBinary(data, size, value, &manager))
        CheckForms(value, &manager);
    CKwzParam item;
    if (LoadBinaryItem(data, size, item, &manager))
        CheckItemForms(item, 0, &manager);
    return 0;
}
