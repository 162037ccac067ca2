// Parses arbitrary text as a string-keyed parameter set, strictly and leniently, and
// checks that whatever was accepted writes a text form that parses back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "params/sets/CKwzStringParameterSet.h"

namespace {

void CheckRoundTrip(CKwzStringParameterSet& set)
{
    // The accepted input may spell a value loosely ("\x115" reads as a length of 0):
    // compare the written form, which must be stable.
    set._SetBufferValid(false);
    const wchar_t* text = set.GetText();
    if (!text)
        std::abort();
    const std::wstring written(text);
    CKwzStringParameterSet again;
    if (!again.SetText(written.c_str(), true))
        std::abort();
    // Written again from the parsed items, not handed back from the buffer.
    again._SetBufferValid(false);
    const wchar_t* rewritten = again.GetText();
    if (!rewritten || written != rewritten)
        std::abort();
    // Nested sets parse leniently and never fail to come back out.
    for (const wchar_t* key : {L"a", L"s"})
        if (std::unique_ptr<CKwzStringParameterSet> child = again.GetSet(key))
            child->GetText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One character per byte keeps the grammar's ":" and " " reachable.
    std::wstring text(data, data + size);
    for (wchar_t& ch : text)
        if (ch == 0)
            ch = L'?';

    CKwzStringParameterSet strict;
    if (strict.SetText(text.c_str(), true))
        CheckRoundTrip(strict);
    CKwzStringParameterSet lenient;
    if (!lenient.SetText(text.c_str(), false))
        std::abort();
    CheckRoundTrip(lenient);
    return 0;
}
