/*
 * Starts a document controller on test places and builds and reads books through the engine's
 * notify calls. The static helpers keep no state of their own and pass books and sheets by id.
 * Text goes to the engine as records that only point at the caller's string.
 */
#include "tests/app/support/AppWorld.h"

#include <QStandardPaths>
#include <string>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/services/PlvBookServiceEntries.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "foundation/CKwzStringW.h"

namespace {

// The record borrows the characters, so the string must be a named one that outlives the call
// using it.
PLVTEXTRECORD Record(const std::wstring& text)
{
    return PLVTEXTRECORD{text.c_str(), static_cast<int64_t>(text.size())};
}

}  // namespace

AppWorld::AppWorld()
{
    // Set before the controller exists, so that standard paths looked up during its start already
    // lead to the test locations and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    controller = std::make_unique<RVDocumentController>(TestPlaces());
    started = controller->awake();
}

AppWorld::~AppWorld()
{
    // Ended here while the scripted dialogs and the folder still stand, in case closing needs
    // them.
    controller.reset();
}

Config::Places AppWorld::TestPlaces()
{
    const QString source = QString::fromStdString(PlvSourceTree().string());
    return Config::Places{source, QString::fromStdString(PlvBuiltContents().string()),
                          source + QStringLiteral("/resources/Present"), source + QStringLiteral("/resources/App")};
}

bool AppWorld::MakeBook(const QString& path, const QStringList& sheetTitles)
{
    uint32_t book = 0;
    if (PlvNotifyNewBook(nullptr, &book) != 0)
        return false;
    bool made = true;
    // The template's sheet is the first; each further title adds one.
    for (qsizetype i = 1; i < sheetTitles.size(); ++i) {
        // The first title is not applied, it only stands for the template's sheet: a list of two
        // titles adds one sheet, named by the second.
        const std::wstring title = sheetTitles[i].toStdWString();
        const PLVTEXTRECORD record = Record(title);
        uint32_t sheet = 0;
        // After a refusal the remaining sheets and the save are skipped, but the book is still
        // closed below.
        made = made && PlvNotifyNewSheet(book, &record, &sheet) == 0;
    }
    const std::wstring wide = path.toStdWString();
    const PLVTEXTRECORD target = Record(wide);
    made = made && PlvNotifySaveBook(book, &target, 1, nullptr) == 0;
    PlvNotifyCloseBook(book);
    return made;
}

QString AppWorld::PathOf(const QString& name) const
{
    return QString::fromStdString((folder.Path() / name.toStdString()).string());
}

std::vector<uint32_t> AppWorld::SheetIDs(uint32_t bookID)
{
    std::vector<uint32_t> sheets;
    uint32_t cursor = PlvNotifyEnumSheet(bookID);
    // 0 ends the sheets; all bits set answers a book that is not there.
    for (uint32_t sheet = PlvNotifyNextSheet(bookID, &cursor); sheet != 0 && sheet != 0xFFFFFFFF;
         sheet = PlvNotifyNextSheet(bookID, &cursor))
        sheets.push_back(sheet);
    return sheets;
}

QString AppWorld::SheetTitle(uint32_t bookID, uint32_t sheetID)
{
    wchar_t text[1024] = {};
    PLVTEXTBUFFER buffer{text, 0};
    if (PlvNotifySheetTitle(bookID, &buffer, sheetID) != 0)
        return QString();
    return QString::fromWCharArray(text, static_cast<qsizetype>(buffer.length));
}

std::wstring AppWorld::TopicTitle(CPlvNeuron* topic)
{
    CPlvList* list = topic->_GetMainTextList();
    CKwzPara* para = list != nullptr ? list->_GetHeadPara() : nullptr;
    CKwzStringW text;
    if (para == nullptr || !para->_GetText(text, 1))
        return {};
    return std::wstring(static_cast<const wchar_t*>(text));
}
