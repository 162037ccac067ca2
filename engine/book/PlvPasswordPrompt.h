// The question a protected document puts to the user: its password. The application
// installs the prompt; until one is installed every request is refused, so a protected
// document then fails to open without a message.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

// (document path, buffer, capacity in characters): true when the user gave a password,
// written terminated into the buffer; false when the user refused.
using PLVPASSWORDPROMPT = bool (*)(const wchar_t* path, wchar_t* password, uint32_t capacity);

struct PlvPasswordPrompt : KwzSlot<PLVPASSWORDPROMPT, PlvPasswordPrompt> {};
