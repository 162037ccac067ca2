/*
 * Converts GUIDs to and from their braced text and creates new ones. Creation goes through the
 * text form: uuid supplies the digits, createGUIDString adds the braces and createGUID parses the
 * result.
 */
#include "app/bridge/FrameGuidUtil.h"

#include <QUuid>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "filters/library/PlvImportValues.h"
#include "foundation/KwzPlatform.h"

namespace {

// The places of the 32 digits in the braced text.
constexpr std::array<int, 4> kSeparators = {9, 14, 19, 24};

bool IsHexDigit(char16_t c)
{
    return PlvImportHexDigit(c) >= 0;
}

// Looks at places 1 to 36, leaving out the braces and the four separators. The caller must have
// checked the length, since at() needs a valid index.
bool DigitsInPlace(const QString& text)
{
    for (int i = 1; i < KWZ_GUID_TEXT_LENGTH - 1; ++i) {
        const bool separator = std::find(kSeparators.begin(), kSeparators.end(), i) != kSeparators.end();
        if (!separator && !IsHexDigit(text.at(i).unicode()))
            return false;
    }
    return true;
}

}  // namespace

QString FrameGuidUtil::NSStringFromGUID(const _GUID& guid)
{
    wchar_t text[80];
    const int length = _IntStringFromGUID2(guid, text, static_cast<int>(std::size(text)));
    return QString::fromWCharArray(text, length);
}

_GUID FrameGuidUtil::GUIDFromNSString(const QString& text)
{
    _GUID guid{};
    // The length test has to come first. Text beyond the 38th character does not cause a refusal
    // here.
    if (text.size() < KWZ_GUID_TEXT_LENGTH || !DigitsInPlace(text))
        return guid;
    const std::wstring wide = text.toStdWString();
    // Returns a fresh null GUID, as the failed call may have written part of the other one.
    if (_IntGUIDFromString(wide.c_str(), &guid) != KWZ_S_OK)
        return _GUID{};
    return guid;
}

_GUID FrameGuidUtil::createGUID()
{
    return GUIDFromNSString(createGUIDString());
}

QString FrameGuidUtil::createGUIDString()
{
    return QStringLiteral("{%1}").arg(uuid());
}

bool FrameGuidUtil::equals(const _GUID& a, const _GUID& b)
{
    return _IntIsEqualGUID(a, b);
}

uint32_t FrameGuidUtil::hex2int(char16_t digit)
{
    return static_cast<uint32_t>(std::max(PlvImportHexDigit(digit), 0));
}

QString FrameGuidUtil::uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
