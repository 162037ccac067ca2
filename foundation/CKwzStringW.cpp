/*
 * Implements a copy-on-write wide string and free functions that convert between byte and wide
 * text and split text into fields. A string is one pointer to characters that sit behind a counted
 * header, so copying a string normally shares the block. Code about to change the text first gets
 * a block of its own through CopyBeforeWrite, AllocBeforeWrite, GetBuffer or a copying helper,
 * then sets the stored length and terminator together. Empty strings normally point at one static
 * buffer that has no room for characters, so it must be ruled out before anything is stored. New
 * blocks are filled before the old one is released, which lets most operations take text from the
 * string itself and leaves the old text in place when memory runs out.
 */
#include "foundation/CKwzStringW.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <string_view>

#include "foundation/KwzConvert.h"
#include "foundation/KwzFormat.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"

namespace {

constexpr uint32_t kErrorOutOfMemory = 2;

// The shared empty buffer: a header that is never counted, written or freed, and the
// terminator of the empty text right behind it.
struct NilBuffer {
    CKwzStringDataW header;
    wchar_t text[1];
};
// Constant initialisation means the buffer is ready before any dynamic initialiser runs, so a
// global string constructed in another translation unit can already point at it.
constinit NilBuffer g_nil{{KWZ_STR_STATIC, 0, 0}, {0}};
static_assert(offsetof(NilBuffer, text) == sizeof(CKwzStringDataW), "the text must follow the header");

wchar_t* NilText()
{
    return g_nil.text;
}

// Largest capacity whose block size is still representable.
constexpr long kMaxCapacity =
    (LONG_MAX - static_cast<long>(sizeof(CKwzStringDataW))) / static_cast<long>(sizeof(wchar_t)) - 16;

// A new block holding length characters of room for capacity (>= length), rounded
// so that capacity + 1 is a multiple of 8; count 1, text[length] = 0. Null (with
// last error 2) when it cannot be had.
CKwzStringDataW* NewBlock(long length, long capacity)
{
    if (capacity < length)
        capacity = length;
    // The upper limit leaves 16 characters of slack, so neither the rounding below nor the byte
    // count handed to malloc can overflow a long.
    if (length < 0 || capacity > kMaxCapacity) {
        _IntSetLastError(kErrorOutOfMemory);
        return nullptr;
    }
    // The terminator is counted in before rounding up to 8: capacity 7 takes 8 characters and
    // stays 7, while capacity 8 takes 16 and becomes 15. The recorded capacity is therefore often
    // larger than the one asked for, and never includes the terminator.
    const long chars = (capacity + 1 + 7) / 8 * 8;
    void* block = std::malloc(sizeof(CKwzStringDataW) + static_cast<size_t>(chars) * sizeof(wchar_t));
    if (block == nullptr) {
        _IntSetLastError(kErrorOutOfMemory);
        return nullptr;
    }
    auto* data = new (block) CKwzStringDataW{{1}, length, chars - 1};
    data->data()[length] = 0;
    return data;
}

// Undoes NewBlock: the header was built by placement new inside malloc memory, so it is destroyed
// by hand and the memory goes back through free, not delete.
void FreeBlock(CKwzStringDataW* data)
{
    data->~CKwzStringDataW();
    std::free(data);
}

// True when text points into the characters of data.
bool PointsInto(const wchar_t* text, CKwzStringDataW* data)
{
    // The end is inclusive because a pointer to the terminator of a full buffer still belongs to
    // it.
    const wchar_t* begin = data->data();
    return text >= begin && text <= begin + data->nAllocLength;
}

// Searches by length, so null characters inside the text do not end the search. The result counts
// from the start of text, not from the position where the search began.
long FindIn(const wchar_t* text, long length, std::wstring_view what, long from)
{
    const size_t at = std::wstring_view(text, static_cast<size_t>(length)).find(what, static_cast<size_t>(from));
    return at == std::wstring_view::npos ? -1 : static_cast<long>(at);
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------

CKwzStringW::CKwzStringW()
{
    Init();
}

CKwzStringW::CKwzStringW(const CKwzStringW& other)
{
    Init();
    *this = other;
}

// Takes over the reference the other string held, so no count changes; the other string is left as
// the shared empty one.
CKwzStringW::CKwzStringW(CKwzStringW&& other) noexcept : m_pchData(other.m_pchData)
{
    other.Init();
}

CKwzStringW::CKwzStringW(const wchar_t* text)
{
    Init();
    AssignCopy(SafeStrlen(text), text);
}

CKwzStringW::~CKwzStringW()
{
    if (!_isNilStr())
        Release(GetData());
}

// Points at the shared empty buffer without releasing anything. On a string that owns a block, the
// reference must already have been released or handed on.
void CKwzStringW::Init()
{
    m_pchData = NilText();
}

// Tests which buffer is held, not whether the text is empty: a string cleared in its own block has
// length 0 and still answers false.
bool CKwzStringW::_isNilStr() const
{
    return m_pchData == NilText();
}

bool CKwzStringW::AllocBuffer(long n)
{
    return AllocBuffer(n, n);
}

// Overwrites the pointer without releasing the previous block, so the string must not own one when
// this is called. The characters up to n are not filled in; on failure the pointer is unchanged.
bool CKwzStringW::AllocBuffer(long n, long capacity)
{
    if (n == 0 && capacity == 0) {
        Init();
        return true;
    }
    CKwzStringDataW* data = NewBlock(n, capacity);
    if (data == nullptr)
        return false;
    m_pchData = data->data();
    return true;
}

void CKwzStringW::Release()
{
    if (!_isNilStr()) {
        Release(GetData());
        Init();
    }
}

// Gives back one reference on a block without touching the string's own pointer, so the caller
// must repoint the string. A block with count 1 or lower is freed at once, whatever lower value it
// carries.
void CKwzStringW::Release(CKwzStringDataW* data)
{
    if (data == &g_nil.header)
        return;
    // The acquire-release order makes the writes of other former holders visible to the thread
    // that frees the block.
    if (data->nRefs.fetch_sub(1, std::memory_order_acq_rel) - 1 <= 0)
        FreeBlock(data);
}

long CKwzStringW::SafeStrlen(const wchar_t* text)
{
    return text == nullptr ? 0 : static_cast<long>(std::wcslen(text));
}

int CKwzStringW::Compare(const wchar_t* text) const
{
    return std::wcscmp(m_pchData, text != nullptr ? text : L"");
}

// ---- Assignment -----------------------------------------------------------------------------

bool CKwzStringW::operator=(const CKwzStringW& other)
{
    // Covers self-assignment and two strings that already share a block; going on would only add
    // and drop the same reference.
    if (m_pchData == other.m_pchData)
        return true;
    CKwzStringDataW* mine = GetData();
    CKwzStringDataW* theirs = other.GetData();
    // Sharing needs a source with a non-negative count. A target with a negative count that is not
    // the shared empty buffer is written by copy instead, which keeps its block in place as long
    // as the text fits.
    if ((mine->nRefs >= 0 || _isNilStr()) && theirs->nRefs >= 0) {
        // The reference is added before the old block is dropped. Relaxed order is enough here
        // because the other string already keeps its block alive.
        theirs->nRefs.fetch_add(1, std::memory_order_relaxed);
        Release();
        m_pchData = other.m_pchData;
        return true;
    }
    return AssignCopy(other.GetLength(), other.m_pchData);
}

bool CKwzStringW::operator=(CKwzStringW&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pchData = other.m_pchData;
        other.Init();
    }
    return true;
}

bool CKwzStringW::operator=(const wchar_t* text)
{
    return AssignCopy(SafeStrlen(text), text);
}

bool CKwzStringW::operator=(wchar_t ch)
{
    return AssignCopy(1, &ch);
}

bool CKwzStringW::operator=(const char* text)
{
    if (text == nullptr)
        return AssignCopy(0, nullptr);
    // UTF-8 never yields more characters than bytes.
    const size_t bytes = std::strlen(text);
    if (bytes >= static_cast<size_t>(INT_MAX)) {
        _IntSetLastError(kErrorOutOfMemory);
        return false;
    }
    // Asking for at least two characters also guarantees that the string leaves the shared empty
    // buffer, so the conversion writes into a block of its own. If this fails, the old text is
    // still there.
    if (!AllocBeforeWrite(static_cast<long>(bytes) + 2))
        return false;
    const long n = MbsToWcsz(m_pchData, text, GetData()->nAllocLength + 1);
    ReleaseBuffer(n);
    return true;
}

// Copies at most n characters and treats a negative n as 0. The whole text is measured first, so
// it must be null-terminated even when n is smaller.
bool CKwzStringW::Assign(const wchar_t* text, long n)
{
    const long length = SafeStrlen(text);
    return AssignCopy(n < length ? (n < 0 ? 0 : n) : length, text);
}

void CKwzStringW::Empty()
{
    CKwzStringDataW* data = GetData();
    if (data->nDataLength == 0)
        return;
    // A non-negative count means the block can be given up for the shared empty buffer. With a
    // negative count the text is cleared in place, so a pointer obtained from LockBuffer stays
    // valid.
    if (data->nRefs >= 0) {
        Release();
        return;
    }
    data->nDataLength = 0;
    m_pchData[0] = 0;
}

bool CKwzStringW::AssignCopy(long n, const wchar_t* text)
{
    CKwzStringDataW* data = GetData();
    // Emptying a shared string drops its reference instead of allocating a block for no text. A
    // sole owner falls through and keeps its block for later use.
    if (n == 0 && (_isNilStr() || data->nRefs > 1)) {
        Release();
        return true;
    }
    if (data->nRefs > 1 || data->nAllocLength < n || _isNilStr()) {
        // The old buffer goes only after the copy: the text may lie inside it, and a
        // failed allocation leaves the string as it was.
        CKwzStringDataW* fresh = NewBlock(n, n);
        if (fresh == nullptr)
            return false;
        std::wmemcpy(fresh->data(), text, static_cast<size_t>(n));
        Release();
        m_pchData = fresh->data();
        return true;
    }
    // The source may be part of this same buffer, as when Mid writes its result into the string it
    // reads from, so the copy must allow overlap.
    std::wmemmove(m_pchData, text, static_cast<size_t>(n));
    data->nDataLength = n;
    m_pchData[n] = 0;
    return true;
}

// Makes room for n characters that the caller will overwrite completely. When a new block is
// needed the old text is not carried over, and its recorded length is n before anything has been
// written, so the caller must fill it and set the length afterwards.
bool CKwzStringW::AllocBeforeWrite(long n)
{
    CKwzStringDataW* data = GetData();
    if (data->nRefs <= 1 && data->nAllocLength >= n)
        return true;
    CKwzStringDataW* fresh = NewBlock(n, n);
    if (fresh == nullptr)
        return false;
    Release();
    m_pchData = fresh->data();
    return true;
}

// Gives a shared string a private copy of the same length, so indexes worked out beforehand stay
// valid while pointers into the old text do not. The shared empty buffer passes through unchanged,
// so callers must not store characters after a true answer without checking for it.
bool CKwzStringW::CopyBeforeWrite()
{
    CKwzStringDataW* data = GetData();
    if (data->nRefs <= 1)
        return true;
    CKwzStringDataW* fresh = NewBlock(data->nDataLength, data->nDataLength);
    if (fresh == nullptr)
        return false;
    std::wmemcpy(fresh->data(), m_pchData, static_cast<size_t>(data->nDataLength) + 1);
    Release(data);
    m_pchData = fresh->data();
    return true;
}

// ---- Concatenation ----------------------------------------------------------------------------

bool CKwzStringW::operator+=(const wchar_t* text)
{
    return ConcatInPlace(SafeStrlen(text), text);
}

bool CKwzStringW::operator+=(wchar_t ch)
{
    return ConcatInPlace(1, &ch);
}

bool CKwzStringW::operator+=(const CKwzStringW& other)
{
    return ConcatInPlace(other.GetLength(), other.m_pchData);
}

bool CKwzStringW::Append(const wchar_t* text, long n)
{
    const long length = SafeStrlen(text);
    return ConcatInPlace(n < length ? (n < 0 ? 0 : n) : length, text);
}

bool CKwzStringW::ConcatInPlace(long count, const wchar_t* text)
{
    if (count <= 0)
        return true;
    CKwzStringDataW* data = GetData();
    if (data->nRefs <= 1 && data->nAllocLength - data->nDataLength >= count) {
        // Appending a string to itself works here: the source ends where the old text ends, so the
        // two ranges do not overlap, and the terminator is rewritten only after the copy.
        std::wmemcpy(m_pchData + data->nDataLength, text, static_cast<size_t>(count));
        data->nDataLength += count;
        m_pchData[data->nDataLength] = 0;
        return true;
    }
    return ConcatCopy(data->nDataLength, m_pchData, count, text);
}

bool CKwzStringW::ConcatCopy(long length1, const wchar_t* text1, long length2, const wchar_t* text2)
{
    // Compares by subtraction because adding the two lengths first could overflow.
    if (length2 > kMaxCapacity - length1) {
        _IntSetLastError(kErrorOutOfMemory);
        return false;
    }
    const long length = length1 + length2;
    // Growing by half the length again keeps appends one at a time amortised linear.
    const long capacity = length1 > kMaxCapacity / 2 ? length : std::max(length, length1 + length1 / 2);
    // Adding one character to a full text of 100 asks for room for 150, which NewBlock rounds to
    // 151, so the next 50 such appends need no allocation.
    CKwzStringDataW* fresh = NewBlock(length, capacity);
    if (fresh == nullptr)
        return false;
    std::wmemcpy(fresh->data(), text1, static_cast<size_t>(length1));
    std::wmemcpy(fresh->data() + length1, text2, static_cast<size_t>(length2));
    CKwzStringDataW* old = GetData();
    m_pchData = fresh->data();
    // Released last because either source text may lie in the old block, as it does when a string
    // is appended to itself.
    Release(old);
    return true;
}

// ---- Direct buffer access ---------------------------------------------------------------------

wchar_t* CKwzStringW::GetBuffer(long n)
{
    CKwzStringDataW* data = GetData();
    // With n of 0 an empty string may get the shared empty buffer back, which must not be written
    // to. Callers that want to store characters have to ask for at least one.
    if (data->nRefs <= 1 && data->nAllocLength >= n)
        return m_pchData;
    const long length = data->nDataLength;
    // The new block has the larger room but keeps the old text and its length. After writing
    // through the pointer, the caller sets the new length with ReleaseBuffer.
    CKwzStringDataW* fresh = NewBlock(length, std::max(n, length));
    if (fresh == nullptr)
        return nullptr;
    std::wmemcpy(fresh->data(), m_pchData, static_cast<size_t>(length) + 1);
    m_pchData = fresh->data();
    Release(data);
    return m_pchData;
}

wchar_t* CKwzStringW::GetBufferSetLength(long n)
{
    wchar_t* buffer = GetBuffer(n);
    if (buffer == nullptr || _isNilStr())
        return buffer;
    GetData()->nDataLength = n;
    buffer[n] = 0;
    return buffer;
}

void CKwzStringW::ReleaseBuffer(long n)
{
    if (!CopyBeforeWrite() || _isNilStr())
        return;
    CKwzStringDataW* data = GetData();
    // A negative n, or one beyond the room, means the length is to be found by looking for the
    // terminator, with the search bounded by the capacity in case there is none.
    if (n < 0 || n > data->nAllocLength)
        n = static_cast<long>(wcsnlen(m_pchData, static_cast<size_t>(data->nAllocLength)));
    data->nDataLength = n;
    m_pchData[n] = 0;
}

bool CKwzStringW::FreeExtra()
{
    CKwzStringDataW* data = GetData();
    if (data->nAllocLength == data->nDataLength)
        return true;
    if (data->nDataLength == 0) {
        Release();
        return true;
    }
    // Room is still rounded by NewBlock, so a text of 5 characters keeps a capacity of 7. A shared
    // string ends up with a block of its own.
    CKwzStringDataW* fresh = NewBlock(data->nDataLength, data->nDataLength);
    if (fresh == nullptr)
        return false;
    std::wmemcpy(fresh->data(), m_pchData, static_cast<size_t>(data->nDataLength) + 1);
    m_pchData = fresh->data();
    Release(data);
    return true;
}

wchar_t* CKwzStringW::LockBuffer()
{
    // The shared empty buffer is never locked: an empty string first gets its own.
    wchar_t* buffer = GetBuffer(_isNilStr() ? 1 : 0);
    if (buffer == nullptr)
        return nullptr;
    // GetBuffer has just made this string the sole owner, so replacing the count loses no other
    // holder's reference. While the mark stands, assigning from this string copies the text.
    GetData()->nRefs = KWZ_STR_LOCKED;
    return buffer;
}

void CKwzStringW::UnlockBuffer()
{
    CKwzStringDataW* data = GetData();
    // The mark may be gone if the string moved to another block in the meantime; that block's
    // count must then be left alone. The text length is not measured again here.
    if (data->nRefs == KWZ_STR_LOCKED)
        data->nRefs = 1;
}

// ---- Search -------------------------------------------------------------------------------------

long CKwzStringW::Find(wchar_t ch) const
{
    // Covers the stored length without the terminator, so looking for the null character does not
    // report the end of the text.
    const wchar_t* at = std::wmemchr(m_pchData, ch, static_cast<size_t>(GetLength()));
    return at == nullptr ? -1 : static_cast<long>(at - m_pchData);
}

long CKwzStringW::Find(const wchar_t* sub) const
{
    if (sub == nullptr)
        return -1;
    // Stops at the first null character, unlike the single-character search, and an empty sub is
    // found at 0.
    const wchar_t* at = std::wcsstr(m_pchData, sub);
    return at == nullptr ? -1 : static_cast<long>(at - m_pchData);
}

long CKwzStringW::ReverseFind(wchar_t ch) const
{
    for (long i = GetLength() - 1; i >= 0; --i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

long CKwzStringW::FindOneOf(const wchar_t* chars) const
{
    if (chars == nullptr)
        return -1;
    const wchar_t* at = std::wcspbrk(m_pchData, chars);
    return at == nullptr ? -1 : static_cast<long>(at - m_pchData);
}

// ---- Extraction ---------------------------------------------------------------------------------

const wchar_t* CKwzStringW::_GetPtrAt(long index) const
{
    const long length = GetLength();
    // Clamps to the text: in a string of 5 characters, index -3 gives the first character and
    // index 9 the terminator.
    return m_pchData + (index < 0 ? 0 : index > length ? length : index);
}

bool CKwzStringW::Mid(CKwzStringW& out, long start, long count) const
{
    const wchar_t* from = _GetPtrAt(start);
    // The count is limited to what follows the clamped start: for "hello", start 3 and count 10
    // leave 2 characters, "lo". A negative start moves to 0 without shortening the count.
    const long available = GetLength() - static_cast<long>(from - m_pchData);
    const long n = count < 0 ? 0 : count > available ? available : count;
    return out.AssignCopy(n, from);
}

bool CKwzStringW::Mid(CKwzStringW& out, long start) const
{
    return Mid(out, start, GetLength());
}

bool CKwzStringW::Left(CKwzStringW& out, long count) const
{
    return Mid(out, 0, count);
}

bool CKwzStringW::Right(CKwzStringW& out, long count) const
{
    const long length = GetLength();
    const long n = count < 0 ? 0 : count > length ? length : count;
    return Mid(out, length - n, n);
}

bool CKwzStringW::SpanIncluding(CKwzStringW& out, const wchar_t* chars) const
{
    // Without a character set nothing can match, so the result is empty; SpanExcluding answers the
    // whole text in that case.
    return Mid(out, 0, chars == nullptr ? 0 : static_cast<long>(std::wcsspn(m_pchData, chars)));
}

bool CKwzStringW::SpanExcluding(CKwzStringW& out, const wchar_t* chars) const
{
    return Mid(out, 0, chars == nullptr ? GetLength() : static_cast<long>(std::wcscspn(m_pchData, chars)));
}

// ---- Modification in place ------------------------------------------------------------------------

bool CKwzStringW::SetAt(long index, wchar_t ch)
{
    // An index outside the text would write past it (or into the shared empty buffer).
    if (index < 0 || index >= GetLength())
        return false;
    if (!CopyBeforeWrite())
        return false;
    m_pchData[index] = ch;
    return true;
}

bool CKwzStringW::MakeUpper()
{
    if (!CopyBeforeWrite())
        return false;
    _IntWcsupr(m_pchData);
    return true;
}

bool CKwzStringW::MakeLower()
{
    if (!CopyBeforeWrite())
        return false;
    _IntWcslwr(m_pchData);
    return true;
}

bool CKwzStringW::MakeReverse()
{
    if (!CopyBeforeWrite())
        return false;
    _IntWcsrev(m_pchData);
    return true;
}

long CKwzStringW::Replace(wchar_t oldCh, wchar_t newCh)
{
    // Looking first avoids splitting off a private copy of a shared text that would not change.
    if (oldCh == newCh || Find(oldCh) < 0)
        return 0;
    if (!CopyBeforeWrite())
        return 0;
    long replaced = 0;
    const long length = GetLength();
    for (long i = 0; i < length; ++i) {
        if (m_pchData[i] == oldCh) {
            m_pchData[i] = newCh;
            ++replaced;
        }
    }
    return replaced;
}

long CKwzStringW::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    const long oldLength = SafeStrlen(oldText);
    if (oldLength == 0)
        return 0;
    CKwzStringDataW* data = GetData();
    // Texts inside this string's own buffer are kept aside: the buffer is rewritten.
    const std::wstring oldCopy = PointsInto(oldText, data) ? std::wstring(oldText) : std::wstring();
    const std::wstring newCopy =
        newText != nullptr && PointsInto(newText, data) ? std::wstring(newText) : std::wstring();
    const std::wstring_view from =
        oldCopy.empty() ? std::wstring_view(oldText, static_cast<size_t>(oldLength)) : oldCopy;
    const std::wstring_view to = !newCopy.empty()     ? std::wstring_view(newCopy)
                                 : newText != nullptr ? std::wstring_view(newText)
                                                      : std::wstring_view();

    const long length = data->nDataLength;
    long count = 0;
    // Counts matches without overlap, resuming after each one, so that the final length is known
    // before anything is written. "aa" in "aaa" counts once.
    for (long at = FindIn(m_pchData, length, from, 0); at >= 0; at = FindIn(m_pchData, length, from, at + oldLength))
        ++count;
    if (count == 0)
        return 0;
    const long delta = static_cast<long>(to.size()) - oldLength;
    // Division keeps count * delta from overflowing. As with a failed allocation, the answer is 0
    // and the text stays as it was, so a caller cannot tell this from finding no match.
    if (delta > 0 && count > (kMaxCapacity - length) / delta) {
        _IntSetLastError(kErrorOutOfMemory);
        return 0;
    }
    const long newLength = length + count * delta;

    wchar_t* write;
    const wchar_t* read;
    CKwzStringDataW* target = data;
    if (data->nRefs > 1 || data->nAllocLength < newLength || _isNilStr()) {
        target = NewBlock(newLength, std::max(newLength, length));
        if (target == nullptr)
            return 0;
        write = target->data();
        read = m_pchData;
    } else {
        write = m_pchData;
        read = m_pchData;
        // Replacing "," by "--" in "a,b,c" grows 5 characters to 7, so the text first moves up by
        // 2. Each replacement then closes the gap by 1, and after the second one write and read
        // meet, leaving "c" already in its place.
        if (newLength > length) {
            // Move the text up by the growth so the rewrite never overtakes unread text.
            std::wmemmove(m_pchData + (newLength - length), m_pchData, static_cast<size_t>(length) + 1);
            read = m_pchData + (newLength - length);
        }
    }
    const wchar_t* readEnd = read + length;
    wchar_t* const start = write;
    for (;;) {
        const long at = FindIn(read, static_cast<long>(readEnd - read), from, 0);
        if (at < 0)
            break;
        // Equal pointers mean the stretch is already where it belongs, as it is throughout when
        // both texts have the same length.
        if (write != read)
            std::wmemmove(write, read, static_cast<size_t>(at));
        write += at;
        std::wmemcpy(write, to.data(), to.size());
        write += to.size();
        read += at + oldLength;
    }
    if (write != read)
        std::wmemmove(write, read, static_cast<size_t>(readEnd - read));
    start[newLength] = 0;
    target->nDataLength = newLength;
    if (target != data) {
        m_pchData = target->data();
        Release(data);
    }
    return count;
}

bool CKwzStringW::TrimRight()
{
    long end = GetLength();
    // The new end is found before any copy is made, so a shared text with nothing to trim stays
    // shared.
    while (end > 0 && KwzIsWideSpace(m_pchData[end - 1]))
        --end;
    if (end == GetLength())
        return true;
    if (!CopyBeforeWrite())
        return false;
    GetData()->nDataLength = end;
    m_pchData[end] = 0;
    return true;
}

bool CKwzStringW::TrimLeft()
{
    long start = 0;
    const long length = GetLength();
    while (start < length && KwzIsWideSpace(m_pchData[start]))
        ++start;
    if (start == 0)
        return true;
    if (!CopyBeforeWrite())
        return false;
    // The extra character is the terminator: for "  ab", start is 2 and 3 characters move down,
    // leaving length 2.
    std::wmemmove(m_pchData, m_pchData + start, static_cast<size_t>(length - start) + 1);
    GetData()->nDataLength = length - start;
    return true;
}

bool CKwzStringW::TrimRight(wchar_t ch)
{
    long end = GetLength();
    while (end > 0 && m_pchData[end - 1] == ch)
        --end;
    if (end == GetLength())
        return true;
    if (!CopyBeforeWrite())
        return false;
    GetData()->nDataLength = end;
    m_pchData[end] = 0;
    return true;
}

bool CKwzStringW::TrimLeft(wchar_t ch)
{
    long start = 0;
    const long length = GetLength();
    while (start < length && m_pchData[start] == ch)
        ++start;
    if (start == 0)
        return true;
    if (!CopyBeforeWrite())
        return false;
    std::wmemmove(m_pchData, m_pchData + start, static_cast<size_t>(length - start) + 1);
    GetData()->nDataLength = length - start;
    return true;
}

// Removes at most one character, and only when it is the given one. True also covers nothing to
// remove; false means the private copy could not be made.
bool CKwzStringW::DropLastChar(wchar_t ch)
{
    const long length = GetLength();
    if (length == 0 || m_pchData[length - 1] != ch)
        return true;
    if (!CopyBeforeWrite())
        return false;
    GetData()->nDataLength = length - 1;
    m_pchData[length - 1] = 0;
    return true;
}

// ---- Formatting ------------------------------------------------------------------------------------

bool CKwzStringW::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool result = FormatV(format, args);
    va_end(args);
    return result;
}

bool CKwzStringW::FormatV(const wchar_t* format, va_list args)
{
    // The string itself is not touched until the result is complete, so its own text may be among
    // the arguments.
    const std::wstring widened = KwzWidenStringConversions(format);
    // Most texts fit the stack buffer; longer ones are measured through a growing
    // memory stream so the whole text is kept.
    wchar_t small[512];
    va_list first;
    // Formatting consumes an argument list, and a second pass may follow, so each pass works on
    // its own copy.
    va_copy(first, args);
    const int n = std::vswprintf(small, sizeof small / sizeof small[0], widened.c_str(), first);
    va_end(first);
    // A negative result is also what a text too long for the 512 characters, terminator included,
    // gives, so it leads to the second pass instead of a failure.
    if (n >= 0)
        return AssignCopy(n, small);

    wchar_t* text = nullptr;
    size_t size = 0;
    FILE* stream = open_wmemstream(&text, &size);
    if (stream == nullptr) {
        _IntSetLastError(kErrorOutOfMemory);
        return false;
    }
    va_list second;
    va_copy(second, args);
    const int written = std::vfwprintf(stream, widened.c_str(), second);
    va_end(second);
    // The stream's buffer pointer and size are final once it is closed. The size counts wide
    // characters, and the buffer belongs to this function, which frees it on success and failure
    // alike.
    const bool closed = std::fclose(stream) == 0;
    bool result = false;
    if (written >= 0 && closed && text != nullptr && size <= static_cast<size_t>(kMaxCapacity))
        result = AssignCopy(static_cast<long>(size), text);
    std::free(text);
    return result;
}

bool CKwzStringW::FormatMessage(const wchar_t* format, ...)
{
    wchar_t text[KWZ_SWPRINTF_LIMIT];
    const uint32_t n = _IntFormatMessage(0, format, 0, 0, text, KWZ_SWPRINTF_LIMIT);
    if (n == 0 || n >= KWZ_SWPRINTF_LIMIT)
        return false;
    return AssignCopy(static_cast<long>(n), text);
}

// ---- Free text functions ------------------------------------------------------------------------------

long MbsToWcsz(wchar_t* dst, const char* src, long n)
{
    if (dst != nullptr && n <= 0)
        return 0;
    if (src == nullptr) {
        if (dst != nullptr)
            dst[0] = 0;
        return 0;
    }
    // Without a destination the text is converted into a scratch buffer just to obtain the result
    // value; one wide character per byte plus the terminator is enough room.
    if (dst == nullptr) {
        const size_t bytes = std::strlen(src);
        if (bytes >= static_cast<size_t>(INT_MAX))
            return 0;
        std::wstring scratch(bytes + 1, 0);
        return _IntMultiByteToWideChar(0, KWZ_CP_ACP, src, -1, scratch.data(), static_cast<int>(scratch.size()));
    }
    return _IntMultiByteToWideChar(0, KWZ_CP_ACP, src, -1, dst, n > INT_MAX ? INT_MAX : static_cast<int>(n));
}

long WcsToMbsz(char* dst, const wchar_t* src, long n)
{
    if (dst != nullptr && n <= 0)
        return 0;
    if (src == nullptr) {
        if (dst != nullptr)
            dst[0] = 0;
        return 0;
    }
    // Measures like MbsToWcsz, but allows four bytes per character. The limit of INT_MAX / 4 keeps
    // the scratch size within an int.
    if (dst == nullptr) {
        const size_t chars = std::wcslen(src);
        if (chars >= static_cast<size_t>(INT_MAX / 4))
            return 0;
        std::string scratch(chars * 4 + 1, 0);
        return _IntWideCharToMultiByte(0, KWZ_CP_ACP, src, -1, scratch.data(), static_cast<int>(scratch.size()));
    }
    return _IntWideCharToMultiByte(0, KWZ_CP_ACP, src, -1, dst, n > INT_MAX ? INT_MAX : static_cast<int>(n));
}

long KwzCountFields(const wchar_t* text, const wchar_t* separator)
{
    // With no arrays and capacity 0 the split just counts. A null separator means a line feed
    // here, whereas KwzSplitFields called directly takes it as a carriage return.
    return KwzSplitFields(text, separator != nullptr ? separator : L"\n", nullptr, nullptr, 0);
}

long KwzSplitFields(const wchar_t* text, const wchar_t* separator, const wchar_t** starts, long* lengths, int capacity)
{
    if (text == nullptr || text[0] == 0)
        return 0;
    const std::wstring_view sep = separator != nullptr ? separator : L"\r";
    const std::wstring_view whole(text);
    long fields = 0;
    size_t begin = 0;
    for (;;) {
        // An empty separator would match at every position without advancing, so it makes the
        // whole text one field.
        const size_t at = sep.empty() ? std::wstring_view::npos : whole.find(sep, begin);
        const size_t end = at == std::wstring_view::npos ? whole.size() : at;
        // Fields beyond the capacity are still counted, so the answer can exceed the entries
        // filled in. The starts point into text itself and are not terminated at the field's end,
        // which is why the lengths are needed.
        if (fields < capacity) {
            if (starts != nullptr)
                starts[fields] = text + begin;
            if (lengths != nullptr)
                lengths[fields] = static_cast<long>(end - begin);
        }
        ++fields;
        if (at == std::wstring_view::npos)
            return fields;
        // Adjacent or trailing separators give empty fields: "a,,b" splits into starts 0, 2, 3
        // with lengths 1, 0, 1, and "a," gives two fields.
        begin = at + sep.size();
    }
}
