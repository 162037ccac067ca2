/*
 * Keeps one preference in step with the engine through a single option record, m_param, which each
 * read and write passes to PortalManager. The getters refresh a cached value from the engine and
 * fall back on it when the read fails; the setters change the cache only once the engine accepts
 * the write, then post the update. An application-only setting skips the engine and lives in the
 * cache. object and setObject choose the text or the integer path by the record's kind.
 */
#include "app/core/RVEngineState.h"

#include <string>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "platform/ui/CNotificationCenter.h"

RVEngineState::RVEngineState(int32_t siteKey, uint32_t paramType, uint32_t valueKey) : m_siteKey(siteKey)
{
    m_param.typeID = static_cast<uint32_t>(siteKey);
    m_param.kind = paramType;
    m_param.mask = valueKey;
}

std::unique_ptr<RVEngineState> RVNewEngineState(int32_t siteKey, uint32_t paramType, uint32_t valueKey)
{
    return std::make_unique<RVEngineState>(siteKey, paramType, valueKey);
}

bool RVEngineState::Read()
{
    // Cleared so that strValue can tell a read that gave no text, and so that no pointer from an
    // earlier call goes in.
    m_param.text = nullptr;
    m_param.textLength = 0;
    return PlvSucceeded(PortalManager::onFastCall(PLVFAST_GET_OPTION, 0, 0, &m_param));
}

bool RVEngineState::Write()
{
    return PlvSucceeded(PortalManager::onFastCall(PLVFAST_SET_OPTION, 0, 0, &m_param));
}

void RVEngineState::PostUpdate()
{
    CNotificationCenter::Default().Post(QString::fromLatin1(kUpdateNotification));
}

QString RVEngineState::strValue()
{
    if (m_siteKey == kApplicationOnly || !Read())
        return m_strValue;
    m_strValue =
        m_param.text != nullptr ? QString::fromStdWString(std::wstring(m_param.text, m_param.textLength)) : QString();
    // Released only after the copy above; the call passes the value from the same read, so nothing
    // may refill m_param in between.
    PortalManager::onFastCall(PLVFAST_RELEASE_STRING, 0, m_param.value, nullptr);
    m_param.text = nullptr;
    m_param.textLength = 0;
    return m_strValue;
}

void RVEngineState::setStrValue(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    m_param.text = wide.c_str();
    m_param.textLength = static_cast<uint32_t>(wide.size());
    if (m_siteKey == kApplicationOnly || Write())
        m_strValue = text;
    // The local wide string dies with this call, so the record must not keep pointing into it.
    m_param.text = nullptr;
    m_param.textLength = 0;
    PostUpdate();
}

int64_t RVEngineState::intValue()
{
    if (m_siteKey != kApplicationOnly && Read())
        m_intValue = m_param.value;
    return m_intValue;
}

void RVEngineState::setIntValue(int64_t value)
{
    // The record takes the low 32 bits, so -1 goes out as 4294967295, while m_intValue keeps -1.
    m_param.value = static_cast<uint32_t>(value);
    if (m_siteKey == kApplicationOnly || Write())
        m_intValue = value;
    PostUpdate();
}

QVariant RVEngineState::object()
{
    switch (m_param.kind) {
        case PLVOPTION_STRING: return strValue();
        case PLVOPTION_FLAG:
        case PLVOPTION_INTEGER: return QVariant::fromValue<qint64>(intValue());
        default: return {};
    }
}

void RVEngineState::setObject(const QVariant& value)
{
    // A text read would hand out an engine string that nothing here releases; the empty
    // text is written whatever it held.
    if (!value.isValid() && m_siteKey != kApplicationOnly && m_param.kind != PLVOPTION_STRING)
        Read();
    switch (m_param.kind) {
        case PLVOPTION_STRING: setStrValue(value.isValid() ? value.toString() : QString()); break;
        case PLVOPTION_FLAG:
        case PLVOPTION_INTEGER:
            // Without a valid value, the number just read is written back; an application-only
            // setting repeats what its record holds, 0 at first.
            setIntValue(value.isValid() ? value.toLongLong() : static_cast<int64_t>(m_param.value));
            break;
        default: break;
    }
}

QVariant RVEngineState::currentPreference(const QString& key)
{
    Config* config = Config::getConfig();
    if (config == nullptr)
        return QVariant();
    if (RVEngineState* state = config->engineState(key))
        return state->object();
    return config->getValue(key);
}
