// The web pages the Help menu leads to, by tag: their addresses come from the window
// texts, and a page the texts give no address has none.
#pragma once

#include <QString>

class RVHelpPages {
public:
    static constexpr int kSupportPage = 1;
    static constexpr int kWebSite = 2;

    // The support page's or the web site's address; empty for another tag or a page the
    // texts give no address.
    static QString helpAddress(int tag);
    // Hands the page's address to the desktop; nothing for a page without one.
    static void gotoUrl(int tag);
};
