/*
 * Turns the configuration's font entries into the XML text of an engine parameter set and lends
 * that text to the engine. text sorts the names into two lists, AddNames writes each as a string
 * array, and a failure at any step yields the empty text. answer keeps the result between calls,
 * because its caller receives a pointer and not a copy.
 */
#include "app/core/HostFontList.h"

#include <QString>
#include <QStringList>

#include "app/bridge/PlvEnginePath.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool AddNames(CKwzParameterSet& set, uint32_t id, const QStringList& names)
{
    CKwzParameterArray array;
    if (!set.CreateItemArray(id, names.size(), array))
        return false;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (!array.SetString(i, PlvEngineString(names[i]).c_str()))
            return false;
    return true;
}

}  // namespace

std::wstring HostFontList::text(const QVariantList& fontList)
{
    QStringList all;
    QStringList cjk;
    for (const QVariant& entry : fontList) {
        const QVariantMap font = entry.toMap();
        const QString name = font.value(QStringLiteral("FONT_LIST_KEY_FONT_NAME")).toString();
        all.append(name);
        // A flagged family stands in both lists: of three fonts with one flagged, the arrays hold
        // 3 names and 1.
        if (font.value(QStringLiteral("FONT_LIST_KEY_IS_CJK")).toBool())
            cjk.append(name);
    }
    CKwzParameterSet set(PlvCreateParameterSetInline(PLVSET_HOST_FONT_LIST), false);
    CKwzStringW xml;
    if (set.IsEmpty() || !AddNames(set, kAllNames, all) || !AddNames(set, kCJKNames, cjk) ||
        !PlvParameterSetToXMLString(set, xml))
        return {};
    return std::wstring(static_cast<const wchar_t*>(xml), static_cast<size_t>(xml.GetLength()));
}

bool HostFontList::answer(const QVariantList& fontList, const wchar_t** text, uint32_t* length)
{
    static std::wstring kept;
    if (text == nullptr || length == nullptr)
        return false;
    // Replaced before the test below, so even a failed answer ends the life of the text handed out
    // earlier.
    kept = HostFontList::text(fontList);
    if (kept.empty())
        return false;
    *text = kept.c_str();
    *length = static_cast<uint32_t>(kept.size());
    return true;
}
