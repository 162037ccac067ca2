/*
 * Turns a Help menu tag into an address looked up in the localized texts at each call, and opens
 * it only when something is left after trimming.
 */
#include "app/document/RVHelpPages.h"

#include "app/core/Config.h"
#include "frame/panels/RVUrl.h"

QString RVHelpPages::helpAddress(int tag)
{
    if (tag == kSupportPage)
        return RVLocalResString(QStringLiteral("RVMENU_HELP_URL_SUPPORT")).trimmed();
    if (tag == kWebSite)
        return RVLocalResString(QStringLiteral("RVMENU_HELP_URL_VISITURL")).trimmed();
    return QString();
}

void RVHelpPages::gotoUrl(int tag)
{
    const QString address = helpAddress(tag);
    if (!address.isEmpty())
        RVUrl::gotoWebUrl(address);
}
