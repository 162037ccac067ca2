/*
 * Stores preferences as named values under one registry key, and lists as sub-keys or keys of
 * their own. Each access first asks detached(): when it is true, values and lists live in two
 * in-memory maps and the setters return false. Otherwise they go through m_registry, which has one
 * current key that names are resolved against. ListAt and WriteListAt move that key to the list
 * and call Reopen afterwards, because scalar reads and writes expect the preferences key to be
 * current. open() has to come first, since until then the object counts as detached.
 */
#include "app/prefs/RVPreferences.h"

#include <QDateTime>

namespace {

std::wstring Wide(const QString& text)
{
    return text.toStdWString();
}

// A list named "Columns" lives under "PloraVine\Preferences\Columns".
std::wstring SubKey(const QString& name)
{
    return std::wstring(RVPreferences::kPreferencesKey) + L"\\" + Wide(name);
}

// A stored text read as the type of the default it stands beside.
std::optional<QVariant> Typed(const QString& text, const QVariant& like)
{
    switch (like.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong: {
            bool ok = false;
            const int number = text.toInt(&ok);
            // Text that is no integer counts as no stored value, so it never turns into a zero or
            // a false flag.
            if (!ok)
                return std::nullopt;
            return like.typeId() == QMetaType::Bool ? QVariant(number != 0) : QVariant(number);
        }
        case QMetaType::QDateTime: {
            const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
            return when.isValid() ? std::optional<QVariant>(when) : std::nullopt;
        }
        default: return QVariant(text);
    }
}

}  // namespace

bool RVPreferences::open()
{
    // m_open holds only whether the key opened, while the result also covers a protected file;
    // fileKeptOut() relies on that difference.
    m_open = m_registry.Open(kPreferencesKey, CommonMain::XMLRegistry::kUser);
    return !detached();
}

bool RVPreferences::Reopen()
{
    return m_registry.Open(kPreferencesKey, CommonMain::XMLRegistry::kUser);
}

// Looks the name up in whichever key is current, which lets it serve both scalars and the numbered
// entries of a list.
std::optional<QString> RVPreferences::Text(const std::wstring& name) const
{
    std::wstring text;
    if (m_registry.QueryString(name.c_str(), text))
        return QString::fromStdWString(text);
    // The registry answers no for an empty text; a buffer of one tells it from none.
    wchar_t empty[1];
    if (m_registry.QueryString(name.c_str(), empty, 1))
        return QString();
    return std::nullopt;
}

std::optional<QVariant> RVPreferences::value(const QString& name, const QVariant& like)
{
    if (detached()) {
        // Session values come back as they were set, without the conversion to the type of like.
        const auto found = m_session.find(name);
        return found != m_session.end() ? std::optional<QVariant>(found->second) : std::nullopt;
    }
    if (like.typeId() == QMetaType::QStringList) {
        const QStringList texts = ListAt(SubKey(name));
        // An empty list and a missing one look the same here: both give none.
        return texts.isEmpty() ? std::nullopt : std::optional<QVariant>(texts);
    }
    const std::optional<QString> text = Text(Wide(name));
    return text ? Typed(*text, like) : std::nullopt;
}

bool RVPreferences::setValue(const QString& name, const QVariant& value)
{
    if (detached()) {
        m_session[name] = value;
        return false;
    }
    if (value.typeId() == QMetaType::QStringList)
        WriteListAt(SubKey(name), value.toStringList());
    else
        WriteScalar(Wide(name), value);
    return m_registry.Save();
}

void RVPreferences::WriteScalar(const std::wstring& name, const QVariant& value)
{
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: m_registry.SetInt(name.c_str(), static_cast<int>(value.toLongLong())); break;
        case QMetaType::QDateTime:
            // Written in UTC, the text carries its own zone mark and reads back as the same
            // instant whatever the local zone is then. The format has whole seconds, so
            // milliseconds are lost.
            m_registry.SetString(name.c_str(), Wide(value.toDateTime().toUTC().toString(Qt::ISODate)).c_str());
            break;
        default: m_registry.SetString(name.c_str(), Wide(value.toString()).c_str()); break;
    }
}

QStringList RVPreferences::ListAt(const std::wstring& keyPath)
{
    QStringList texts;
    if (!m_registry.Open(keyPath.c_str(), CommonMain::XMLRegistry::kUser))
        return texts;
    for (int i = 0;; ++i) {
        const std::optional<QString> text = Text(std::to_wstring(i));
        // The first missing number ends the list: with "0", "1" and "3" stored, two texts are
        // read. An empty entry does not end it, because Text tells empty from missing.
        if (!text)
            break;
        texts.append(*text);
    }
    Reopen();
    return texts;
}

void RVPreferences::WriteListAt(const std::wstring& keyPath, const QStringList& texts)
{
    // A list stored as it stands leaves the registry unchanged, and the file unwritten:
    // reopening the most recent map or a panel reloading its state costs no write.
    if (ListAt(keyPath) == texts)
        return;
    // Old entries must go first. Writing one text over a list of three would leave "1" and "2"
    // behind, and ListAt would read them as part of the new list. An empty list ends here with no
    // entries.
    m_registry.DeleteKey(keyPath.c_str());
    if (m_registry.Open(keyPath.c_str(), CommonMain::XMLRegistry::kUser))
        for (qsizetype i = 0; i < texts.size(); ++i)
            m_registry.SetString(std::to_wstring(i).c_str(), Wide(texts[i]).c_str());
    Reopen();
}

QStringList RVPreferences::list(const wchar_t* keyPath)
{
    if (detached()) {
        const auto found = m_sessionLists.find(keyPath);
        return found != m_sessionLists.end() ? found->second : QStringList();
    }
    return ListAt(keyPath);
}

bool RVPreferences::setList(const wchar_t* keyPath, const QStringList& texts)
{
    if (detached()) {
        m_sessionLists[keyPath] = texts;
        return false;
    }
    WriteListAt(keyPath, texts);
    return m_registry.Save();
}
