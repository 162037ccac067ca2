// The comparison methods of sort keys, one class per way of comparing, chained in key
// order so that later keys break the ties of earlier ones.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/edit/sort/FloatStr.h"
#include "engine/edit/sort/PlvSortTexts.h"

class CKeyObject;

// Method flags.
inline constexpr uint32_t PLV_SORT_REVERSED = 0x01;        // compare the texts read backwards
inline constexpr uint32_t PLV_SORT_COMPLETE_YEARS = 0x02;  // complete two-digit years
inline constexpr uint32_t PLV_SORT_OPTION_4 = 0x04;        // carried from the options, read by no method
inline constexpr uint32_t PLV_SORT_OPTION_8 = 0x08;        // carried from the options, read by no method
inline constexpr uint32_t PLV_SORT_DESCENDING = 0x10;      // the chain walk negates the result

// Key kinds come in pairs: an even kind ascending, the next odd kind descending.
inline constexpr uint32_t PLV_SORT_KIND_COUNT = 22;
// The keys of the pairs (a kind halved): what of a topic each compares.
inline constexpr uint32_t PLV_SORTKEY_TEXT = 0;        // the text of its first paragraph
inline constexpr uint32_t PLV_SORTKEY_NUMBER = 1;      // that text as a number
inline constexpr uint32_t PLV_SORTKEY_DATE = 2;        // that text as a date
inline constexpr uint32_t PLV_SORTKEY_CODE = 3;        // that text by character codes
inline constexpr uint32_t PLV_SORTKEY_TEXT_COLOR = 4;  // the colour of its text
inline constexpr uint32_t PLV_SORTKEY_FILL_COLOR = 5;  // the fill colour of its shape
inline constexpr uint32_t PLV_SORTKEY_PRIORITY = 6;    // its priority icon
inline constexpr uint32_t PLV_SORTKEY_START_DATE = 7;  // its task's start date
inline constexpr uint32_t PLV_SORTKEY_DUE_DATE = 8;    // its task's due date
inline constexpr uint32_t PLV_SORTKEY_PROGRESS = 9;    // its progress icon or completion rate
inline constexpr uint32_t PLV_SORTKEY_RESOURCES = 10;  // its task's resource names

// A key in the form its comparison method compares, made once for every record before a
// sort, so that no comparison makes it again.
struct PlvSortNormal {
    std::wstring text;      // the text and code methods: the text as compared
    PlvDateKey date{};      // the date method: the date key
    bool isNumber = false;  // the number method: whether the text is a number, and which
    FloatStr number;
};

class CCompareMethod {
public:
    explicit CCompareMethod(uint32_t flags) : m_flags(flags) {}
    virtual ~CCompareMethod() = default;
    CCompareMethod(const CCompareMethod&) = delete;
    CCompareMethod& operator=(const CCompareMethod&) = delete;

    // Negative, 0 or positive as the first key sorts before, with or after the second.
    virtual int Compare(const CKeyObject& first, const CKeyObject& second) const = 0;

    // The method of a key kind with flags (PLV_SORT_DESCENDING is added for an odd
    // kind); null for a kind above 21.
    static std::unique_ptr<CCompareMethod> _New(uint32_t kind, uint32_t flags, uint32_t yearPivot);

    // True when both texts exist; otherwise false with result 1 when only the first
    // exists, -1 when only the second does, 0 when neither.
    static bool _IsValidKey(const wchar_t* first, const wchar_t* second, int* result);

    void _SetNextMethod(const CCompareMethod* next) { m_next = next; }
    const CCompareMethod* _GetNextMethod() const { return m_next; }
    uint32_t _GetFlags() const { return m_flags; }

    // Gives the key the form this method compares; a method that compares keys as they
    // stand gives none. Compare gives the same answer with or without it.
    void _Normalize(CKeyObject& key) const;

protected:
    // Fills normal with the key's compared form; false when the method has none.
    virtual bool _MakeNormal(const CKeyObject&, PlvSortNormal&) const { return false; }
    // The key's compared form: the one made before the sort, else one made now into
    // scratch.
    const PlvSortNormal& _NormalOf(const CKeyObject& key, std::optional<PlvSortNormal>& scratch) const;

private:
    uint32_t m_flags;
    const CCompareMethod* m_next = nullptr;
};

// Texts with hyphens and tabs left out; an empty text sorts after every other text in
// both directions.
class CCompareMethod_Char : public CCompareMethod {
public:
    using CCompareMethod::CCompareMethod;
    int Compare(const CKeyObject& first, const CKeyObject& second) const override;

protected:
    bool _MakeNormal(const CKeyObject& key, PlvSortNormal& normal) const override;
};

// Numbers written in texts before other texts, which follow in code order.
class CCompareMethod_Number : public CCompareMethod {
public:
    using CCompareMethod::CCompareMethod;
    int Compare(const CKeyObject& first, const CKeyObject& second) const override;

protected:
    bool _MakeNormal(const CKeyObject& key, PlvSortNormal& normal) const override;
};

// Dates written in texts, through their normalised keys; an empty date goes last in
// both directions.
class CCompareMethod_Date : public CCompareMethod {
public:
    CCompareMethod_Date(uint32_t flags, uint32_t yearPivot) : CCompareMethod(flags), m_yearPivot(yearPivot & 0xFF) {}
    int Compare(const CKeyObject& first, const CKeyObject& second) const override;

protected:
    bool _MakeNormal(const CKeyObject& key, PlvSortNormal& normal) const override;

private:
    uint32_t m_yearPivot;
};

// Texts in code-unit order, a missing text first.
class CCompareMethod_Code : public CCompareMethod {
public:
    using CCompareMethod::CCompareMethod;
    int Compare(const CKeyObject& first, const CKeyObject& second) const override;

protected:
    bool _MakeNormal(const CKeyObject& key, PlvSortNormal& normal) const override;
};

// Integer values as signed 32-bit numbers; the missing values 0x7FFFFFFF and -1 go after
// every value from 0 on in either direction.
class CCompareMethod_Int : public CCompareMethod {
public:
    using CCompareMethod::CCompareMethod;
    int Compare(const CKeyObject& first, const CKeyObject& second) const override;
};

// The same order as CCompareMethod_Int, for the priority icons.
class CCompareMethod_UInt : public CCompareMethod_Int {
public:
    using CCompareMethod_Int::CCompareMethod_Int;
};

// Signed 64-bit values.
class CCompareMethod_Rawcolor : public CCompareMethod {
public:
    using CCompareMethod::CCompareMethod;
    int Compare(const CKeyObject& first, const CKeyObject& second) const override;
};

// The comparison of a sort: method first compares the first keys, negated when
// descending; ties go to the next method with the next keys. A present key counts as
// greater than a missing one.
int CompareKeys(const CKeyObject* first, const CKeyObject* second, const CCompareMethod* method);
// Normalises the chain of keys from first, each key by its method of the chain from
// method.
void NormalizeKeys(CKeyObject& first, const CCompareMethod* method);
