/*
 * Keeps the grid's on/off state in the configuration and derives the menu title and the engine's
 * parameter set from it. Toggling writes the preference only: a view follows once a set from
 * gridSet is handed to push with its window id.
 */
#include "frame/window/RVGridLines.h"

#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "params/PlvHostIds.h"

bool RVGridLines::isShown()
{
    Config* config = Config::getConfig();
    return config != nullptr && config->getValue(QString::fromLatin1(kPreference)).toInt() != 0;
}

bool RVGridLines::toggle()
{
    Config* config = Config::getConfig();
    if (config == nullptr)
        return false;
    const bool shown = !isShown();
    config->setValue(shown ? 1 : 0, QString::fromLatin1(kPreference));
    return shown;
}

QString RVGridLines::menuTitle()
{
    Config* config = Config::getConfig();
    if (config == nullptr)
        return QString();
    return config
        ->stringFromRes(isShown() ? QStringLiteral("RV_ID_AXON_EXPRESSION_GRID_HIDE")
                                  : QStringLiteral("RV_ID_AXON_EXPRESSION_GRID_SHOW"))
        .value_or(QString());
}

CKwzParameterSet RVGridLines::gridSet()
{
    CKwzParameterSet set;
    set = KwzCreateParameterSet(PLVSET_GRID);
    // The item hides the grid, so the preference is inverted: shown gives 0, hidden gives 1.
    if (!set.IsEmpty())
        set.SetUInt(kHideGrid, KWZ_PARAM_ULONG, isShown() ? 0 : 1);
    return set;
}

void RVGridLines::push(uint64_t windowID, const CKwzParameterSet& set)
{
    if (windowID != 0 && !set.IsEmpty())
        PortalManager::openAxonOnApply(kGridAxon, windowID, set);
}
