/*
 * Keeps the paper formats in one ordered list whose positions carry meaning: the built-in A4
 * first, then at m_builtInCount an entry standing for a custom paper, then the user's own papers.
 * Reload rebuilds this order and fills the last part from the registry, where each paper is one
 * text made by _FormatPaper and read back by _ParsePaper. AddPaper and RemovePaper change only the
 * list in memory; SaveUserPapers writes the user's part out. Callers refer to papers by index, so
 * removing one or reloading can change what an index means.
 */
#include "engine/styles/resources/CPlvPaperList.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "engine/shell/PlvLoadString.h"
#include "params/registry/XMLRegistry.h"

namespace {

const wchar_t kPaperKey[] = L"PLV\\UserDefPaper\\Paper\\";
const wchar_t kNameEnd[] = L"[::]";
// A4 with margins of 10 mm.
constexpr int32_t kA4Width = 59529;
constexpr int32_t kA4Height = 84188;
constexpr int32_t kA4Margin = 2835;
// 1 mm (283 units) divided by 20.
constexpr int32_t kTolerance = 14;
// The fields of a stored paper after its name.
constexpr int kStoredFields = 7;
// Characters of an engine text.
constexpr int kTextSize = 1024;

bool SameSize(const _tagKWZPAPERINFO& a, const _tagKWZPAPERINFO& b)
{
    // Widening to 64 bits first keeps the difference of two extreme 32-bit values from
    // overflowing. Against the A4 width of 59529, widths from 59515 to 59543 match. Width and
    // height are not swapped, so a landscape sheet does not match its portrait form.
    return std::abs(int64_t{a.width} - b.width) <= kTolerance && std::abs(int64_t{a.height} - b.height) <= kTolerance;
}

bool SameMargins(const _tagKWZPAPERINFO& a, const _tagKWZPAPERINFO& b)
{
    return std::equal(std::begin(a.margins), std::end(a.margins), std::begin(b.margins));
}

// How well an entry matches, from none to a user paper equal in size, margins and flag.
enum Match { kNone, kSize, kMargins, kWhole };

std::wstring ValueName(int32_t index)
{
    return L"Paper" + std::to_wstring(index);
}

}  // namespace

CPlvPaperList::CPlvPaperList()
{
    Reload();
}

PRESULT CPlvPaperList::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvPaperList::AppendA4(const char* nameKey)
{
    _tagKWZPAPERINFO paper{};
    wchar_t name[kTextSize];
    PlvLoadString("engine", nameKey, name, kTextSize);
    // The copy stops one short of the array, and paper was zeroed, so a long text is cut and still
    // terminated.
    std::wcsncpy(paper.name, name, KWZ_PAPER_NAME_SIZE - 1);
    paper.width = kA4Width;
    paper.height = kA4Height;
    std::fill(std::begin(paper.margins), std::end(paper.margins), kA4Margin);
    return m_papers.Add(paper) >= 0;
}

// The order of the two A4 entries matters: the second must land at index m_builtInCount, which
// FindPaper answers for "no match" and RemovePaper protects. A false result means only that no
// user papers were read; both entries are in place regardless.
bool CPlvPaperList::Reload()
{
    m_papers.RemoveAll();
    m_builtInCount = 0;
    AppendA4("ENGINE_IDS_PAPER_A4");
    m_builtInCount = 1;
    AppendA4("ENGINE_IDS_PAPER_USER");
    return ReadUserPapers();
}

