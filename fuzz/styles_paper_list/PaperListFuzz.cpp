// Arbitrary bytes as a stored paper value (every byte one wide character) and as the
// settings registry file the user's papers are read from. A value that parses formats
// to a text that parses to the same paper and formats the same again; the papers read
// from the file, saved and read once more, are the same papers.
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/styles/resources/CPlvPaperList.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ProgramInfoFolder.h"
#include "fuzz/support/ScratchFolder.h"

namespace {

bool SamePaper(const _tagKWZPAPERINFO& a, const _tagKWZPAPERINFO& b)
{
    return std::wcsncmp(a.name, b.name, KWZ_PAPER_NAME_SIZE) == 0 && a.flag == b.flag && a.width == b.width &&
           a.height == b.height && a.margins[0] == b.margins[0] && a.margins[1] == b.margins[1] &&
           a.margins[2] == b.margins[2] && a.margins[3] == b.margins[3];
}

void CheckValue(const std::wstring& text)
{
    _tagKWZPAPERINFO paper{};
    if (!CPlvPaperList::_ParsePaper(text.c_str(), paper))
        return;
    const CKwzStringW formatted = CPlvPaperList::_FormatPaper(paper);
    _tagKWZPAPERINFO back{};
    FuzzCheck(CPlvPaperList::_ParsePaper(formatted, back) && SamePaper(back, paper));
    FuzzCheck(CPlvPaperList::_FormatPaper(back).Compare(formatted) == 0);
}

std::vector<_tagKWZPAPERINFO> Papers(CPlvPaperList& list)
{
    std::vector<_tagKWZPAPERINFO> papers(static_cast<size_t>(list.GetPaperCount()));
    for (int32_t i = 0; i < list.GetPaperCount(); ++i)
        FuzzCheck(list.GetPaperInfo(i, &papers[static_cast<size_t>(i)]));
    return papers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckValue(std::wstring(data, data + size));

    static ScratchFolder folder;
    static const bool bound = BindProgramInfo(folder);
    FuzzCheck(bound);
    FuzzCheck(folder.Write("XMLRegistry.xml", data, size));
    std::vector<_tagKWZPAPERINFO> read;
    {
        CPlvPaperList list;
        FuzzCheck(list.GetPaperCount() >= list.GetBuiltInCount() + 1);
        read = Papers(list);
        list.SaveUserPapers();
    }
    CPlvPaperList again;
    const std::vector<_tagKWZPAPERINFO> reread = Papers(again);
    FuzzCheck(reread.size() == read.size());
    for (size_t i = 0; i < read.size(); ++i)
        FuzzCheck(SamePaper(reread[i], read[i]));
    return 0;
}
