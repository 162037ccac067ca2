#include "engine/text/field/CPlvTextParser.h"

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string_view>

#include "foundation/CKwzStringW.h"

namespace {

// Characters collected before they are appended to the token as one block, so a long
// token grows by blocks and not by characters.
constexpr long kBlockSize = 1024;

}  // namespace

bool CPlvTextParser::_IsInSet(const wchar_t* set, wchar_t ch)
{
    return set != nullptr && ch != L'\0' && std::wcschr(set, ch) != nullptr;
}

bool CPlvTextParser::_GetToken(int32_t& position, CKwzStringW& token, int32_t& indentation, std::wstring_view line,
                               const wchar_t* indentationSet, const wchar_t* delimiterSet)
{
    token.Empty();
    indentation = 0;
    const size_t length = line.size();
    if (position < 1 || static_cast<size_t>(position) > length + 1 || length >= INT32_MAX) {
        position = 0;
        return false;
    }
    wchar_t block[kBlockSize + 1];
    long held = 0;
    // Kept apart from the block: after a flush the block is empty but the token has
    // started, and an indentation character there belongs to the token.
    bool started = false;
    const auto flush = [&] {
        block[held] = L'\0';
        const bool appended = token.Append(block, held);
        held = 0;
        if (!appended)
            position = 0;
        return appended;
    };
    for (size_t i = static_cast<size_t>(position) - 1; i < length; ++i) {
        const wchar_t ch = line[i];
        if (!started && _IsInSet(indentationSet, ch)) {
            ++indentation;
            continue;
        }
        if (_IsInSet(delimiterSet, ch)) {
            if (!flush())
                return false;
            position = static_cast<int32_t>(i + 2);
            return true;
        }
        if (held == kBlockSize && !flush())
            return false;
        block[held++] = ch;
        started = true;
    }
    if (!flush())
        return false;
    if (token.IsEmpty()) {
        position = 0;
        return false;
    }
    position = static_cast<int32_t>(length + 1);
    return true;
}
