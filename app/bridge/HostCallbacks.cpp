/*
 * Implements the functions through which the engine reaches its host, and enters them in the
 * engine's callback table. After fill has run, control comes from the engine: a call names a
 * window by id or a service by code, and Delegate and ViewOf look up the target through the
 * current ViroVozOredav. That lookup is repeated on each call and nothing found is kept, so a
 * missing bridge, delegate or view ends in a refusal or in no effect. Clipboard, PDF and grid line
 * entries point straight at other classes.
 */
#include "app/bridge/HostCallbacks.h"

#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <string>

#include "app/bridge/HostContextRegistry.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PortalManager.h"
#include "app/bridge/ViewInfoDelegate.h"
#include "app/bridge/ViroVozOredav.h"
#include "app/bridge/ViroVozOredavDelegate.h"
#include "app/core/Config.h"
#include "app/core/HostFontList.h"
#include "app/core/RVApplicationSite.h"
#include "app/host/HostClipboard.h"
#include "app/host/HostGridLines.h"
#include "app/host/HostItemPane.h"
#include "app/host/HostPdfContexts.h"
#include "app/host/HostTextMessages.h"
#include "app/host/RVPasteboardImporter.h"
#include "app/services/PlvCursorService.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "platform/graphics/CBitmapContext.h"

namespace {

// One canvas point is one pixel at this resolution; the measuring context's too.
constexpr int32_t kScreenDPI = 132;

// The dataset id and the message code that rangeNotify uses together to announce a changed
// selection.
constexpr uint64_t kSelectionDataset = 0x2028;
constexpr uint64_t kSelectionChanged = 0x42015;
// A host message for a window id without a view.
constexpr int64_t kNoView = 0x80004004;

// Null both when there is no current bridge and when the bridge has no delegate; callers have to
// test for it.
ViroVozOredavDelegate* Delegate()
{
    ViroVozOredav* bridge = ViroVozOredav::current();
    return bridge != nullptr ? bridge->delegate() : nullptr;
}

// Ids arrive signed and are looked up unsigned with the same bits, so -1 is searched as
// 4294967295. The null result does not tell a missing delegate from an unknown window.
ViewInfoDelegate* ViewOf(int32_t windowID)
{
    ViroVozOredavDelegate* delegate = Delegate();
    return delegate != nullptr ? delegate->viewFromWindowID(static_cast<uint32_t>(windowID)) : nullptr;
}

// Copies the text and its terminator into the buffer when both fit; false, the buffer
// untouched, when they do not.
bool CopyWithTerminator(const std::wstring& text, wchar_t* buffer, int64_t capacity)
{
    // The capacity counts characters, not bytes, and includes the terminator: "abc" is refused at
    // 3 and copied at 4. Text is never cut to fit.
    if (buffer == nullptr || static_cast<int64_t>(text.size()) + 1 > capacity)
        return false;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return true;
}

}  // namespace

// Writes just the entries listed; other fields of the table keep what they held.
void HostCallbacks::fill(VeroRareZorezezar& table)
{
    table.dispatcher = &dispatcher;
    table.getDPI = &getDPI;
    table.loadString = &loadString;
    table.getCGContext = &getCGContext;
    table.getCGContextWithSize = &getCGContextWithSize;
    table.writeImageContext = &writeImageContext;
    table.releaseCGContext = &releaseCGContext;
    table.releaseAndClearCGContext = &releaseAndClearCGContext;
    table.getClientRect = &getClientRect;
    table.invalidateRect = &invalidateRect;
    table.scrollWindow = &scrollWindow;
    table.setContentSize = &setContentSize;
    table.showTextBox = &showTextBox;
    table.showContextMenu = &showContextMenu;
    table.showNextRelationshipMessage = &showNextRelationshipMessage;
    table.getUserName = &getUserName;
    table.getFontNameForFamilyName = &getFontNameForFamilyName;
    table.getFontList = &getFontList;
    table.getClipBoard = &HostClipboard::getClipBoard;
    table.setClipBoard = &HostClipboard::setClipBoard;
    table.getClipBoardStatus = &HostClipboard::getClipBoardStatus;
    table.resetClipBoardStatus = &HostClipboard::resetClipBoardStatus;
    table.getCGPDFContext = &HostPdfContexts::getCGPDFContext;
    table.releaseCGPDFContext = &HostPdfContexts::releaseCGPDFContext;
    table.rangeNotify = &rangeNotify;
    table.drawGridLines = &HostGridLines::drawGridLines;
}

