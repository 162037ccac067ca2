// Any bytes as the two XML parts of an XMind package: up to the first zero byte the
// "content.xml", after it the "styles.xml", packed with a picture part and an attached
// file that links may name. Imported through the XMind filter into a new book. Checks
// that no temporary file outlives the import, and that a book the import answered true
// for has a sheet and saves and opens back with the same sheets, trees, items and texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/book/CPlvSheet.h"
#include "filters/xmind/CXMindItem.h"
#include "fuzz/support/ImportFuzzWorld.h"
#include "storage/zip/PVXMLStorage.h"

namespace {

bool Pack(const std::wstring& path, const std::string& content, const std::string& styles)
{
    static const std::string picture = "picture bytes";
    static const std::string attachment = "attached bytes";
    PVXMLStorage package;
    return package.AddMemoryItem(L"content.xml", content.data(), static_cast<uint32_t>(content.size())) &&
           package.AddMemoryItem(L"styles.xml", styles.data(), static_cast<uint32_t>(styles.size())) &&
           package.AddMemoryItem(L"attachments/p.png", picture.data(), static_cast<uint32_t>(picture.size())) &&
           package.AddMemoryItem(L"attachments/a.pdf", attachment.data(), static_cast<uint32_t>(attachment.size())) &&
           package.Save(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImportFuzzWorld::Get();
    DocumentFuzzWorld& world = DocumentFuzzWorld::Get();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string content = bytes.substr(0, split);
    const std::string styles = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    const std::wstring input = world.folder.WideFile("input.xmind");
    FuzzCheck(Pack(input, content, styles));
    CXMindItem item;
    CPlvBook* book = world.NewBook();
    book->DeleteSheet(-1);
    const bool imported = item.ImportDirect(book, input.c_str(), L"");
    FuzzCheck(ImportTempFilesGone());
    if (imported) {
        FuzzCheck(book->GetSheetCount() > 0);
        CheckImportRoundTrip(book);
    }
    DocumentFuzzWorld::Release(book);
    return 0;
}
