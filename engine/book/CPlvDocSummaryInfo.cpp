/*
 * Keeps a book's descriptive texts, users, times and revision, derives the defaults a save needs,
 * and copies the values to and from parameter set 577. PrepareForSave drives a save: it fills in
 * author, title, users and version, and it sets the modified time last because a modified time of
 * 0 is how it recognises a first save. Most setters end in _MarkModified, which tells the owning
 * book; the owner may be null, and each use checks for that. GetParameterSet and SetParameterSet
 * walk the same item lists through the _ForEach templates, so both directions agree on the ids.
 */
#include "engine/book/CPlvDocSummaryInfo.h"

#include <cwctype>
#include <string>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvScan.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/KwzPlatform.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Item type codes.
constexpr uint16_t kI32 = 4;
constexpr uint16_t kU32 = 9;

// Items 0x4008 to 0x400D: the three times, low and high halves.
constexpr uint32_t kItemCreatedTime = 0x4008;
constexpr uint32_t kItemModifiedTime = 0x400A;
constexpr uint32_t kItemPrintedTime = 0x400C;
constexpr uint32_t kItemRevision = 0x4010;

// Characters of a user name.
constexpr uint32_t kUserNameSize = 256;

// The scan that reads a map from its start, entering every kind of object.
constexpr uint32_t kScanStart = 0x708;
constexpr uint32_t kScanEnter = 0xFF002401;

// Decides which characters PlvDefaultTitleFrom keeps. 0xE9, an accented letter, passes; the times
// sign 0xD7 does not and so ends a title that has begun.
bool IsWordCharacter(wchar_t c)
{
    if (c < 128)
        return std::iswalnum(static_cast<wint_t>(c)) != 0;
    // The accented letters of Latin-1; the times and divide signs among them are not.
    if (c < 256)
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    // Characters from 256 up that the system's code page can show.
    return c >= 256 && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

// The title of the first run of the list's text that yields any: each paragraph's text
// up to its end mark, broken into runs at its controls (a tab reads as a tab).
CKwzStringW TitleFromList(const CPlvList* list)
{
    CKwzStringW title;
    std::wstring run;
    // Turns the collected run into a title and empties it for the next one; true means the title
    // has text and the search can stop.
    const auto endRun = [&title, &run] {
        title = PlvDefaultTitleFrom(run.c_str(), static_cast<uint32_t>(run.size()));
        run.clear();
        return !title.IsEmpty();
    };
    CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    for (CKwzPara* para = head; para != nullptr;) {
        const uint32_t* cells = para->_GetTextBuf(0);
        // The last cell is the end mark and is left out. The count is tested before the
        // subtraction because 0 - 1 would wrap to 0xFFFFFFFF.
        const uint32_t count = cells != nullptr && para->_GetCharCount() > 0 ? para->_GetCharCount() - 1 : 0;
        // Steps over whole groups, so that the further cells of a control are not taken for
        // characters.
        for (uint32_t at = 0; at < count; at += KwzCellGroupSize(cells[at])) {
            if (cells[at] == KWZ_CH_TAB || !KwzIsCtrlInMask(cells[at], KWZ_CTRLMASK_EXTENDED))
                run += static_cast<wchar_t>(cells[at]);
            else if (endRun())
                return title;
        }
        // The end of a paragraph also ends the run, which keeps the words of two paragraphs from
        // being joined.
        if (endRun())
            return title;
        para = para->_GetNext();
        // Stops both at a null link and on coming back to the head, so a ring of paragraphs is
        // walked once.
        if (para == head)
            break;
    }
    return title;
}

}  // namespace

uint64_t PlvFileTimeNow()
{
    _FILETIME now{};
    _IntGetSystemTimeAsFileTime(&now);
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // The result counts 100-nanosecond steps since 1601.
    return uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime;
}

// Skips everything before the first word character, then collects until a mark or line end. A tab
// followed by "(Plan 2024), draft" gives "Plan 2024": the tab and the opening bracket are passed
// over while the title is empty, and the closing bracket ends it.
CKwzStringW PlvDefaultTitleFrom(const wchar_t* text, uint32_t count)
{
    std::wstring title;
    for (uint32_t i = 0; i < count && title.size() < PLV_SUMMARY_TITLE_SIZE; ++i) {
        const wchar_t c = text[i];
        if (c == L'\t' || c == L' ') {
            if (!title.empty())
                title += L' ';
        } else if (IsWordCharacter(c)) {
            // Control characters other than tab and line feed, such as a carriage return, fail
            // this test and are dropped without ending the title.
            title += c;
        } else if ((c == L'\n' || c >= 32) && !title.empty()) {
            break;
        }
    }
    return CKwzStringW(title.c_str());
}

