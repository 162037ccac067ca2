/*
 * Settles each distinct wanted name once, by a walk of the engine's font list, and keeps the
 * answer in m_answers, whose entries stay in place as others are added, so the references returned
 * last as long as the object.
 */
#include "filters/library/CImportFaces.h"

#include <cstdint>

#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/measure/PlvFontServices.h"
#include "foundation/CKwzStringW.h"

namespace {

constexpr uint32_t kLanguage = 0;

}  // namespace

bool CImportFaces::_IsListed(const std::wstring& face)
{
    IPlvEngine* engine = PlvGetEngineInline();
    IPlvFontList* fonts = engine != nullptr ? engine->_GetFontList() : nullptr;
    if (fonts == nullptr || face.empty())
        return false;
    intptr_t cursor = -1;
    // The match is exact, case included: "arial" does not find "Arial" and gets the default face.
    while (const tagKWZFONTFACE* listed = fonts->EnumFace(cursor, kLanguage, nullptr))
        if (face == listed->szName)
            return true;
    return false;
}

const std::wstring& CImportFaces::Default()
{
    if (!m_defaultKnown) {
        CKwzStringW name;
        uint32_t flags = 1;
        if (FpsGetDefaultFontName(kLanguage, name, flags))
            m_default = static_cast<const wchar_t*>(name);
        // Set after a failure too, so an empty default stands and is not asked for again.
        m_defaultKnown = true;
    }
    return m_default;
}

const std::wstring& CImportFaces::Resolve(const std::wstring& wanted)
{
    const auto known = m_answers.find(wanted);
    if (known != m_answers.end())
        return known->second;
    return m_answers.emplace(wanted, _IsListed(wanted) ? wanted : Default()).first->second;
}
