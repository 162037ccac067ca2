// Rich text written as pasteboard text and read back through the pasteboard import. The
// bytes, four at a time, give characters; LF starts a paragraph, CR ends a laid-out line
// (in a paragraph without tabs), the tab becomes the text's tab control, and values the
// pasteboard cannot carry (other control characters, surrogates, values beyond Unicode,
// byte-order marks) are passed over. Checks that the text holds no zero, that the
// topic-text form agrees with the pasteboard form, and that the import gives back every
// laid-out line as a paragraph of its own, with an empty one after the last CR.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/shell/clipboard/CTextImportClipboard.h"
#include "engine/shell/clipboard/PlvParaPlainText.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/SharedFontServices.h"
#include "tests/engine/shell/support/PlainTextLists.h"
#include "tests/engine/support/TextInputMarker.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Paragraphs beyond this add nothing new and only slow an input down.
constexpr size_t kMaxParas = 64;

struct Para {
    std::wstring text;           // characters and tabs
    std::vector<uint32_t> ends;  // character counts at which a laid-out line ends
};

bool IsCarried(uint32_t c)
{
    return c >= 32 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFEFF && c != 0xFFFE && c != 0xBBEF;
}

std::vector<Para> Decode(const uint8_t* data, size_t size)
{
    std::vector<Para> paras(1);
    for (size_t at = 0; at + 4 <= size; at += 4) {
        uint32_t c = 0;
        std::memcpy(&c, data + at, 4);
        Para& para = paras.back();
        if (c == L'\n') {
            if (paras.size() == kMaxParas)
                break;
            paras.emplace_back();
        } else if (c == L'\r') {
            if (!para.text.empty() && (para.ends.empty() || para.ends.back() < para.text.size()))
                para.ends.push_back(static_cast<uint32_t>(para.text.size()));
        } else if (c == L'\t' || IsCarried(c)) {
            para.text.push_back(static_cast<wchar_t>(c));
        }
    }
    return paras;
}

// The paragraph in the list, its lines laid out; false when cells cannot be made.
bool Fill(TestList& list, CKwzPara* at, const Para& para)
{
    const bool tabs = para.text.find(L'\t') != std::wstring::npos;
    std::vector<uint32_t> starts{0};
    for (size_t k = 0; k < para.text.size(); ++k) {
        if (para.text[k] == L'\t') {
            if (!AppendCtrlCell(list, at, KWZ_CH_TAB))
                return false;
        } else {
            const wchar_t ch[2] = {para.text[k], 0};
            if (!at->_InsertText(at->_GetCharCount() - 1, 1, ch, false))
                return false;
        }
    }
    for (uint32_t end : para.ends) {
        if (!tabs && end < para.text.size())
            starts.push_back(end);
    }
    LayOutLines(at, starts);
    return true;
}

// What the import should give: every laid-out line a paragraph, then the empty one
// that follows the text's last CR.
std::vector<std::wstring> Expected(const std::vector<Para>& paras)
{
    std::vector<std::wstring> out;
    for (const Para& para : paras) {
        const bool tabs = para.text.find(L'\t') != std::wstring::npos;
        size_t from = 0;
        for (uint32_t end : para.ends) {
            if (tabs || end >= para.text.size())
                continue;
            out.push_back(para.text.substr(from, end - from));
            from = end;
        }
        out.push_back(para.text.substr(from));
    }
    out.emplace_back();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParaShapeEnv tables(SharedFontServices());
    const std::vector<Para> paras = Decode(data, size);
    TestList list;
    list._Init(nullptr, nullptr);
    CKwzPara* at = list._GetHeadPara();
    for (size_t n = 0; n < paras.size(); ++n) {
        if (n > 0) {
            CKwzPara* next = list._CreatePara();
            static_cast<CPlvPara*>(next)->_Reset();
            list._InsertPara(nullptr, at, next);
            at = next;
        }
        if (!Fill(list, at, paras[n]))
            return 0;
    }

    std::wstring text;
    PlvAppendListPlainText(&list, PlvPlainTextForm::Pasteboard, text);
    FuzzCheck(text.find(L'\0') == std::wstring::npos);
    std::wstring topicText;
    PlvAppendListPlainText(&list, PlvPlainTextForm::TopicText, topicText);
    FuzzCheck(topicText == text);

    TextInputMarker marker;
    CTextImportClipboard importer;
    FuzzCheck(importer.Import(&marker, text));
    FuzzCheck(marker.paragraphs == Expected(paras));
    return 0;
}
