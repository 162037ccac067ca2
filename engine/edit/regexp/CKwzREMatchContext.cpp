// The process-wide match context.
#include "engine/edit/regexp/CKwzREMatchContext.h"

CKwzREMatchContextW& KwzREGetSharedContext()
{
    static CKwzREMatchContextW context(KWZ_RE_SHARED_STACK);
    return context;
}
