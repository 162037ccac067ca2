/*
 * Asks for a map's password and hands it over only if it was given, is not empty and fits the
 * caller's buffer; otherwise the buffer is left as it was.
 */
#include "app/alerts/RVPasswordPrompt.h"

#include <QFileInfo>
#include <QObject>
#include <algorithm>
#include <string>

#include "app/bridge/PlvEnginePath.h"
#include "foundation/KwzStrUtil.h"
#include "platform/ui/PlvDialogRunner.h"

bool RVPasswordPrompt::ask(const wchar_t* path, wchar_t* password, uint32_t capacity)
{
    if (password == nullptr || capacity < 2)
        return false;
    const QString name = QFileInfo(PlvPlatformString(path, path != nullptr ? std::wcslen(path) : 0)).fileName();
    bool given = false;
    QString typed = PlvDialogRunner::Current().AskSecret(
        nullptr, QObject::tr("Password"), QObject::tr("\"%1\" is protected. Its password:").arg(name), given);
    std::wstring text = typed.toStdWString();
    typed.fill(QChar(0));
    // The size must stay below the capacity to leave room for the terminator: a capacity of 8
    // takes up to 7 characters.
    given = given && !text.empty() && text.size() < capacity;
    if (given) {
        std::copy(text.begin(), text.end(), password);
        password[text.size()] = L'\0';
    }
    KwzWipeText(text.data(), text.size());
    return given;
}
