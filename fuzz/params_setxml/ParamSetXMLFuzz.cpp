// Arbitrary bytes as the two external forms of a parameter set: as XML text (one
// character per byte) and as a binary set record. Either must be read without a crash,
// and whatever was read must be written out again in both forms.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "params/CKwzParameterSet.h"
#include "params/KwzParamSetBinary.h"
#include "params/KwzParamSetXML.h"
#include "params/XMLite.h"
#include "storage/CKwzArchive.h"
#include "storage/CKwzMemFile.h"
#include "tests/params/support/TestBinDataManager.h"

using namespace CommonMain::XMLite;

namespace {

void WriteBoth(const CKwzParameterSet& set, IKwzBinDataManager* manager)
{
    XMLNode element;
    KwzParamSetToXML(&element, set);
    element.GetXML(XMLDefaultWriteOptions());
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzArchive archive(&file, 256);
    KwzParamSetSave(archive, set, manager, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestBinDataManager manager;
    {
        std::vector<wchar_t> text(data, data + size);
        text.push_back(L'\0');
        XMLNode root;
        if (root.Load(text.data(), XMLDefaultParseSettings())) {
            CKwzParameterSet set;
            KwzParamSetFromXML(&root, set, &manager);
            if (!set.IsEmpty())
                WriteBoth(set, &manager);
        }
    }
    {
        void* block = std::malloc(size + 1);
        if (size)
            std::memcpy(block, data, size);
        CKwzMemFile file(block, static_cast<uint32_t>(size));
        CKwzArchive archive(&file, 256);
        CKwzParameterSet set;
        if (KwzParamSetLoad(archive, set, &manager, nullptr, nullptr))
            WriteBoth(set, &manager);
    }
    return 0;
}
