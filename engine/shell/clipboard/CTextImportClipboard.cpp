#include "engine/shell/clipboard/CTextImportClipboard.h"

#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/clipboard/CMemoryIO.h"
#include "foundation/KwzConvert.h"

#include <utility>

namespace {

constexpr uint32_t kReplacement = KWZ_REPLACEMENT_CHARACTER;

}  // namespace

CTextImportClipboard::~CTextImportClipboard() = default;

bool CTextImportClipboard::Import(IPlvMarker* marker, const std::wstring& text)
{
    if (marker == nullptr || m_reader != nullptr)
        return false;
    m_target = marker;
    m_reader = std::make_unique<CMemoryReadUni>(text);
    m_pending = 0;
    m_ended = false;
    _EmptyTopicText();
    m_line.reserve(1024);
    bool inserted = true;
    for (;;) {
        const bool more = _ReadLine();
        inserted = _InsertLine();
        if (!inserted || !more)
            break;
    }
    m_line.clear();
    // The text is the caller's and may go; the reader stays, spent, so that a second
    // import is refused.
    m_reader->Close();
    return inserted;
}

bool CTextImportClipboard::_EmptyTopicText()
{
    IPlvRange* range = m_target->_GetRange();
    CPlvNeuron* topic = range != nullptr ? range->_GetNeuron() : nullptr;
    if (topic == nullptr)
        return true;
    // A child controller selects and deletes, so that the target's own caret stays in
    // the topic's text for the insertions.
    IPlvMarker* child = m_target->_CreateChildMarker();
    if (child == nullptr)
        return false;
    if (CPlvSomaComponent* textBox = topic->_GetMainSoma(); textBox != nullptr) {
        IPlvRange* childRange = child->_GetRange();
        if (child->_MoveToList(false, textBox, 0) && childRange != nullptr &&
            childRange->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END) &&
            child->_DeleteInText(true, false))
            child->_DeleteInText(false, false);
    }
    child->Release();
    return true;
}

uint32_t CTextImportClipboard::_ReadCodePoint()
{
    // A character read ahead is taken as it came, and checked like any other.
    uint32_t c = std::exchange(m_pending, 0);
    // The first zero ends the text, whatever the string holds after it.
    if (c == 0 && (m_ended || !m_reader->ReadChar(&c))) {
        m_ended = true;
        return 0;
    }
    if (KwzIsHighSurrogate(c)) {
        uint32_t next = 0;
        if (!m_reader->ReadChar(&next)) {
            m_ended = true;
            return kReplacement;
        }
        if (KwzIsLowSurrogate(next))
            return 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        m_pending = next;
        return kReplacement;
    }
    if (KwzIsLowSurrogate(c) || c > 0x10FFFF)
        return kReplacement;
    return c;
}

bool CTextImportClipboard::_ReadLine()
{
    m_line.clear();
    for (;;) {
        const uint32_t c = _ReadCodePoint();
        if (c == 0)
            return false;
        if (!KwzIsByteOrderMark(c))
            m_line.push_back(static_cast<wchar_t>(c));
        if (c == L'\n')
            return true;
    }
}

bool CTextImportClipboard::_InsertLine()
{
    size_t runStart = 0;
    const size_t length = m_line.size();
    for (size_t i = 0; i <= length; ++i) {
        const uint32_t c = i < length ? static_cast<uint32_t>(m_line[i]) : 0;
        if (i < length && c >= 32)
            continue;
        if (i > runStart && !m_target->_InputText(false, m_line.data() + runStart, static_cast<int64_t>(i - runStart)))
            return false;
        runStart = i + 1;
        if (i == length)
            break;
        if (c == L'\t') {
            if (!m_target->_InsertCtrl(false, uint32_t{L'\t'}, nullptr))
                return false;
        } else if (c == L'\r' || c == L'\n') {
            if (!m_target->_InsertBreak(false, 0, nullptr))
                return false;
            // A CR LF pair is one line end.
            if (c == L'\r' && i + 1 < length && m_line[i + 1] == L'\n') {
                ++i;
                runStart = i + 1;
            }
        }
    }
    return true;
}
