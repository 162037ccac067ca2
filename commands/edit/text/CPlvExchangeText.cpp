#include "commands/edit/text/CPlvExchangeText.h"

#include <algorithm>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"

namespace {

// The inline objects whose text lists the exchange form takes in: field begins, shape
// objects and the two other kinds that hold text.
constexpr uint32_t kTextObjectMask = (1u << KWZ_CH_FIELDBEGIN) | (1u << KWZ_CH_SHAPEOBJ) | (1u << 15) | (1u << 17);
constexpr wchar_t kParaEnd = L'\n';

// The applied text as typing reads it, every paragraph ended: characters, tabs and line
// feeds.
std::wstring Typed(const wchar_t* applied)
{
    std::wstring typed;
    for (const wchar_t* c = applied; c != nullptr && *c != L'\0'; ++c)
        if (static_cast<uint32_t>(*c) >= 32 || *c == L'\t' || *c == kParaEnd)
            typed += *c;
    typed += kParaEnd;
    return typed;
}

// The first list of the control at the cell when it is an inline object holding text.
CPlvList* ObjectList(CKwzPara* para, uint32_t cell)
{
    if (!KwzIsCtrlInMask(para->_GetChar(cell), kTextObjectMask))
        return nullptr;
    CPlvCtrl* ctrl = static_cast<CPlvPara*>(para)->_GetCtrl(cell);
    return ctrl != nullptr ? ctrl->_GetFirstList(0) : nullptr;
}

// The cells of the list's own paragraphs: near the count of characters its top level gives.
size_t CellCount(CPlvList* list)
{
    size_t cells = 0;
    CKwzPara* head = list->_GetHeadPara();
    for (CKwzPara* para = head; para != nullptr; para = para->_GetNext() != head ? para->_GetNext() : nullptr)
        cells += para->_GetCharCount();
    return cells;
}

}  // namespace

CPlvExchangeText::CPlvExchangeText(CPlvList* list) : m_list(list)
{
    if (list != nullptr)
        _Extract(list);
}

void CPlvExchangeText::_Append(wchar_t ch, const Place& place)
{
    m_text += ch;
    m_places.push_back(place);
}

void CPlvExchangeText::_Extract(CPlvList* top)
{
    // One frame per list being read; an object's lists are read where it stands, however
    // deep objects nest, without a call per level.
    struct Frame {
        CPlvList* list;
        CPlvCtrl* holder;
        CKwzPara* para;
        uint32_t cell;
    };
    // Sized once: growing a long title's text and places step by step copied them over and
    // over on every exchange.
    const size_t cells = CellCount(top);
    m_text.reserve(cells);
    m_places.reserve(cells);
    std::vector<Frame> frames{{top, nullptr, top->_GetHeadPara(), 0}};
    Place object{};
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.para == nullptr) {
            const Frame done = frame;
            frames.pop_back();
            if (CPlvList* next = done.holder != nullptr ? done.holder->_GetNextList(done.list, 0) : nullptr)
                frames.push_back({next, done.holder, next->_GetHeadPara(), 0});
            continue;
        }
        if (frame.cell >= frame.para->_GetCharCount()) {
            frame.para = frame.para->_GetNext() != frame.list->_GetHeadPara() ? frame.para->_GetNext() : nullptr;
            frame.cell = 0;
            continue;
        }
        CKwzPara* para = frame.para;
        const uint32_t index = frame.cell;
        const uint32_t cell = para->_GetChar(index);
        frame.cell += KwzCellGroupSize(cell);
        const bool nested = frames.size() > 1;
        const Place here = nested ? object : Place{para, index, KwzCellGroupSize(cell), false};
        if (cell == KWZ_CH_PARAEND) {
            _Append(kParaEnd, here);
        } else if (cell >= 32 || cell == KWZ_CH_TAB) {
            _Append(static_cast<wchar_t>(cell), here);
        } else if (CPlvList* inner = ObjectList(para, index)) {
            if (!nested)
                object = Place{para, index, here.width, true};
            _Append(kParaEnd, object);
            frames.push_back({inner, static_cast<CPlvPara*>(para)->_GetCtrl(index), inner->_GetHeadPara(), 0});
        }
    }
}

size_t CPlvExchangeText::_ObjectBegin(size_t index) const
{
    const Place& object = m_places[index];
    while (index > 0 && m_places[index - 1].inObject && m_places[index - 1].para == object.para &&
           m_places[index - 1].cell == object.cell)
        --index;
    return index;
}

