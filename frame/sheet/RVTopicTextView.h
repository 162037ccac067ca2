// The in-place editor of a topic's text, laid over the topic's box on its sheet view's
// canvas. It opens with the topic's text read from the engine, shown in the topic's own
// font and colour at the view's zoom; when editing ends a changed text goes back as one
// command. Return ends the edit, Escape drops it, and Shift+Return starts a new
// paragraph. The same editor serves every edit of its view.
#pragma once

#include <QPlainTextEdit>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QKeyEvent;
class RVSheetView;

class RVTopicTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    // The text item of the topic-text command's parameter set, and the set's type.
    static constexpr uint32_t kTextItem = 0x7001;
    // The editor sits this far inside the topic's box, in canvas points.
    static constexpr double kInset = 7;
    // The size of a text whose format gives none, in canvas points.
    static constexpr double kFontPoints = 16;
    // How far the editor grows with its text, in canvas points.
    static constexpr double kMaxWidth = 1000;
    static constexpr double kMaxHeight = 40000;

    explicit RVTopicTextView(RVSheetView& view);

    // Opens over the box (canvas points from the visible corner) with the topic's text,
    // selected. With the keys typed since the edit began it opens empty and types them in
    // their order; a key that ends the edit hands those after it back to the map. An
    // open edit is applied first, so nothing typed is lost.
    void showTextBox(const QRectF& box, std::vector<std::unique_ptr<QKeyEvent>> typed);
    // Lays the editor over the topic's box at the view's zoom, grown to its text.
    void adjustTextViewSize();
    // The size the text is shown at when the view is at full size, in canvas points.
    double fontPoints() const { return m_fontPoints; }
    // Ends an open edit, applying a changed text.
    void removeTextBox();
    bool isShowTextInputBox() const { return m_editing; }
    const QString& topicOrigText() const { return m_topicOrigText; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void textDidChange();
    void textDidEndEditing();
    QString ReadTopicText() const;
    // Takes the font and colour the topic's text is drawn in from its character format.
    void TakeTopicFormat();
    void ApplyText(const QString& text) const;
    QSizeF TextSize() const;

    RVSheetView& m_view;
    QRectF m_topicRect;
    double m_fontPoints = kFontPoints;
    QString m_topicOrigText;
    bool m_cancelInputOperation = false;
    bool m_editing = false;
};