// Tries the codes handled here first, then HostTextMessages, and leaves the remainder to the
// delegate. The meaning of pointer and word depends on the code: the cursor message reads an
// int32_t through the pointer, the pasteboard questions write one byte through it, and the tooltip
// message takes the window id from the word.
int64_t HostCallbacks::dispatcher(uint32_t code, void* pointer, uint64_t word)
{
    if (code == PLV_FRAMEAPI_CURSOR) {
        if (pointer != nullptr)
            PlvCursorService::updateCursor(static_cast<uint32_t>(word), *static_cast<const int32_t*>(pointer));
        return 0;
    }
    if (code == PLV_FRAMEAPI_PASTEBOARD_HAS_TEXT || code == PLV_FRAMEAPI_PASTEBOARD_HAS_PICTURE) {
        // The answer goes into the byte, not the return value, which is 0 whether or not the
        // pasteboard has the content. With a null pointer the pasteboard is not asked at all.
        if (pointer != nullptr) {
            const bool has = code == PLV_FRAMEAPI_PASTEBOARD_HAS_TEXT ? RVPasteboardImporter::string().has_value()
                                                                      : RVPasteboardImporter::image().has_value();
            *static_cast<uint8_t*>(pointer) = has ? 1 : 0;
        }
        return 0;
    }
    if (code == PLV_FRAMEAPI_ITEM_PANE)
        return HostItemPane::show(word, pointer);
    if (code == PLV_FRAMEAPI_TOOLTIP) {
        ViewInfoDelegate* view = ViewOf(static_cast<int32_t>(word));
        // The view is checked before the record, so an unknown window is reported even when the
        // pointer is null; a known window with a null record answers 0 and shows nothing.
        if (view == nullptr)
            return kNoView;
        if (const auto* tooltip = static_cast<const PLVTOOLTIPRECORD*>(pointer))
            view->showTooltip(PlvPlatformString(tooltip->text, tooltip->length), static_cast<uint32_t>(tooltip->kind),
                              static_cast<uint32_t>(tooltip->ctrlID));
        return 0;
    }
    ViroVozOredavDelegate* delegate = Delegate();
    Config* config = delegate != nullptr ? delegate->getCfg() : nullptr;
    // An empty optional means that the code was not one of the text messages. The optional is
    // tested, not the number in it, so an answer of 0 also ends the dispatch here. Without a
    // config the folder is passed as an empty string.
    if (const std::optional<int64_t> answer = HostTextMessages::serve(
            code, static_cast<PParamChar*>(pointer), word, config != nullptr ? config->tmpFolder() : QString()))
        return *answer;
    // The failure code is an unsigned literal, so in the 64-bit result it is the positive number
    // 2147500037, not a negative one; the same holds for kNoView.
    return delegate != nullptr ? delegate->callback(code, pointer, word) : 0x80004005;
}

int32_t HostCallbacks::getDPI()
{
    return kScreenDPI;
}

// A null key is refused, whereas a null table is looked up under an empty name. The capacity
// includes the terminator, unlike the length given to getUserName.
bool HostCallbacks::loadString(const char* table, const char* key, wchar_t* buffer, int capacity)
{
    ViroVozOredavDelegate* delegate = Delegate();
    Config* config = delegate != nullptr ? delegate->getCfg() : nullptr;
    if (config == nullptr || key == nullptr || buffer == nullptr || capacity < 1)
        return false;
    const std::optional<QString> text = config->engineText(table != nullptr ? table : "", key);
    return text && CopyWithTerminator(PlvEngineString(*text), buffer, capacity);
}

CGraphicsContext* HostCallbacks::getCGContext()
{
    return HostContextRegistry::measuringContext();
}

// The size is a pair, width then height. A null size yields a null context.
CGraphicsContext* HostCallbacks::getCGContextWithSize(const int32_t* size, int64_t scale)
{
    return size != nullptr ? HostContextRegistry::makeContext(size[0], size[1], scale) : nullptr;
}

// Written through a save file: an image that cannot be completed leaves no file behind.
bool HostCallbacks::writeImageContext(CGraphicsContext* context, const wchar_t* path, int64_t length,
                                      const int32_t* crop)
{
    // The cast gives null for a null context and for one that does not draw into a bitmap, so both
    // are refused by the same test.
    auto* bitmap = dynamic_cast<CBitmapContext*>(context);
    if (bitmap == nullptr || path == nullptr || crop == nullptr)
        return false;
    // This image borrows the context's pixels without copying them, so the context must stay alive
    // until the copy below has been made.
    const QImage whole(bitmap->Data(), bitmap->Width(), bitmap->Height(), bitmap->Stride(),
                       QImage::Format_ARGB32_Premultiplied);
    // The crop is x, y, width, height and is cut to the image: (90, 0, 20, 10) on an image 100 by
    // 100 leaves (90, 0, 10, 10). Without the cut, QImage::copy would pad the outside with
    // transparent pixels.
    const QImage part = whole.copy(QRect(crop[0], crop[1], crop[2], crop[3]) & whole.rect());
    if (part.isNull())
        return false;
    QSaveFile file(PlvPlatformString(path, length));
    if (!file.open(QIODevice::WriteOnly) || !part.save(&file, "PNG"))
        return false;
    return file.commit();
}