size_t CPlvExchangeText::_ObjectEnd(size_t index) const
{
    const Place& object = m_places[index];
    while (index < m_places.size() && m_places[index].inObject && m_places[index].para == object.para &&
           m_places[index].cell == object.cell)
        ++index;
    return index;
}

bool CPlvExchangeText::_Delete(CPlvMarker* marker, size_t begin, size_t end) const
{
    const Place& first = m_places[begin];
    const Place& last = m_places[end - 1];
    CPlvListPos2 from;
    from._Set(m_list, first.para, first.cell);
    CPlvListPos2 to;
    // After a paragraph end the stretch reaches into the next paragraph: the two join.
    if (!last.inObject && last.para->_GetChar(last.cell) == KWZ_CH_PARAEND)
        to._Set(m_list, last.para->_GetNext(), 0);
    else
        to._Set(m_list, last.para, last.cell + last.width);
    CPlvRange* range = marker->_GetRange();
    range->_CancelSelection();
    range->_SetListPosEx(false, &from, 1);
    if (!range->_BeginTextSelection(PLV_SELKIND_TEXT))
        return false;
    range->_SetListPosEx(true, &to, 1);
    return marker->_DeleteInText(true, false) && marker->_DeleteInText(false, false);
}

bool CPlvExchangeText::_ReplaceWith(CPlvMarker* marker, const wchar_t* applied) const
{
    if (m_list == nullptr || m_text.empty())
        return false;
    const std::wstring target = Typed(applied);
    if (target == m_text)
        return true;
    const size_t shorter = std::min(m_text.size(), target.size());
    size_t begin = 0;
    // Both texts end with the last paragraph's end: it stays, and every place a stretch
    // starts at is a place of the current text.
    while (begin + 1 < shorter && m_text[begin] == target[begin])
        ++begin;
    size_t common = 0;
    while (common < shorter - begin && m_text[m_text.size() - 1 - common] == target[target.size() - 1 - common])
        ++common;
    size_t end = m_text.size() - common;
    // A stretch that touches an object's text takes the whole object: its text cannot be
    // typed back into it.
    if (begin < end) {
        if (m_places[begin].inObject)
            begin = _ObjectBegin(begin);
        if (m_places[end - 1].inObject)
            end = _ObjectEnd(end - 1);
    } else if (m_places[begin].inObject && _ObjectBegin(begin) < begin) {
        begin = _ObjectBegin(begin);
        end = _ObjectEnd(begin);
    }
    if (begin < end) {
        if (!_Delete(marker, begin, end))
            return false;
    } else {
        CPlvListPos2 at;
        at._Set(m_list, m_places[begin].para, m_places[begin].cell);
        marker->_GetRange()->_CancelSelection();
        marker->_GetRange()->_SetListPosEx(false, &at, 1);
    }
    const size_t typedEnd = target.size() - (m_text.size() - end);
    return _Type(marker, target.data() + begin, typedEnd - begin);
}

bool CPlvExchangeText::_Type(CPlvMarker* marker, const wchar_t* text, size_t length)
{
    bool done = true;
    size_t run = 0;
    for (size_t i = 0; i <= length && done; ++i) {
        const bool atEnd = i == length;
        if (!atEnd && static_cast<uint32_t>(text[i]) >= 32)
            continue;
        if (i > run)
            done = marker->_InputText(false, text + run, static_cast<int64_t>(i - run));
        run = i + 1;
        if (!done || atEnd)
            break;
        if (text[i] == L'\t')
            done = marker->_InsertCtrl(false, KWZ_CH_TAB, nullptr);
        else if (text[i] == kParaEnd)
            done = marker->_InsertBreak(false, 0, nullptr);
    }
    return done;
}

bool CPlvExchangeText::_AppendObjectText(CKwzPara* para, uint32_t cell, std::wstring& text)
{
    CPlvList* first = ObjectList(para, cell);
    if (first == nullptr)
        return false;
    CPlvCtrl* holder = static_cast<CPlvPara*>(para)->_GetCtrl(cell);
    text += kParaEnd;
    for (CPlvList* list = first; list != nullptr; list = holder->_GetNextList(list, 0))
        text += CPlvExchangeText(list)._GetText();
    return true;
}