bool CPlvPaperList::ReadUserPapers()
{
    CommonMain::XMLRegistry key(kPaperKey, CommonMain::XMLRegistry::kSystem);
    int count = 0;
    if (!key.QueryInt(L"Count", count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring value;
        // A missing value ends the loop, which also bounds a Count that is too large. A value that
        // does not parse is merely skipped, so list positions need not follow the stored numbers.
        if (!key.QueryString(ValueName(i).c_str(), value))
            break;
        _tagKWZPAPERINFO paper{};
        if (_ParsePaper(value.c_str(), paper))
            m_papers.Add(paper);
    }
    return true;
}

// Reads texts such as "Card[::]59529;84188;2835;2835;2835;2835;0;": name, mark, width, height,
// four margins and the flag. Each field, the last included, must be non-empty and end with a
// semicolon. The paper is written only after all seven fields are found, so a refused text leaves
// it unchanged.
bool CPlvPaperList::_ParsePaper(const wchar_t* text, _tagKWZPAPERINFO& paper)
{
    const std::wstring_view value(text != nullptr ? text : L"");
    // Numbers never hold the mark, so the last one ends the name whatever the name holds.
    const size_t mark = value.rfind(kNameEnd);
    if (mark == std::wstring_view::npos || mark == 0)
        return false;
    size_t at = mark + std::wcslen(kNameEnd);
    if (at == value.size())
        return false;
    int64_t fields[kStoredFields] = {};
    for (int64_t& field : fields) {
        const size_t end = value.find(L';', at);
        if (end == std::wstring_view::npos || end == at)
            return false;
        // The field is copied out because wcstoll needs a terminated string, which a view into the
        // middle of the text is not.
        const std::wstring digits(value.substr(at, end - at));
        field = std::wcstoll(digits.c_str(), nullptr, 10);
        at = end + 1;
    }
    const std::wstring_view name = value.substr(0, std::min<size_t>(mark, KWZ_PAPER_NAME_SIZE - 1));
    std::fill(std::begin(paper.name), std::end(paper.name), L'\0');
    name.copy(paper.name, name.size());
    // Numbers are stored unsigned, so a negative one returns through uint32_t: 4294967295 becomes
    // -1 again.
    paper.width = static_cast<int32_t>(static_cast<uint32_t>(fields[0]));
    paper.height = static_cast<int32_t>(static_cast<uint32_t>(fields[1]));
    for (int i = 0; i < 4; ++i)
        paper.margins[i] = static_cast<int32_t>(static_cast<uint32_t>(fields[2 + i]));
    paper.flag = fields[6] != 0 ? 1 : 0;
    return true;
}

CKwzStringW CPlvPaperList::_FormatPaper(const _tagKWZPAPERINFO& paper)
{
    CKwzStringW name;
    name.Assign(paper.name, static_cast<long>(wcsnlen(paper.name, KWZ_PAPER_NAME_SIZE)));
    CKwzStringW numbers;
    // Going through uint32_t first stops sign extension where unsigned long has 64 bits; -1 is
    // written as 4294967295 on every platform.
    const auto stored = [](int32_t value) { return static_cast<unsigned long>(static_cast<uint32_t>(value)); };
    numbers.Format(L"%lu;%lu;%lu;%lu;%lu;%lu;%u;", stored(paper.width), stored(paper.height), stored(paper.margins[0]),
                   stored(paper.margins[1]), stored(paper.margins[2]), stored(paper.margins[3]),
                   static_cast<unsigned>(paper.flag));
    name += kNameEnd;
    name += numbers;
    return name;
}

bool CPlvPaperList::SaveUserPapers()
{
    // Leaves out the built-in papers and the custom entry: with five entries and one built-in,
    // three papers are saved, from index 2 on, as Paper0 to Paper2. Stored papers beyond the new
    // Count are not deleted, but ReadUserPapers stops before them.
    const int32_t count = std::max(GetPaperCount() - m_builtInCount - 1, 0);
    CommonMain::XMLRegistry key(kPaperKey, CommonMain::XMLRegistry::kSystem);
    if (!key.SetInt(L"Count", count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!key.SetString(ValueName(i).c_str(), _FormatPaper(m_papers[m_builtInCount + 1 + i])))
            break;
    }
    return true;
}

// A matching size is required; margins and flag only raise the rank. For an A4 sheet with 10 mm
// margins, index 0 ranks kSize, a user paper with equal margins but another flag kMargins, and one
// equal in everything kWhole, which wins. With no match or no paper given, the answer is the
// custom entry's index.
int32_t CPlvPaperList::FindPaper(const _tagKWZPAPERINFO* paper, uint8_t)
{
    if (paper == nullptr || GetPaperCount() == 0)
        return m_builtInCount;
    int32_t found = m_builtInCount;
    Match best = kNone;
    const auto take = [&](int32_t index, Match match) {
        // The strict comparison lets the first of several equally good entries win.
        if (best < match) {
            found = index;
            best = match;
        }
    };
    for (int32_t i = 0; i < GetPaperCount(); ++i) {
        const _tagKWZPAPERINFO& entry = m_papers[i];
        if (i == m_builtInCount || !SameSize(*paper, entry))
            continue;
        if (i < m_builtInCount)
            take(i, kSize);
        else if (!SameMargins(*paper, entry))
            take(i, kSize);
        else
            take(i, entry.flag == paper->flag ? kWhole : kMargins);
    }
    return found;
}

int32_t CPlvPaperList::FindPaperByName(const wchar_t* name)
{
    for (int32_t i = 0; name != nullptr && i < GetPaperCount(); ++i) {
        // Compares exactly, case included, and answers the first of several papers with the same
        // name.
        if (std::wcscmp(m_papers[i].name, name) == 0)
            return i;
    }
    return -1;
}

bool CPlvPaperList::GetPaperName(int32_t index, wchar_t* buffer, int32_t size)
{
    const _tagKWZPAPERINFO* paper = GetPaperInfoPtr(index);
    if (paper == nullptr || buffer == nullptr || size < 1)
        return false;
    std::wcsncpy(buffer, paper->name, std::min<size_t>(static_cast<size_t>(size), KWZ_PAPER_NAME_SIZE));
    return true;
}

bool CPlvPaperList::GetPaperInfo(int32_t index, _tagKWZPAPERINFO* paper)
{
    const _tagKWZPAPERINFO* entry = GetPaperInfoPtr(index);
    if (entry == nullptr || paper == nullptr)
        return false;
    *paper = *entry;
    return true;
}

const _tagKWZPAPERINFO* CPlvPaperList::GetPaperInfoPtr(int32_t index)
{
    // Points at the list's own entry, not a copy, so it should not be held across a removal or a
    // Reload.
    return index >= 0 && index < GetPaperCount() ? &m_papers[index] : nullptr;
}

bool CPlvPaperList::AddPaper(const _tagKWZPAPERINFO* paper)
{
    if (paper == nullptr)
        return false;
    _tagKWZPAPERINFO copy = *paper;
    // Done on a copy to leave the caller's paper alone; FindPaperByName relies on the terminator.
    copy.name[KWZ_PAPER_NAME_SIZE - 1] = L'\0';
    return m_papers.Add(copy) >= 0;
}

bool CPlvPaperList::RemovePaper(int32_t index)
{
    // The <= covers the custom entry as well as the built-in papers: with one built-in, index 2 is
    // the first that can go.
    if (index <= m_builtInCount || index >= GetPaperCount())
        return false;
    m_papers.RemoveAt(index);
    return true;
}
