// The XMLite parser and writer on arbitrary input, read two ways: every byte but
// zero as one wide character of a text in memory, and the bytes as a UTF-16 file,
// which is then written back and read once more.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "params/XMLite.h"

using namespace CommonMain::XMLite;

namespace {

// One private folder for the files of the whole run, removed at exit.
class Folder {
public:
    Folder()
    {
        char pattern[] = "/tmp/plv_fuzz_xmlite_XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        m_path = pattern;
    }
    ~Folder()
    {
        std::remove(File("in.xml").c_str());
        std::remove(File("out.xml").c_str());
        rmdir(m_path.c_str());
    }
    std::string File(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::wstring Wide(const std::string& path)
{
    return std::wstring(path.begin(), path.end());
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
    node.Load(text.c_str(), settings);
    XMLWriteOptions options;
    options.indent = size > 0 && (data[0] & 4) == 0;
    node.GetXML(options);

    static const Folder folder;
    const std::string input = folder.File("in.xml");
    const std::wstring output = Wide(folder.File("out.xml"));
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    XMLNode loaded;
    loaded.LoadFile(Wide(input).c_str());
    if (loaded.SaveFile(output.c_str())) {
        XMLNode again;
        again.LoadFile(output.c_str());
    }
    return 0;
}
