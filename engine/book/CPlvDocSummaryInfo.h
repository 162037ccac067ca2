// The document properties a book owns: its descriptive texts, creator and last modifier,
// times, revision and version texts, with the defaults a save fills in (the user-info
// values of the settings, the first words of the map, the current user and time). They
// travel as parameter set 577 and, in the compound-storage form of a book, as the
// property-set stream "\x05BookSummaryInformation".
#pragma once

#include <cstdint>

#include "engine/book/IPlvDocSummaryInfo.h"
#include "foundation/CKwzStringW.h"
#include "foundation/PlvAppVersion.h"

class CKwzMainStorage;
class CKwzParameterSet;
class CKwzPropertySet;
class CPlvBook;

// The characters of a default title.
inline constexpr uint32_t PLV_SUMMARY_TITLE_SIZE = 256;

class CPlvDocSummaryInfo : public IPlvDocSummaryInfo {
public:
    CPlvDocSummaryInfo() { Clear(); }

    // ---- IUnknown: held by its book ------------------------------------------------------
    PRESULT QueryInterface(const _GUID&, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // ---- IPlvDocSummaryInfo --------------------------------------------------------------
    const wchar_t* GetTitle() override { return m_title; }
    const wchar_t* GetSubject() override { return m_subject; }
    const wchar_t* GetAuthor() override { return m_author; }
    const wchar_t* GetEmail() override { return m_email; }
    const wchar_t* GetCompany() override { return m_company; }
    const wchar_t* GetCategory() override { return m_category; }
    const wchar_t* GetKeywords() override { return m_keywords; }
    const wchar_t* GetDescription() override { return m_description; }
    const wchar_t* GetDocVersion() override { return m_docVersion; }
    const wchar_t* GetAppVersion() override { return PLV_APP_VERSION; }
    uint64_t GetCreatedTime() override { return m_createdTime; }
    uint64_t GetModifiedTime() override { return m_modifiedTime; }
    uint64_t GetPrintedTime() override { return m_printedTime; }
    const wchar_t* GetCreatedBy() override { return m_createdBy; }
    const wchar_t* GetLastModifiedBy() override { return m_lastModifiedBy; }
    const wchar_t* GetHyperlinkBase() override { return m_hyperlinkBase; }
    int32_t GetRevision() override { return m_revision; }
    void SetTitle(const wchar_t* text) override { _SetText(m_title, text); }
    void SetSubject(const wchar_t* text) override { _SetText(m_subject, text); }
    void SetAuthor(const wchar_t* text) override { _SetText(m_author, text); }
    void SetEmail(const wchar_t* text) override { _SetText(m_email, text); }
    void SetCompany(const wchar_t* text) override { _SetText(m_company, text); }
    void SetCategory(const wchar_t* text) override { _SetText(m_category, text); }
    void SetKeywords(const wchar_t* text) override { _SetText(m_keywords, text); }
    void SetDescription(const wchar_t* text) override { _SetText(m_description, text); }
    void SetCreatedTime(const uint64_t* time) override;
    void SetModifiedTime(const uint64_t* time) override;
    void SetPrintedTime(const uint64_t* time) override;
    void SetCreatedBy(const wchar_t* text) override { _SetUser(m_createdBy, text); }
    void SetLastModifiedBy(const wchar_t* text) override { _SetUser(m_lastModifiedBy, text); }
    void SetHyperlinkBase(const wchar_t* text) override;
    void SetRevision(int32_t revision) override { m_revision = revision; }
    int32_t IncRevision() override { return ++m_revision; }
    bool GetParameterSet(IKwzParameterSet* set) override;
    bool SetParameterSet(IKwzParameterSet* set) override;
    void Clear() override;
    void PrepareForSave(bool incrementRevision) override;
    void GetUserName(wchar_t* buffer, uint32_t length) override;
    void UpdateAppVersion() override;

    // ---- The book and its compound storage -----------------------------------------------
    void _SetOwner(CPlvBook* owner) { m_owner = owner; }
    // The writer version from the storage's "DocumentCore" record, when it is whole.
    void _ReadWriterVersion(CKwzMainStorage* storage);
    // Reads the stream; fresh (a template or a new copy) takes a new created time and no
    // user fields or times. False without a storage or a readable stream.
    bool _ReadPropertySet(CKwzMainStorage* storage, bool fresh);
    // Fills the defaults of a save and writes the stream. False without a storage or when
    // the stream cannot be created.
    bool _WritePropertySet(CKwzMainStorage* storage, bool incrementRevision);
    // The two halves of those: the set a save writes (storage may be null), and what a
    // read takes from a set.
    void _BuildPropertySet(CKwzPropertySet& set, CKwzMainStorage* storage, bool incrementRevision);
    void _TakePropertySet(const CKwzPropertySet& set, CKwzMainStorage* storage, bool fresh);
    const wchar_t* _GetWriterVersion() const { return m_writerVersion; }
    bool _IsEdited() const { return m_edited; }

    // The document version of a version text: the text before its last space, ", "
    // becoming "."; nothing for a text without a space after its first character.
    void _SplitVersion(const wchar_t* text);
    // The author from the user-info values unless there is one: "$Company" becomes the
    // company, department, position and user name joined by spaces the author.
    void _FillFromUserInfo();
    // A title from the first words of the first sheet's map, unless there is one.
    void _MakeDefaultTitle();

private:
    void _SetText(CKwzStringW& field, const wchar_t* text);
    // The field takes the text; null means the current user (nothing when there is none).
    void _SetUser(CKwzStringW& field, const wchar_t* text);
    void _MarkModified();
    // Calls visit(item, field) for every string item of set 577, then for every time
    // (whose item holds the low half, the next item the high half).
    template <class Visit>
    void _ForEachStringItem(Visit visit);
    template <class Visit>
    void _ForEachTimeItem(Visit visit);
    // The properties of the stream from first to last that hold texts.
    void _PutTexts(CKwzPropertySet& set, uint32_t first, uint32_t last);
    // Every item of set 577 into the set.
    bool _PutItems(CKwzParameterSet& set);

    CPlvBook* m_owner = nullptr;
    CKwzStringW m_title;
    CKwzStringW m_subject;
    CKwzStringW m_author;
    CKwzStringW m_email;
    CKwzStringW m_company;
    CKwzStringW m_category;
    CKwzStringW m_keywords;
    CKwzStringW m_description;
    CKwzStringW m_writerVersion;
    CKwzStringW m_docVersion;
    uint64_t m_createdTime = 0;
    uint64_t m_modifiedTime = 0;
    uint64_t m_printedTime = 0;
    CKwzStringW m_createdBy;
    CKwzStringW m_lastModifiedBy;
    CKwzStringW m_hyperlinkBase;
    int32_t m_revision = 0;
    bool m_edited = false;
};

// The current time as a file time.
uint64_t PlvFileTimeNow();
// The text of a scan's first run that yields any: words and single spaces up to a line
// end or a mark, at most PLV_SUMMARY_TITLE_SIZE characters.
CKwzStringW PlvDefaultTitleFrom(const wchar_t* text, uint32_t count);
