// The engine over the platform's wide characters, the one the search uses.
#include "engine/edit/regexp/CKwzRegExpImpl.h"

template class CKwzRegExp<CKwzRECharTraitsW>;
