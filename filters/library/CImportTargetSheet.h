// The sheet an import fills: a new sheet that the default template adds after the
// book's sheets, with a new editing controller through which the importer builds its
// map. A sheet the user had is never filled, so an import that fails part-way leaves
// only sheets that the book's services can remove whole.
//
// The undo balance: the filter manager suspends the recording of every sheet the book
// has before the import and resumes every sheet after it. A new sheet starts suspended
// and the nested template open resumes it once, so the target is suspended once more
// here; the manager's resumption then brings it back to recording, like every other
// sheet, and nothing of the import is recorded.
#pragma once

#include <string>

class CPlvBook;
class IPlvMarker;
class IPlvSheet;

class CImportTargetSheet {
public:
    CImportTargetSheet() = default;
    CImportTargetSheet(const CImportTargetSheet&) = delete;
    CImportTargetSheet& operator=(const CImportTargetSheet&) = delete;
    // Releases the editing controller.
    ~CImportTargetSheet();

    // Opens the default template ("${Contents}/Default.qdmt") into the book and takes the
    // last sheet it added as the target, titled with the title (made unique in the book)
    // unless the title is empty, its central topic without the template's title. False
    // when the template adds no sheet or the new sheet gives no editing controller; a
    // second call on one target is refused.
    bool Make(CPlvBook* book, const std::wstring& title);

    IPlvSheet* GetSheet() const { return m_sheet; }
    IPlvMarker* GetMarker() const { return m_marker; }

private:
    IPlvSheet* m_sheet = nullptr;
    IPlvMarker* m_marker = nullptr;
};
