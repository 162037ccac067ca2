// What the property panel asks of every section: its identity, the window it serves, and
// the optional refresh members (the command keys whose state it shows, the parameter sets
// whose values it shows, and filling what those do not cover). A section that has none
// of the optional members keeps the empty answers here and is simply not refreshed.
#pragma once

#include <QString>
#include <QStringList>

class RVFrameController;

class RVAxonIdentifierProtocol {
public:
    virtual ~RVAxonIdentifierProtocol() = default;

    virtual QString identity() const = 0;
    virtual void setIdentity(const QString& identity) = 0;
    // Given once, when the container that holds the section is set up.
    virtual void initilizeWithMainFrame(RVFrameController* frameController) = 0;

    virtual void updateUI() {}
    virtual QStringList updateUIAxonIDs() const { return {}; }
    virtual QStringList paramsetList() const { return {}; }
};