PRESULT CPlvDocSummaryInfo::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// ---- Fields ----------------------------------------------------------------------------------

void CPlvDocSummaryInfo::_MarkModified()
{
    if (m_owner != nullptr)
        m_owner->_MarkChanged();
}

// Null means "leave the field alone"; clearing it takes an empty string.
void CPlvDocSummaryInfo::_SetText(CKwzStringW& field, const wchar_t* text)
{
    if (text == nullptr)
        return;
    field = text;
    _MarkModified();
}

void CPlvDocSummaryInfo::_SetUser(CKwzStringW& field, const wchar_t* text)
{
    if (text != nullptr) {
        field = text;
        _MarkModified();
        return;
    }
    CKwzStringW user;
    // The name from the settings goes before the system's account name, which is asked only when
    // the setting is empty. If both are empty, the field stays and the book is not marked.
    CPlvFieldParser::_GetUserInfo(L"$UserName", user);
    if (user.IsEmpty()) {
        wchar_t name[kUserNameSize] = {};
        uint32_t count = kUserNameSize;
        if (_IntGetUserName(name, &count))
            user = name;
    }
    if (user.IsEmpty())
        return;
    field = user;
    _MarkModified();
}

// Stores the time without marking the book as changed, unlike the setters for the modified and
// printed times.
void CPlvDocSummaryInfo::SetCreatedTime(const uint64_t* time)
{
    if (time != nullptr)
        m_createdTime = *time;
}

void CPlvDocSummaryInfo::SetModifiedTime(const uint64_t* time)
{
    if (time != nullptr)
        m_modifiedTime = *time;
    _MarkModified();
}

void CPlvDocSummaryInfo::SetPrintedTime(const uint64_t* time)
{
    // Null stands for the current time here, whereas the other two time setters keep their old
    // value.
    m_printedTime = time != nullptr ? *time : PlvFileTimeNow();
    _MarkModified();
}

void CPlvDocSummaryInfo::SetHyperlinkBase(const wchar_t* text)
{
    m_hyperlinkBase = text != nullptr ? text : L"";
    _MarkModified();
}

// Also run by the constructor. It leaves the owner in place and does not mark the book; the
// modified time of 0 makes the next PrepareForSave treat the save as a first one.
void CPlvDocSummaryInfo::Clear()
{
    for (CKwzStringW* field :
         {&m_title, &m_subject, &m_author, &m_email, &m_company, &m_category, &m_keywords, &m_description,
          &m_writerVersion, &m_docVersion, &m_createdBy, &m_lastModifiedBy, &m_hyperlinkBase})
        *field = L"";
    m_revision = 0;
    m_edited = false;
    m_createdTime = PlvFileTimeNow();
    m_modifiedTime = 0;
    m_printedTime = 0;
}

// ---- Defaults ----------------------------------------------------------------------------------

void CPlvDocSummaryInfo::GetUserName(wchar_t* buffer, uint32_t length)
{
    if (buffer == nullptr || length == 0)
        return;
    buffer[0] = L'\0';
    CKwzStringW user;
    CPlvFieldParser::_GetUserInfo(L"$UserName", user);
    if (!user.IsEmpty()) {
        std::wcsncpy(buffer, user, length - 1);
        // wcsncpy writes no terminator when the name fills the space, so it is set by hand. With a
        // length of 256, at most 255 characters are copied and buffer[255] ends them.
        buffer[length - 1] = L'\0';
        return;
    }
    // A host function that fails may have written part of a name, so the buffer is emptied again.
    if (auto getUserName = PlvHostTable::Get().getUserName; getUserName == nullptr || !getUserName(buffer, length - 1))
        buffer[0] = L'\0';
    buffer[length - 1] = L'\0';
}

