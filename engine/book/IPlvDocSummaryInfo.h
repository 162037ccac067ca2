// A book's document properties: title, subject, author and the other descriptive texts,
// who created and last changed it, when it was created, changed and printed, its
// revision count and version texts. Times are 64-bit file times (UTC), 0 for none.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzParameterSet;

class IPlvDocSummaryInfo : public IUnknown {
public:
    virtual const wchar_t* GetTitle() = 0;
    virtual const wchar_t* GetSubject() = 0;
    virtual const wchar_t* GetAuthor() = 0;
    virtual const wchar_t* GetEmail() = 0;
    virtual const wchar_t* GetCompany() = 0;
    virtual const wchar_t* GetCategory() = 0;
    virtual const wchar_t* GetKeywords() = 0;
    virtual const wchar_t* GetDescription() = 0;
    virtual const wchar_t* GetDocVersion() = 0;
    // The program's version, "1.80.1.003".
    virtual const wchar_t* GetAppVersion() = 0;
    virtual uint64_t GetCreatedTime() = 0;
    virtual uint64_t GetModifiedTime() = 0;
    virtual uint64_t GetPrintedTime() = 0;
    virtual const wchar_t* GetCreatedBy() = 0;
    virtual const wchar_t* GetLastModifiedBy() = 0;
    virtual const wchar_t* GetHyperlinkBase() = 0;
    virtual int32_t GetRevision() = 0;
    // A null text changes nothing; another is taken and the book marked changed.
    virtual void SetTitle(const wchar_t* text) = 0;
    virtual void SetSubject(const wchar_t* text) = 0;
    virtual void SetAuthor(const wchar_t* text) = 0;
    virtual void SetEmail(const wchar_t* text) = 0;
    virtual void SetCompany(const wchar_t* text) = 0;
    virtual void SetCategory(const wchar_t* text) = 0;
    virtual void SetKeywords(const wchar_t* text) = 0;
    virtual void SetDescription(const wchar_t* text) = 0;
    // A given time is taken (null: none). The created time leaves the book alone, the
    // modified time marks it changed either way, a printed time of none means now.
    virtual void SetCreatedTime(const uint64_t* time) = 0;
    virtual void SetModifiedTime(const uint64_t* time) = 0;
    virtual void SetPrintedTime(const uint64_t* time) = 0;
    // A text is taken; null means the current user. The book is marked changed.
    virtual void SetCreatedBy(const wchar_t* text) = 0;
    virtual void SetLastModifiedBy(const wchar_t* text) = 0;
    // Null empties it; the book is marked changed.
    virtual void SetHyperlinkBase(const wchar_t* text) = 0;
    // The book is not marked.
    virtual void SetRevision(int32_t revision) = 0;
    // Adds one and answers the new revision.
    virtual int32_t IncRevision() = 0;
    // The properties into a set 577 (another set receives a set 577 merged into it); the
    // book's modified state stays. False for no set or when the set cannot take them.
    virtual bool GetParameterSet(IKwzParameterSet* set) = 0;
    // The properties the set 577 (or a set 577 nested under item 577) holds; the book is
    // marked changed. False for no set or no such set.
    virtual bool SetParameterSet(IKwzParameterSet* set) = 0;
    virtual void Clear() = 0;
    // The revision (when asked), the defaults, the user and time fields of a save.
    virtual void PrepareForSave(bool incrementRevision) = 0;
    // The user's name for documents into the buffer (at most length characters and a
    // terminator): the user-info value, else the host's; empty when neither gives one.
    virtual void GetUserName(wchar_t* buffer, uint32_t length) = 0;
    // The document version becomes that of the program's version text.
    virtual void UpdateAppVersion() = 0;

    virtual ~IPlvDocSummaryInfo() = default;
};
