// One preference the engine also keeps in its host site: the setting's id, kind and flag
// mask, with the last value read or written. A setting of id -1 lives in the
// application only and never reaches the engine.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

#include "engine/shell/host/PlvFastCall.h"

class RVEngineState {
public:
    static constexpr int32_t kApplicationOnly = -1;
    // Posted, once per value written, for the panels that show preferences.
    static constexpr const char* kUpdateNotification = "kRVOnUpdateUI_Global";

    RVEngineState(int32_t siteKey, uint32_t paramType, uint32_t valueKey);

    int32_t siteKey() const { return m_siteKey; }
    uint32_t paramType() const { return m_param.kind; }
    const PLVSITEOPTION& param() const { return m_param; }

    // Reads the engine's text, releasing its string at once; the last text when the
    // read fails.
    QString strValue();
    void setStrValue(const QString& text);
    // The engine's integer (a flag as 0 or 1), or the last one set for an
    // application-only setting or when the read fails.
    int64_t intValue();
    void setIntValue(int64_t value);

    // The value as text for a text setting, as a number for a flag or an integer; an
    // invalid value for any other kind.
    QVariant object();
    // An invalid value writes the empty text, or the engine's own integer back.
    void setObject(const QVariant& value);

    // A preference as the run has it: the engine's value for a setting it keeps (the one a
    // preferences window changes), else the stored one; invalid before the configuration.
    static QVariant currentPreference(const QString& key);

private:
    bool Read();
    bool Write();
    static void PostUpdate();

    int32_t m_siteKey;
    PLVSITEOPTION m_param{};
    QString m_strValue;
    int64_t m_intValue = 0;
};

// A setting of the engine's site with an empty text and the value 0.
std::unique_ptr<RVEngineState> RVNewEngineState(int32_t siteKey, uint32_t paramType, uint32_t valueKey);
