/*
 * Takes over what the host supplies at start-up, putting its callbacks into the engine's slots and
 * turning its folders into path variables.
 */
#include "engine/shell/PlvEngineApi.h"

#include <cwchar>
#include <string>
#include <utility>

#include "foundation/KwzPathVar.h"

void PlvInstallHostTable(const VeroRareZorezezar& host)
{
    PlvHostTable::Install(host);
    PlvFrameApiProc::Install(host.dispatcher);
    PlvLoadStringProc::Install(host.loadString);
    PlvGetFontListProc::Install(host.getFontList);
    PlvDrawGridLinesProc::Install(host.drawGridLines);
}

void PlvBindHostPaths(const VeroRareZorezezar& host)
{
    const std::pair<const wchar_t*, const wchar_t*> bindings[] = {
        {L"Temp", host.tmpPath},     {L"App", host.appPath},           {L"ProgramInfo", host.tmpPath},
        {L"UserData", host.tmpPath}, {L"Contents", host.contentsPath}, {L"Present", host.presentPath},
    };
    for (const auto& [name, path] : bindings) {
        _IntRemovePathVar(name);
        if (path == nullptr || path[0] == L'\0')
            continue;
        std::wstring value = path;
        _IntStripTrailingSeparator(value.data());
        // The strip shortens the copy in place through its raw buffer, so the string's own length
        // has to be taken again from the terminator.
        value.resize(std::wcslen(value.c_str()));
        _IntAddPathVar(name, value.c_str());
    }
}
