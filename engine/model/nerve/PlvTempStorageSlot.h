// The engine's temporary compound storage, which holds the payloads of maps that belong
// to no sheet: the engine installs it when it opens it and takes it out when it closes it.
#pragma once

#include "foundation/KwzSlot.h"

class CKwzStorage;

struct PlvTempStorageSlot : KwzSlot<CKwzStorage*, PlvTempStorageSlot> {};
