// The document properties as the property-set stream of a compound-storage book, and the
// writer version from its "DocumentCore" record.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvDocSummaryInfo.h"
#include "foundation/KwzPlatform.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/cfb/CKwzStorage.h"
#include "storage/cfb/CKwzStream.h"
#include "storage/property/CKwzPropertySet.h"

namespace {

// The name is two literals because a hex escape takes every hex digit after it: joined up, \x05B
// would be the single character 0x5B. Split, it is character 5 followed by the letter B.
const wchar_t kStreamName[] =
    L"\x05"
    L"BookSummaryInformation";
// Class id of the set and format id of its one section.
constexpr _GUID kFormatID = {0x9FA2B660, 0x1061, 0x11D4, {0xB4, 0xC6, 0x00, 0x60, 0x97, 0xC0, 0x9D, 0x8C}};

// Property ids.
constexpr uint32_t kTitle = 2;
constexpr uint32_t kSubject = 3;
constexpr uint32_t kAuthor = 4;
// Ids 5 to 8 have no constant here. They are the email, company, category and keywords, by their
// place in the text arrays below.
constexpr uint32_t kDescription = 9;
constexpr uint32_t kCreatedBy = 10;
constexpr uint32_t kLastModifiedBy = 11;
constexpr uint32_t kHyperlinkBase = 12;
constexpr uint32_t kAppVersion = 13;
constexpr uint32_t kPrintedTime = 14;
constexpr uint32_t kCreatedTime = 15;
constexpr uint32_t kModifiedTime = 16;
constexpr uint32_t kRevision = 17;
// Variant types.
constexpr uint32_t kWideString = 31;
constexpr uint32_t kFileTime = 64;
constexpr uint32_t kInt32 = 3;

void PutText(CKwzPropertySet& set, uint32_t id, const wchar_t* text)
{
    set.Set(kFormatID, id, text, kWideString);
}

void PutTime(CKwzPropertySet& set, uint32_t id, uint64_t time)
{
    set.Set(kFormatID, id, &time, kFileTime);
}

// The text of a property; false when it is missing or holds no text. A stored text is
// taken up to its first terminator, never past its stored length.
bool GetText(const CKwzPropertySet& set, uint32_t id, std::wstring& text)
{
    const CKwzProperty* property = set.GetProperty(kFormatID, id);
    uint32_t size = 0;
    // The type is checked before the value is fetched, so a number stored under a text id is never
    // read as characters.
    const void* value =
        property != nullptr && property->GetType() == kWideString ? set.Get(kFormatID, id, &size) : nullptr;
    if (value == nullptr)
        return false;
    // The stored size is in bytes, and a trailing part of a character is dropped: with two-byte
    // characters, 7 bytes give 3.
    text.assign(static_cast<const wchar_t*>(value), size / sizeof(wchar_t));
    // The string's own terminator bounds the search, so a stored text without one keeps its full
    // length.
    text.resize(std::wcslen(text.c_str()));
    return true;
}

// Copies a value of exactly the given type. A shorter value gives false and leaves the output as
// it was; of a longer one only the first size bytes are taken.
bool GetFixed(const CKwzPropertySet& set, uint32_t id, uint32_t type, void* out, uint32_t size)
{
    const CKwzProperty* property = set.GetProperty(kFormatID, id);
    uint32_t stored = 0;
    const void* value = property != nullptr && property->GetType() == type ? set.Get(kFormatID, id, &stored) : nullptr;
    if (value == nullptr || stored < size)
        return false;
    std::memcpy(out, value, size);
    return true;
}

}  // namespace

// Both ids must lie from kTitle to kDescription, since the id less 2 indexes the array. The array
// therefore has to stay in id order: 4 to 9 puts m_author up to m_description.
void CPlvDocSummaryInfo::_PutTexts(CKwzPropertySet& set, uint32_t first, uint32_t last)
{
    const wchar_t* texts[] = {m_title, m_subject, m_author, m_email, m_company, m_category, m_keywords, m_description};
    for (uint32_t id = first; id <= last; ++id)
        PutText(set, id, texts[id - kTitle]);
}

