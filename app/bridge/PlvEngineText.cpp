/*
 * Copies the engine's text before releasing its handle, because the record merely points at the
 * characters.
 */
#include "app/bridge/PlvEngineText.h"

#include "app/bridge/PlvEnginePath.h"
#include "engine/shell/host/StringMapHandler.h"

QString PlvTakeEngineText(const PLVTEXTRECORD& text, uint32_t handle)
{
    QString copy = PlvPlatformString(text.text, text.text != nullptr ? text.length : 0);
    if (handle != 0)
        PlvReleaseStringHandle(handle);
    return copy;
}
