// XMLite files: UTF-16 little-endian text without byte-order mark. A save goes
// through a new file in the target's folder that replaces the target only once it is
// written whole, so a failed save never leaves a cut or empty file behind.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "foundation/CKwzReplaceFile.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPlatform.h"
#include "params/xml/XMLite.h"
#include "params/xml/XMLiteText.h"

namespace CommonMain::XMLite {

namespace {

// Writes the bytes as the new content of path; the target keeps its permissions.
bool WriteReplacing(const wchar_t* path, const std::vector<uint8_t>& bytes)
{
    CKwzReplaceFile replacement(path);
    std::FILE* file = replacement.File();
    if (file == nullptr)
        return false;
    return replacement.Commit(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
}

}  // namespace

bool XMLNode::LoadFile(const wchar_t* path)
{
    std::FILE* file = _IntWfopen(path, L"rb");
    if (file == nullptr)
        return false;
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || status.st_size <= 0) {
        std::fclose(file);
        return false;
    }
    const auto size = static_cast<size_t>(status.st_size);
    std::vector<uint16_t> units;
    std::vector<wchar_t> text;
    try {
        // Zeroed, so a terminating unit follows even a last unit of one odd byte.
        units.assign(size / 2 + 2, 0);
        text.assign(units.size(), 0);
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        return false;
    }
    const size_t read = std::fread(units.data(), 1, size, file);
    std::fclose(file);
    if (read != size)
        return false;

    const size_t length = __UTF16Strlen(units.data());
    const uint16_t* source = units.data();
    wchar_t* target = text.data();
    size_t converted = 0;
    const int result = _IntUTF16ToUTF32(&source, source + length, &target, target + length, KWZ_UTF_STRICT, &converted);
    text[converted] = 0;

    XMLParseSettings& settings = XMLDefaultParseSettings();
    const wchar_t* end = Load(text.data(), settings);
    // The error record must not point into the text freed below.
    if (settings.errorPosition >= text.data() && settings.errorPosition <= text.data() + converted)
        settings.errorPosition = nullptr;
    // A zero unit ends the text; text after it would be lost by the next save, so such a
    // file does not count as loaded (zero units at the very end are only padding).
    const bool whole = length >= size / 2 || std::all_of(units.begin() + static_cast<std::ptrdiff_t>(length),
                                                         units.begin() + static_cast<std::ptrdiff_t>(size / 2),
                                                         [](uint16_t unit) { return unit == 0; });
    return result == KWZ_UTF_OK && whole && end != nullptr && !name.IsEmpty();
}

bool XMLNode::SaveFile(const wchar_t* path, CKwzStringW* error) const
{
    const auto refuse = [error](const CKwzStringW& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    // Such a file would save, and then never open again: every value in it would be lost.
    if (const XMLNode* unreadable = FindUnreadableName()) {
        const std::wstring why = L"The element name \"" + std::wstring(unreadable->name) + L"\" would not read back.";
        return refuse(CKwzStringW(why.c_str()));
    }
    const CKwzStringW text = GetXML(XMLDefaultWriteOptions());
    const auto length = static_cast<size_t>(text.GetLength());
    std::vector<uint16_t> units(length * 2);
    const wchar_t* source = text;
    uint16_t* target = units.data();
    size_t converted = 0;
    if (_IntUTF32ToUTF16(&source, source + length, &target, target + units.size(), KWZ_UTF_STRICT, &converted) !=
        KWZ_UTF_OK)
        return refuse(L"The text holds a character that UTF-16 cannot encode.");
    std::vector<uint8_t> bytes;
    bytes.reserve(converted * 2);
    for (size_t i = 0; i < converted; ++i) {
        bytes.push_back(static_cast<uint8_t>(units[i] & 0xFF));
        bytes.push_back(static_cast<uint8_t>(units[i] >> 8));
    }
    if (!WriteReplacing(path, bytes))
        return refuse(L"The file could not be written.");
    return true;
}

}  // namespace CommonMain::XMLite
