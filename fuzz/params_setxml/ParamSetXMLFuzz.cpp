// Arbitrary bytes as the two external forms of a parameter set: as XML text (one
// character per byte) and as a binary set record. Whatever set either reader accepts
// must write in the XML form, and in the binary form when it fits it, and read back
// from each to an equivalent set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "params/CKwzParameterSet.h"
#include "params/KwzParamSetBinary.h"
#include "params/KwzParamSetXML.h"
#include "params/XMLite.h"
#include "storage/CKwzArchive.h"
#include "storage/CKwzMemFile.h"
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
    void* block = std::malloc(size + 1);
    if (size)
        std::memcpy(block, data, size);
    CKwzMemFile file(block, static_cast<uint32_t>(size));
    CKwzArchive archive(&file, 256);
    return KwzParamSetLoad(archive, set, manager, nullptr, nullptr);
}

void CheckBinaryForm(const CKwzParameterSet& set, IKwzBinDataManager* manager)
{
    if (!KwzParamSetFitsBinary(set))
        return;
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    {
        CKwzArchive archive(&file, 256);
        FuzzCheck(KwzParamSetSave(archive, set, manager, nullptr, nullptr));
    }
    CKwzParameterSet back;
    FuzzCheck(LoadBinary(file.GetData(), file.GetLength(), back, manager));
    FuzzCheck(Equivalent(back, set));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestBinDataManager manager;
    {
        std::vector<wchar_t> text(data, data + size);
        text.push_back(L'\0');
        XMLNode root;
        CKwzParameterSet set;
        if (root.Load(text.data(), XMLDefaultParseSettings()) && KwzParamSetFromXML(&root, set, &manager)) {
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