// Only the author decides whether anything happens: once there is one, the company stays too.
// Department "Sales", position "Manager" and user "user1" give the author "Sales Manager user1".
// The fields are assigned directly, so the book is not marked.
void CPlvDocSummaryInfo::_FillFromUserInfo()
{
    if (!m_author.IsEmpty())
        return;
    CKwzStringW value;
    CPlvFieldParser::_GetUserInfo(L"$Company", value);
    if (!value.IsEmpty())
        m_company = value;
    std::wstring author;
    const auto append = [&author](const wchar_t* part) {
        if (part[0] == L'\0')
            return;
        if (!author.empty())
            author += L' ';
        author += part;
    };
    for (const wchar_t* name : {L"$Department", L"$Position"}) {
        // Emptied before each lookup, so that a value left from the previous one cannot be
        // appended if the lookup sets nothing.
        value = L"";
        CPlvFieldParser::_GetUserInfo(name, value);
        append(value);
    }
    wchar_t user[kUserNameSize] = {};
    GetUserName(user, kUserNameSize);
    // Without a user name the author stays empty, even if a department or position was found.
    if (user[0] == L'\0')
        return;
    append(user);
    m_author = author.c_str();
}

void CPlvDocSummaryInfo::_MakeDefaultTitle()
{
    if (!m_title.IsEmpty() || m_owner == nullptr)
        return;
    CPlvSheet* first = m_owner->_GetSheet(0);
    IPlvMarkerCore* marker = first != nullptr ? first->_GetActiveMarker() : nullptr;
    IPlvScan* scan = marker != nullptr ? marker->_GetScan() : nullptr;
    // The scan is required up front, so without one not even the central topic is tried.
    if (scan == nullptr)
        return;
    // The map's first words are its central topic's title; the scan, which reads the text
    // of the topics' items, answers only a map whose central topic has none.
    CPlvRootNerve* root = first->_GetRootNerve();
    CPlvNeuron* central = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    if (CKwzStringW title = TitleFromList(central != nullptr ? central->_GetMainTextList() : nullptr);
        !title.IsEmpty()) {
        SetTitle(title);
        return;
    }
    if (!scan->_SetTopicRangeByNerve(kScanStart, nullptr, nullptr) ||
        !scan->_BeginTopicScan(kScanEnter, kScanEnter, 0, 0))
        return;
    const uint32_t* cells = nullptr;
    int32_t count = 0;
    std::wstring text;
    while (scan->_NextText(&cells, &count)) {
        // Copies cell by cell, since a cell and a wchar_t may differ in width. A null pointer or a
        // count of 0 or less gives an empty range instead of one that runs backwards.
        text.assign(cells, cells + (cells != nullptr && count > 0 ? count : 0));
        CKwzStringW title = PlvDefaultTitleFrom(text.c_str(), static_cast<uint32_t>(text.size()));
        if (!title.IsEmpty()) {
            SetTitle(title);
            return;
        }
    }
}

// Example: "1, 2, 3 x" is cut at its last space to "1, 2, 3" and becomes "1.2.3". A text that
// cannot be split leaves the old document version in place.
void CPlvDocSummaryInfo::_SplitVersion(const wchar_t* text)
{
    const std::wstring version(text != nullptr ? text : L"");
    const size_t space = version.rfind(L' ');
    if (space == std::wstring::npos || space == 0)
        return;
    CKwzStringW split(version.substr(0, space).c_str());
    split.Replace(L", ", L".");
    m_docVersion = split;
}

void CPlvDocSummaryInfo::UpdateAppVersion()
{
    const std::wstring text = std::wstring(PLV_APP_VERSION) + L";" + _IntGetOSVersionText();
    _SplitVersion(text.c_str());
}

void CPlvDocSummaryInfo::PrepareForSave(bool incrementRevision)
{
    if (incrementRevision)
        IncRevision();
    // An empty path means the book has no file yet; only then are author and company filled in.
    if (m_owner != nullptr && m_owner->_GetPathName()[0] == L'\0')
        _FillFromUserInfo();
    // Taken once, so that a created time set below equals the modified time exactly.
    const uint64_t now = PlvFileTimeNow();
    // Must be tested before SetModifiedTime at the end, which makes the value non-zero for good.
    // The null passed to SetCreatedBy asks for the current user.
    if (m_modifiedTime == 0) {
        _MakeDefaultTitle();
        SetCreatedBy(nullptr);
    }
    SetLastModifiedBy(nullptr);
    UpdateAppVersion();
    if (m_createdTime == 0)
        m_createdTime = now;
    // This marks the book as changed, so a caller that wants it unmodified after saving has to
    // reset the mark afterwards.
    SetModifiedTime(&now);
}

// ---- Parameter set 577 ---------------------------------------------------------------------------

