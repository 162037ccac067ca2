/*
 * Turns settings from XML text into a parameter set and back, through the wide strings the bridge
 * works with.
 */
#include "app/RVSettingsWindowRun.h"

#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "foundation/CKwzStringW.h"

bool RVSettingsWindowRun::read(const QString& settings, CKwzParameterSet& set)
{
    // Without an engine there is no binary data manager, and the text is parsed with null in its
    // place.
    IPlvEngine* engine = PlvGetEngineInline();
    return PlvParameterSetFromXMLString(settings.toStdWString().c_str(), set,
                                        engine != nullptr ? engine->_GetBinDataManager() : nullptr);
}

std::optional<QString> RVSettingsWindowRun::write(const CKwzParameterSet& set)
{
    CKwzStringW xml;
    if (!PlvParameterSetToXMLString(set, xml))
        return std::nullopt;
    return QString::fromWCharArray(xml, xml.GetLength());
}
