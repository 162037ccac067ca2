// The engine's text value: a shared, copy-on-write string of 32-bit wide characters.
//
// The string is one pointer to its text; a header with the reference count and the
// lengths lies in front of the text in the same heap block. Copies share the block
// until one of them writes. Every empty string without a buffer of its own points at
// one static empty buffer that is never freed. Operations that run out of memory
// answer false (or null) after recording last-error code 2.
#pragma once

#include <atomic>
#include <cstdarg>

// Header in front of the text.
struct CKwzStringDataW {
    // Strings sharing the buffer (1 or more); KWZ_STR_LOCKED: owned by one string and
    // never shared; KWZ_STR_STATIC: the shared empty buffer, never counted or freed.
    std::atomic<long> nRefs;
    long nDataLength;   // characters of text, without the terminator
    long nAllocLength;  // largest length held without reallocating

    wchar_t* data() { return reinterpret_cast<wchar_t*>(this + 1); }
};

inline constexpr long KWZ_STR_LOCKED = -1;
inline constexpr long KWZ_STR_STATIC = -2;

class CKwzStringW {
public:
    CKwzStringW();
    CKwzStringW(const CKwzStringW& other);
    CKwzStringW(CKwzStringW&& other) noexcept;
    // The text of a wide C string (null: empty). On out of memory the string is empty.
    CKwzStringW(const wchar_t* text);
    ~CKwzStringW();

    long GetLength() const { return GetData()->nDataLength; }
    bool IsEmpty() const { return GetData()->nDataLength == 0; }
    wchar_t GetAt(long index) const { return m_pchData[index]; }
    wchar_t operator[](int index) const { return m_pchData[index]; }
    operator const wchar_t*() const { return m_pchData; }
    long GetAllocLength() const { return GetData()->nAllocLength; }

    int Compare(const wchar_t* text) const;
    bool operator==(const wchar_t* text) const { return Compare(text) == 0; }
    bool operator!=(const CKwzStringW& other) const { return Compare(other) != 0; }
    static long SafeStrlen(const wchar_t* text);

    // Assignment: true, or false when out of memory.
    bool operator=(const CKwzStringW& other);
    bool operator=(CKwzStringW&& other) noexcept;
    bool operator=(const wchar_t* text);
    bool operator=(wchar_t ch);
    // Multibyte (UTF-8) text.
    bool operator=(const char* text);
    bool Assign(const wchar_t* text, long n);
    void Empty();

    // Concatenation: true, or false when out of memory (the string is unchanged).
    bool operator+=(const wchar_t* text);
    bool operator+=(wchar_t ch);
    bool operator+=(const CKwzStringW& other);
    bool Append(const wchar_t* text, long n);

    // Direct buffer access.
    wchar_t* GetBuffer(long n);
    wchar_t* GetBufferSetLength(long n);
    void ReleaseBuffer(long n = -1);
    bool FreeExtra();
    wchar_t* LockBuffer();
    void UnlockBuffer();

    // Search: character indexes, -1 when absent.
    long Find(wchar_t ch) const;
    long Find(const wchar_t* sub) const;
    long ReverseFind(wchar_t ch) const;
    long FindOneOf(const wchar_t* chars) const;

    // Extraction into out: true, or false when out of memory. Counts are cut to the
    // characters available.
    bool Mid(CKwzStringW& out, long start, long count) const;
    bool Mid(CKwzStringW& out, long start) const;
    bool Left(CKwzStringW& out, long count) const;
    bool Right(CKwzStringW& out, long count) const;
    bool SpanIncluding(CKwzStringW& out, const wchar_t* chars) const;
    bool SpanExcluding(CKwzStringW& out, const wchar_t* chars) const;
    // Address of the character at index, the index clamped to 0..length.
    const wchar_t* _GetPtrAt(long index) const;

    // Modification in place: false (or 0) when out of memory.
    bool SetAt(long index, wchar_t ch);
    bool MakeUpper();
    bool MakeLower();
    bool MakeReverse();
    // Number of characters replaced.
    long Replace(wchar_t oldCh, wchar_t newCh);
    // Number of occurrences replaced; the string is unchanged when out of memory.
    long Replace(const wchar_t* oldText, const wchar_t* newText);
    bool TrimRight();
    bool TrimLeft();
    bool TrimRight(wchar_t ch);
    bool TrimLeft(wchar_t ch);
    bool DropLastChar(wchar_t ch);

    // Formatting with the C library's wide formatter after "%s" and "%c" are made to
    // take wide arguments; the whole text is kept, however long. False when out of
    // memory or when the formatter rejects the format or a value (the string is then
    // unchanged).
    bool Format(const wchar_t* format, ...);
    bool FormatV(const wchar_t* format, va_list args);
    // The platform's message formatter formats nothing: answers false, string unchanged.
    bool FormatMessage(const wchar_t* format, ...);

protected:
    CKwzStringDataW* GetData() const { return reinterpret_cast<CKwzStringDataW*>(m_pchData) - 1; }
    void Init();
    bool _isNilStr() const;
    bool AllocBuffer(long n);
    bool AllocBuffer(long n, long capacity);
    void Release();
    static void Release(CKwzStringDataW* data);
    bool AssignCopy(long n, const wchar_t* text);
    bool AllocBeforeWrite(long n);
    bool CopyBeforeWrite();
    bool ConcatInPlace(long count, const wchar_t* text);
    bool ConcatCopy(long length1, const wchar_t* text1, long length2, const wchar_t* text2);

    wchar_t* m_pchData;
};

// Multibyte (UTF-8, up to its terminator) text into a wide buffer of n characters,
// always terminated. Answers the characters written without the terminator; 0
// without converting when n is 0 and dst is given. With a null dst answers the
// characters the text needs.
long MbsToWcsz(wchar_t* dst, const char* src, long n);
// Wide text (up to its terminator) into n bytes of UTF-8, the same way.
long WcsToMbsz(char* dst, const wchar_t* src, long n);

// Fields of text: occurrences of the separator + 1; 0 for a null or empty text. A
// null separator means "\n"; an empty one makes the whole text one field.
long KwzCountFields(const wchar_t* text, const wchar_t* separator);
// Splits text at each occurrence of the separator; the first capacity fields get
// their start and length. Answers the number of fields, also beyond capacity; 0 for
// a null or empty text. A null separator means "\r"; an empty one makes the whole
// text one field.
long KwzSplitFields(const wchar_t* text, const wchar_t* separator, const wchar_t** starts, long* lengths, int capacity);
