// Opens the pop-up of a topic's item for a map window: the command key names the
// command whose set the pop-up edits, and so the pop-up. The pop-up loads once at once,
// and again on a later turn, when a topic partly out of sight is first scrolled into
// view and the pop-up then shows beside its item.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;
class RVFrameController;
class RVParamsetTableItem;
class RVSheetView;
class RVSomaPop;

class RVSomaManager {
public:
    static constexpr uint64_t kAttachmentAxon = 0x8110;
    static constexpr uint64_t kNoteAxon = 0x816B;
    static constexpr uint64_t kHyperlinkAxon = 0xD05D;

    // Nothing opens for a key without a set row of those commands, for no window, and
    // when the engine refuses to fill the set.
    static void createWithAxonID(const QString& axonKey, RVFrameController* frameController);
    // The pop-up that edits the command's item; null for any other command.
    static RVSomaPop* popupForAxon(uint64_t axonID, QWidget* parent);
    // The selected topic's box in the view's canvas points, from the visible area's
    // corner; none without a selected topic.
    static std::optional<QRectF> FocusedTopicRect(const RVSheetView& view);
    // Centres the view on the topic's box (as FocusedTopicRect gives it) unless the view
    // shows it whole.
    static void ScrollIntoView(RVSheetView& view, const QRectF& topic);

private:
    static void ShowLater(QPointer<RVSomaPop> popup, RVParamsetTableItem* paramset,
                          QPointer<RVFrameController> frameController);
    static QPointF AnchorInView(const RVSheetView& view, const QPointF& canvasPoint);
};