// Brings the members up to date while filling the set, so each value is put only after the step
// that may change it.
void CPlvDocSummaryInfo::_BuildPropertySet(CKwzPropertySet& set, CKwzMainStorage* storage, bool incrementRevision)
{
    set.SetClassID(kFormatID);
    set.AddSection(kFormatID);
    if (incrementRevision)
        IncRevision();
    _PutTexts(set, kTitle, kSubject);
    if (m_owner != nullptr && m_owner->_GetPathName()[0] == L'\0')
        _FillFromUserInfo();
    _PutTexts(set, kAuthor, kDescription);
    const uint64_t now = PlvFileTimeNow();
    // A modified time of 0 marks properties not saved before, so this test has to come before
    // SetModifiedTime below.
    if (m_modifiedTime == 0) {
        _MakeDefaultTitle();
        // The title went into the set before _MakeDefaultTitle ran, so it is put again.
        _PutTexts(set, kTitle, kTitle);
        SetCreatedBy(nullptr);
    }
    PutText(set, kCreatedBy, m_createdBy);
    SetLastModifiedBy(nullptr);
    PutText(set, kLastModifiedBy, m_lastModifiedBy);
    PutText(set, kHyperlinkBase, m_hyperlinkBase);
    const std::wstring version = std::wstring(PLV_APP_VERSION) + L";" + _IntGetOSVersionText();
    PutText(set, kAppVersion, version.c_str());
    _SplitVersion(version.c_str());
    _ReadWriterVersion(storage);
    if (m_createdTime == 0)
        m_createdTime = now;
    PutTime(set, kCreatedTime, m_createdTime);
    SetModifiedTime(&now);
    PutTime(set, kModifiedTime, m_modifiedTime);
    PutTime(set, kPrintedTime, m_printedTime);
    set.Set(kFormatID, kRevision, &m_revision, kInt32);
}

// A null storage returns before the set is built, so the revision and times stay as they were.
bool CPlvDocSummaryInfo::_WritePropertySet(CKwzMainStorage* storage, bool incrementRevision)
{
    if (storage == nullptr)
        return false;
    CKwzPropertySet set;
    _BuildPropertySet(set, storage, incrementRevision);
    CKwzStream stream;
    if (!storage->CreateStream(kStreamName, stream, KWZ_STORAGE_CREATE | KWZ_STORAGE_MODE_READWRITE))
        return false;
    set.WriteToStream(stream);
    return true;
}

void CPlvDocSummaryInfo::_TakePropertySet(const CKwzPropertySet& set, CKwzMainStorage* storage, bool fresh)
{
    _ReadWriterVersion(storage);
    std::wstring text;
    CKwzStringW* const texts[] = {&m_title,   &m_subject,  &m_author,   &m_email,
                                  &m_company, &m_category, &m_keywords, &m_description};
    // A text missing from the set leaves its member unchanged, unlike the names further down,
    // whose setters are then given null.
    for (uint32_t id = kTitle; id <= kDescription; ++id)
        if (GetText(set, id, text))
            _SetText(*texts[id - kTitle], text.c_str());
    SetLastModifiedBy(GetText(set, kLastModifiedBy, text) ? text.c_str() : nullptr);
    if (GetText(set, kAppVersion, text))
        _SplitVersion(text.c_str());
    // A fresh read keeps the descriptive texts and the revision but restarts the history. The zero
    // modified time makes the next _BuildPropertySet take its first-save branch.
    if (fresh) {
        m_createdTime = PlvFileTimeNow();
        m_modifiedTime = 0;
        m_printedTime = 0;
        m_createdBy = L"";
        m_lastModifiedBy = L"";
        m_hyperlinkBase = L"";
    } else {
        uint64_t time = 0;
        if (GetFixed(set, kCreatedTime, kFileTime, &time, sizeof(time)))
            SetCreatedTime(&time);
        if (GetFixed(set, kModifiedTime, kFileTime, &time, sizeof(time)))
            SetModifiedTime(&time);
        if (GetFixed(set, kPrintedTime, kFileTime, &time, sizeof(time)))
            SetPrintedTime(&time);
        SetCreatedBy(GetText(set, kCreatedBy, text) ? text.c_str() : nullptr);
        SetLastModifiedBy(GetText(set, kLastModifiedBy, text) ? text.c_str() : nullptr);
        SetHyperlinkBase(GetText(set, kHyperlinkBase, text) ? text.c_str() : nullptr);
    }
    int32_t revision = 0;
    if (GetFixed(set, kRevision, kInt32, &revision, sizeof(revision)))
        m_revision = revision;
}

// False, with the members untouched, when there is no storage or the stream cannot be opened.
bool CPlvDocSummaryInfo::_ReadPropertySet(CKwzMainStorage* storage, bool fresh)
{
    CKwzStream stream;
    if (storage == nullptr || !storage->OpenStream(kStreamName, stream, KWZ_STORAGE_MODE_READ))
        return false;
    CKwzPropertySet set;
    set.ReadFromStream(stream);
    // Closed first, because _TakePropertySet goes back to the same storage for the "DocumentCore"
    // record.
    stream.Close();
    _TakePropertySet(set, storage, fresh);
    return true;
}

// Without a readable record m_writerVersion keeps its value.
void CPlvDocSummaryInfo::_ReadWriterVersion(CKwzMainStorage* storage)
{
    std::vector<uint8_t> record(CKwzMainStorage::kDocumentCoreSize);
    if (storage == nullptr || !storage->ReadDocumentCore(record.data()))
        return;
    const uint8_t* value = record.data() + CKwzMainStorage::kVersionOffset;
    wchar_t text[16] = {};
    std::swprintf(text, std::size(text), L"%x.%x.%x.%x", value[3], value[2], value[1], value[0]);
    m_writerVersion = text;
}