// Frees nothing; in this class a context goes back to the registry through
// releaseAndClearCGContext.
void HostCallbacks::releaseCGContext(CGraphicsContext*) {}

void HostCallbacks::releaseAndClearCGContext(CGraphicsContext* context)
{
    HostContextRegistry::releaseContext(context);
}

// Fills in x, y, width and height, not the four edges. The casts drop fractions toward zero, so
// 10.7 becomes 10. On false the rectangle is left untouched.
bool HostCallbacks::getClientRect(int32_t windowID, int32_t* rect)
{
    ViewInfoDelegate* view = ViewOf(windowID);
    if (view == nullptr || rect == nullptr)
        return false;
    const QRectF client = view->getClientRect();
    rect[0] = static_cast<int32_t>(client.x());
    rect[1] = static_cast<int32_t>(client.y());
    rect[2] = static_cast<int32_t>(client.width());
    rect[3] = static_cast<int32_t>(client.height());
    return true;
}

// A null rectangle is passed on as no rectangle, which the view can tell apart from an empty one.
// The last argument is ignored.
void HostCallbacks::invalidateRect(int32_t windowID, const int32_t* rect, bool)
{
    ViewInfoDelegate* view = ViewOf(windowID);
    if (view == nullptr)
        return;
    if (rect == nullptr)
        view->invalidateRect(std::nullopt);
    else
        view->invalidateRect(QRect(rect[0], rect[1], rect[2], rect[3]));
}

void HostCallbacks::scrollWindow(int32_t windowID, int32_t dx, int32_t dy, bool isOffset)
{
    if (ViewInfoDelegate* view = ViewOf(windowID))
        view->scrollWindowXY(dx, dy, isOffset);
}

void HostCallbacks::setContentSize(int32_t windowID, const int32_t* size)
{
    ViewInfoDelegate* view = ViewOf(windowID);
    if (view != nullptr && size != nullptr)
        view->setContentSize(QSizeF(size[0], size[1]));
}

void HostCallbacks::showTextBox(int32_t windowID, const int32_t* rect)
{
    ViewInfoDelegate* view = ViewOf(windowID);
    if (view != nullptr && rect != nullptr)
        view->showTextBox(QRectF(rect[0], rect[1], rect[2], rect[3]));
}

// Unlike the size and text box calls, a null point does not stop this one: the menu is requested
// at (0, 0).
void HostCallbacks::showContextMenu(int32_t windowID, const int32_t* point)
{
    if (ViewInfoDelegate* view = ViewOf(windowID))
        view->showContextMenu(point != nullptr ? QPointF(point[0], point[1]) : QPointF());
}

// The engine's pointer modes end with this: their prompts for the next click go at once.
void HostCallbacks::showNextRelationshipMessage(bool show)
{
    // A request to show does nothing here. On hiding, both prompts are withdrawn without asking
    // which of them is up.
    RVApplicationSite* application = RVApplicationSite::current();
    if (show || application == nullptr)
        return;
    application->hideMessage(PLV_ONSCREEN_RELATIONSHIP_BEGIN);
    application->hideMessage(PLV_ONSCREEN_RELATIONSHIP_END);
}

// Here the length leaves out the terminator, hence the + 1 below: "Anna" fits a length of 4 and
// takes 5 characters of the buffer. An empty user name counts as a refusal, not as an empty
// answer.
bool HostCallbacks::getUserName(wchar_t* buffer, int64_t length)
{
    ViroVozOredavDelegate* delegate = Delegate();
    Config* config = delegate != nullptr ? delegate->getCfg() : nullptr;
    if (config == nullptr || config->username().isEmpty() || buffer == nullptr || length < 0)
        return false;
    return CopyWithTerminator(PlvEngineString(config->username()), buffer, length + 1);
}

// Declines each request and leaves the buffer as it was.
bool HostCallbacks::getFontNameForFamilyName(const wchar_t*, wchar_t*, int64_t)
{
    return false;
}

bool HostCallbacks::getFontList(const wchar_t** text, uint32_t* length)
{
    ViroVozOredavDelegate* delegate = Delegate();
    Config* config = delegate != nullptr ? delegate->getCfg() : nullptr;
    return config != nullptr && HostFontList::answer(config->fontList(), text, length);
}

// Translates the engine's kind into the selection number that the portal message carries: 12 sends
// 3, while 3 and 11 both send 0. A kind outside the table sends no message.
void HostCallbacks::rangeNotify(int32_t kind)
{
    static constexpr struct {
        int32_t kind;
        uint32_t selection;
    } kSelections[] = {{1, 4}, {3, 0}, {11, 0}, {12, 3}, {13, 2}};
    for (const auto& row : kSelections) {
        if (row.kind != kind)
            continue;
        MindDataset dataset(kSelectionDataset);
        dataset.setUInt(QStringLiteral("SelectionChangedSelection"), row.selection);
        PortalManager::openNotifyPortal(kSelectionChanged, dataset);
        return;
    }
}
