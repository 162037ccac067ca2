// Text another application put on the pasteboard, pasted outside text editing below a
// topic of a small map: the input's bytes are read as UTF-8 (an invalid byte as the
// replacement character, the first zero ending the text). The topics the paste makes
// must be exactly the outline an independent reading of the text gives (paragraphs cut
// at CR, LF and CR LF; controls other than tabs dropped; empty paragraphs after the
// first text skipped; levels by leading tabs up to the cap; trailing blanks and leading
// tabs left out of the titles), and one undo gives the saved form back byte for byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/edit/clipboard/AClipboardPaste.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/FrameApiImage.h"
#include "fuzz/support/FuzzCheck.h"
#include "params/axon/PlvAxonIDs.h"
#include "tests/commands/support/CommandWorld.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr wchar_t kByteOrderMark = 0xFEFF;

// The pasteboard the host plays: its text, new since the engine's last look.
struct Board {
    std::wstring text;
    bool fresh = true;
};

Board& TheBoard()
{
    static Board board;
    return board;
}

void PlayPasteboard()
{
    VeroRareZorezezar& host = PlvHostTable::Get();
    host.getClipBoard = [](const wchar_t** text, const wchar_t** picture) {
        *text = TheBoard().text.c_str();
        *picture = nullptr;
        return true;
    };
    host.setClipBoard = [](const wchar_t*, const wchar_t*) { return true; };
    host.getClipBoardStatus = [] { return TheBoard().fresh ? 1 : 0; };
    host.resetClipBoardStatus = [] { TheBoard().fresh = false; };
}

// The length of the UTF-8 sequence the lead byte opens and its first payload bits; 0
// for a byte that opens none.
size_t SequenceLength(uint8_t lead, uint32_t* bits)
{
    if (lead < 0x80)
        return *bits = lead, 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return *bits = lead & 0x1F, 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return *bits = lead & 0x0F, 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return *bits = lead & 0x07, 4;
    return 0;
}

std::wstring DecodeUtf8(const uint8_t* data, size_t size)
{
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::wstring text;
    for (size_t i = 0; i < size && data[i] != 0;) {
        uint32_t code = 0;
        const size_t length = SequenceLength(data[i], &code);
        bool valid = length != 0 && i + length <= size;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (data[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (data[i + k] & 0x3F);
        }
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF;
        text += valid ? static_cast<wchar_t>(code) : kReplacement;
        i += valid ? length : 1;
    }
    return text;
}

// The paragraphs the clipboard's import makes of the text, with what it keeps of each.
std::vector<std::wstring> Paragraphs(const std::wstring& text)
{
    std::vector<std::wstring> paras(1);
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            paras.emplace_back();
            continue;
        }
        if (c == kByteOrderMark || (c < 32 && c != L'\t'))
            continue;
        if ((c >= 0xD800 && c <= 0xDFFF) || static_cast<uint32_t>(c) > 0x10FFFF)
            c = kReplacement;
        paras.back() += c;
    }
    return paras;
}

std::wstring Title(const std::wstring& line)
{
    size_t end = line.size();
    while (end > 0 && static_cast<uint32_t>(line[end - 1]) < 33)
        --end;
    const size_t begin = std::min(line.find_first_not_of(L'\t'), end);
    return line.substr(begin, end - begin);
}

// The outline the text reads as, one line per topic indented by its depth below the
// target, each followed by a line feed.
std::wstring ExpectedOutline(const std::wstring& text)
{
    std::wstring outline;
    size_t open = 0;
    bool textMet = false;
    for (const std::wstring& para : Paragraphs(text)) {
        if (para.empty() && textMet)
            continue;
        textMet = textMet || !para.empty();
        const size_t tabs = std::min(para.find_first_not_of(L'\t'), para.size());
        const size_t level = std::min(tabs + 1, PLVOUTLINE_MAX_LEVEL);
        for (size_t depth = std::min(open, level - 1); depth + 1 < level; ++depth)
            outline += std::wstring(depth, L'\t') + L"\n";
        outline += std::wstring(level - 1, L'\t') + Title(para) + L"\n";
        open = level;
    }
    return outline;
}

// Appended to one text: a deep outline copied up level by level would cost its depth
// times its size.
void AppendActualOutline(const CPlvNeuron* topic, size_t depth, std::wstring& outline)
{
    auto* parent = const_cast<CPlvNeuron*>(topic);
    int32_t cursor = parent->HasChild() ? 1 : 0;
    while (CPlvNeuron* child = parent->GetNextChild(&cursor)) {
        outline.append(depth, L'\t');
        outline += CommandWorld::Title(child);
        outline += L'\n';
        AppendActualOutline(child, depth + 1, outline);
    }
}

std::wstring ActualOutline(const CPlvNeuron* topic)
{
    std::wstring outline;
    AppendActualOutline(topic, 0, outline);
    return outline;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = DecodeUtf8(data, size);
    if (text.empty())
        return 0;
    CommandWorld world(L"Central\n\tA\n\tB");
    FuzzCheck(world.range != nullptr);
    PlayPasteboard();
    TheBoard() = Board{text, true};
    CPlvNeuron* target = world.Topic(L"B");
    world.Caret(target);
    const PlvSavedForm before = world.Saved();
    const int32_t steps = world.UndoCount();
    const int32_t answer = world.Run(PLVAXON_EDIT_PASTE);
    FuzzCheck(answer == 1);
    FuzzCheck(ActualOutline(target) == ExpectedOutline(text));
    FuzzCheck(CommandWorld::Title(target) == L"B");
    FuzzCheck(world.UndoCount() == steps + 1);
    FuzzCheck(world.UndoOne());
    FuzzCheck(world.Saved() == before);
    return 0;
}
