// Hyperlink descriptions and comment lists from arbitrary text (every byte but zero one
// wide character): whatever the reader accepts, written again, reads back to the same
// values, and the type reader agrees with the full reader. The comment reader accepts
// exactly the texts the hyperlink reader accepts and keeps the records it was given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/field/CPlvFieldParser.h"
#include "fuzz/support/FuzzCheck.h"

namespace {

struct Link {
    uint32_t type = 0;
    int32_t absolute = 1;
    CKwzStringW link;
    CKwzStringW subject;
    CKwzStringW text;
};

bool Parse(const wchar_t* description, Link& out)
{
    return CPlvFieldParser::_ParseHyperlink(description, out.type, out.absolute, out.link, out.subject, out.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring description;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0)
            description += static_cast<wchar_t>(data[i]);
    }
    Link read;
    std::vector<CPlvFieldParser::COMMENT> comments(1);
    comments[0].name = L"kept";
    const bool commentsRead = CPlvFieldParser::_ParseComments(description.c_str(), comments);
    FuzzCheck(comments[0].name.Compare(L"kept") == 0);
    if (!Parse(description.c_str(), read)) {
        FuzzCheck(!commentsRead && comments.size() == 1);
        FuzzCheck(CPlvFieldParser::_GetHyperlinkType(description.c_str()) == 0);
        return 0;
    }
    FuzzCheck(commentsRead);
    FuzzCheck(read.type <= 6);
    CKwzStringW written;
    FuzzCheck(CPlvFieldParser::_MakeHyperlink(written, read.type, read.absolute, read.link, read.subject, read.text));
    Link again;
    FuzzCheck(Parse(written, again));
    FuzzCheck(again.type == read.type && again.absolute == read.absolute);
    FuzzCheck(again.link.Compare(read.link) == 0);
    FuzzCheck(again.subject.Compare(read.subject) == 0);
    FuzzCheck(again.text.Compare(read.text) == 0);
    FuzzCheck(CPlvFieldParser::_GetHyperlinkType(written) == read.type);
    return 0;
}
