// Face names for an import: a face the foreign file names is taken when the engine's
// font list holds a face of exactly that name, else the default face stands in. Answers
// are kept for the life of the import.
#pragma once

#include <map>
#include <string>

class CImportFaces {
public:
    // The face to use for the wanted one.
    const std::wstring& Resolve(const std::wstring& wanted);
    // The drawing library's default face (language 0); empty when there is none.
    const std::wstring& Default();

private:
    static bool _IsListed(const std::wstring& face);

    std::map<std::wstring, std::wstring> m_answers;
    std::wstring m_default;
    bool m_defaultKnown = false;
};