template <class Visit>
void CPlvDocSummaryInfo::_ForEachStringItem(Visit visit)
{
    // The ids are the exchange format of the set. The fields are passed by reference, so one list
    // serves both filling a set and taking values from it.
    visit(0x4000u, m_title);
    visit(0x4001u, m_subject);
    visit(0x4002u, m_author);
    visit(0x4003u, m_email);
    visit(0x4004u, m_company);
    visit(0x4005u, m_category);
    visit(0x4006u, m_keywords);
    visit(0x4007u, m_description);
    visit(0x400Eu, m_createdBy);
    visit(0x400Fu, m_lastModifiedBy);
    visit(0x4011u, m_hyperlinkBase);
    visit(0x4013u, m_writerVersion);
    visit(0x4014u, m_docVersion);
}

template <class Visit>
void CPlvDocSummaryInfo::_ForEachTimeItem(Visit visit)
{
    visit(kItemCreatedTime, m_createdTime);
    visit(kItemModifiedTime, m_modifiedTime);
    visit(kItemPrintedTime, m_printedTime);
}

bool CPlvDocSummaryInfo::_PutItems(CKwzParameterSet& set)
{
    bool ok = true;
    // After the first failure no further item is put, but those already put stay in the set.
    _ForEachStringItem([&](uint32_t item, const CKwzStringW& field) { ok = ok && set.SetString(item, field); });
    _ForEachTimeItem([&](uint32_t item, uint64_t time) {
        // A time of 0x01D9000012345678 is stored as 0x12345678 in the item and 0x01D90000 in the
        // next one.
        ok = ok && set.SetUInt(item, kU32, static_cast<uint32_t>(time)) &&
             set.SetUInt(item + 1, kU32, static_cast<uint32_t>(time >> 32));
    });
    return ok && set.SetInt(kItemRevision, kI32, m_revision);
}

bool CPlvDocSummaryInfo::GetParameterSet(IKwzParameterSet* target)
{
    if (target == nullptr)
        return false;
    // Remembered here and put back at the end, so that asking for the properties does not alter
    // the book's modified state.
    const uint8_t modified = m_owner != nullptr ? m_owner->IsModified(false) : 0;
    CKwzParameterSet set(target, true);
    // Once SetParameterSet has supplied the properties, an empty author is respected and no longer
    // filled in.
    if (!m_edited)
        _FillFromUserInfo();
    // Another set carries the properties as its set 577, the way SetParameterSet looks
    // for them.
    CKwzParameterSet nested;
    bool ok = false;
    // Three cases: the target is set 577 itself, already contains one, or gets a new one. The new
    // set is attached only after all its items were put, so a half-filled one is never added.
    if (set.GetSetID() == PLVSET_DOC_SUMMARY)
        ok = _PutItems(set);
    else if (set.GetItemSet(PLVSET_DOC_SUMMARY, nested))
        ok = _PutItems(nested);
    else if (nested = KwzCreateParameterSet(PLVSET_DOC_SUMMARY); !nested.IsEmpty())
        ok = _PutItems(nested) && set.SetItemSet(PLVSET_DOC_SUMMARY, nested);
    if (m_owner != nullptr)
        m_owner->SetModified(modified, false);
    return ok;
}

bool CPlvDocSummaryInfo::SetParameterSet(IKwzParameterSet* source)
{
    if (source == nullptr)
        return false;
    CKwzParameterSet set(source, true);
    if (set.GetSetID() != PLVSET_DOC_SUMMARY) {
        CKwzParameterSet nested;
        // Returning here leaves all the fields and m_edited as they were.
        if (!set.GetItemSet(PLVSET_DOC_SUMMARY, nested))
            return false;
        set = nested;
    }
    // Items that the set lacks keep their current field, so a partial set updates only what it
    // carries.
    _ForEachStringItem([&](uint32_t item, CKwzStringW& field) {
        if (set.ItemExist(item))
            field = set.GetString(item);
    });
    _ForEachTimeItem([&](uint32_t item, uint64_t& time) {
        // Each half replaces only its own 32 bits, so a set with just one of the two items keeps
        // the other half of the old time.
        if (set.ItemExist(item))
            time = (time & 0xFFFFFFFF00000000u) | set.GetUInt(item);
        if (set.ItemExist(item + 1))
            time = (time & 0xFFFFFFFFu) | uint64_t{set.GetUInt(item + 1)} << 32;
    });
    if (set.ItemExist(kItemRevision))
        m_revision = set.GetInt(kItemRevision);
    m_edited = true;
    _MarkModified();
    return true;
}
