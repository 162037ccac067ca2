/*
 * Converts settings text to a parameter set and back through the engine's XML string functions,
 * the steps run() takes before and after its window.
 */
#include "app/core/RVSettingsWindowRun.h"

#include "app/bridge/ViroVozOredav.h"
#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "foundation/CKwzStringW.h"

bool RVSettingsWindowRun::read(const QString& settings, CKwzParameterSet& set)
{
    // The temporary wide string behind c_str() lives until this call returns.
    return PlvParameterSetFromXMLString(settings.toStdWString().c_str(), set, ViroVozOredav::binDataManager());
}

std::optional<QString> RVSettingsWindowRun::write(const CKwzParameterSet& set)
{
    CKwzStringW xml;
    if (!PlvParameterSetToXMLString(set, xml))
        return std::nullopt;
    return QString::fromWCharArray(xml, xml.GetLength());
}
