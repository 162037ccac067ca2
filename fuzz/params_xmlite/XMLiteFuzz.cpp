// The XMLite parser and writer on arbitrary input, read two ways: every byte but
// zero as one wide character of a text in memory, and the bytes as a UTF-16 file,
// which is then written back and read once more. Whatever either parse accepts writes
// a form that reads back to the same form, unless it holds an element name that would
// not read back: the save then refuses and leaves the file alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"
#include "params/xml/XMLite.h"

using namespace CommonMain::XMLite;

namespace {

// What a parse accepted writes a text that parses again and writes the same text.
void CheckWrittenForm(const XMLNode& node, XMLWriteOptions& options)
{
    const CKwzStringW written = node.GetXML(options);
    XMLParseSettings settings;
    XMLNode again;
    FuzzCheck(again.Load(written, settings) != nullptr && !settings.errorSeen);
    FuzzCheck(again.GetXML(options).Compare(written) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0)
            text += static_cast<wchar_t>(data[i]);
    }
    XMLParseSettings settings;
    settings.tolerateMismatch = size > 0 && (data[0] & 1) != 0;
    settings.trimText = size > 0 && (data[0] & 2) != 0;
    XMLNode node;
    XMLWriteOptions options;
    options.indent = size > 0 && (data[0] & 4) == 0;
    if (node.Load(text.c_str(), settings) != nullptr && !settings.errorSeen && node.FindUnreadableName() == nullptr)
        CheckWrittenForm(node, options);
    else
        node.GetXML(options);

    static ScratchFolder folder;
    FuzzCheck(folder.Write("in.xml", data, size));
    const std::wstring input = folder.WideFile("in.xml");
    const std::wstring output = folder.WideFile("out.xml");
    XMLNode loaded;
    if (!loaded.LoadFile(input.c_str()))
        return 0;
    if (loaded.FindUnreadableName() != nullptr) {
        // Refused, and the file in place stays as it was.
        FuzzCheck(!loaded.SaveFile(input.c_str()) && folder.Read("in.xml") == std::vector<uint8_t>(data, data + size));
        return 0;
    }
    FuzzCheck(loaded.SaveFile(output.c_str()));
    XMLNode again;
    FuzzCheck(again.LoadFile(output.c_str()));
    FuzzCheck(again.GetXML(XMLDefaultWriteOptions()).Compare(loaded.GetXML(XMLDefaultWriteOptions())) == 0);
    return 0;
}
