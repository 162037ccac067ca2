// Feeds arbitrary document text to the readers of the shape part's lists (under
// "m:shapeInformation") and of the content list ("m:ContentList"). The tables read are
// written and read again, and once more: the last two readings name the same records
// in the same order. The content list makes at most as many payload entries as it
// holds "m:content" elements, never more than its count, and leaves nothing behind in
// the binary-data manager once the document is gone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/CPlvFileShapeMapper.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/SharedFontServices.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

constexpr uint32_t kKinds[] = {KWZ_IDMAP_THEMECOLOR, KWZ_IDMAP_DRAWSHAPE, KWZ_IDMAP_CHARSHAPE, KWZ_IDMAP_NUMBERING,
                               KWZ_IDMAP_PARASHAPE};

// Reads the lists below the block's parent element; false when the reading threw.
bool ReadTables(CPlvFileShapeMapper& mapper, CPlvXMLBlock& block)
{
    KwzSetThrowMode(true);
    bool read = true;
    try {
        mapper._SerializeTables(block);
    } catch (uint32_t) {
        read = false;
    }
    KwzSetThrowMode(false);
    return read;
}

std::vector<std::vector<uint32_t>> Ids(CPlvFileShapeMapper& mapper)
{
    std::vector<std::vector<uint32_t>> ids;
    for (uint32_t kind : kKinds) {
        const CPlvFileShapeMapper::CMapTbl& table = mapper._GetTable(kind);
        ids.emplace_back();
        for (int32_t i = 0; i < table._GetCount(); ++i)
            ids.back().push_back(table._SafeGet(i));
    }
    return ids;
}

// The writing of what the mapper read, as text.
std::string Written(CPlvFileShapeMapper& mapper)
{
    PlvXmlFuzzDoc out;
    mapper._SerializeTables(out.block);
    return out.Out();
}

void CheckShapeLists(PlvXmlFuzzDoc& input)
{
    CPlvFileShapeMapper first;
    if (!ReadTables(first, input.block))
        return;
    const std::string once = Written(first);
    CPlvFileShapeMapper second;
    PlvXmlFuzzDoc secondDoc(reinterpret_cast<const uint8_t*>(once.data()), once.size());
    FuzzCheck(secondDoc.Ok() && ReadTables(second, secondDoc.block));
    const std::string twice = Written(second);
    CPlvFileShapeMapper third;
    PlvXmlFuzzDoc thirdDoc(reinterpret_cast<const uint8_t*>(twice.data()), twice.size());
    FuzzCheck(thirdDoc.Ok() && ReadTables(third, thirdDoc.block));
    FuzzCheck(Ids(third) == Ids(second));
}

void CheckContentList(PlvXmlFuzzDoc& input)
{
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    uint32_t contents = 0;
    for (CKwzComPtr<IKWZXMLNode> node(input.root->getFirstChild()); node; node = node->getNextSibling()) {
        auto* element = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(node));
        contents += element != nullptr && std::wstring(element->getTagName()) == L"m:content" ? 1 : 0;
    }
    CPlvBook* book = world.NewBook();
    {
        CPlvxDocumentLoad loader(book);
        CPlvBinDataMapper* payloads = loader._GetBinDataMapper();
        input.block._SetParentElement(input.root);
        KwzSetThrowMode(true);
        try {
            payloads->_SerializeContentList(input.block);
        } catch (uint32_t) {
        }
        KwzSetThrowMode(false);
        FuzzCheck(payloads->_GetCount() <= CPlvBinDataMapper::kMaxEntries);
        size_t made = 0;
        for (size_t i = 0; i < payloads->_GetCount(); ++i) {
            const CPlvBinDataMapper::FILEMAP& entry = payloads->_GetEntry(i);
            if (entry.source._IsNull())
                continue;
            ++made;
            FuzzCheck(world.manager._GetItem(entry.source) != nullptr);
            FuzzCheck(entry.target._IsNull() || world.manager._GetItem(entry.target) != nullptr);
        }
        FuzzCheck(made <= contents);
        payloads->_EndLoad();
    }
    FuzzCheck(world.manager._GetFirstID() == 0);
    CPlvBinDataStorage* temp = world.manager._GetTempStorage();
    for (uint32_t slot = 0; slot < temp->_GetSlotCount(); ++slot)
        FuzzCheck(temp->_Get(slot)->_GetRefCount() == 0);
    DocumentFuzzWorld::Release(book);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DocumentFuzzWorld::Get();
    PlvXmlFuzzDoc input(data, size);
    if (!input.Ok())
        return 0;
    ParaShapeEnv tables(SharedFontServices());
    input.block._SetParentElement(input.root);
    CheckShapeLists(input);
    CheckContentList(input);
    return 0;
}
