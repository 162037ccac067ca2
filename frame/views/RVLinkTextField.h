// A one-line link that cannot be edited: a path, an address or a title shown underlined
// and without control characters, shortened with "..." to the field's width, with the
// whole shown text as its tooltip. The pointer becomes a pointing hand over the shown
// text, and a click on the text, not beside it, is reported with its point.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

class RVLinkTextField : public QWidget {
    Q_OBJECT
public:
    explicit RVLinkTextField(QWidget* parent = nullptr);

    // Shows the text as a link, shortened to fit.
    void setHyperlink(const QString& text);
    void setFilelink(const QString& text) { setHyperlink(text); }
    // The whole text last set, as it was given.
    const QString& url() const { return m_url; }
    // What the field shows: the whole text, or its beginning and "...".
    const QString& shownText() const { return m_shown; }
    // Where the shown text lies in the field.
    QRectF attributeStringSize() const;
    double pointSize() const { return m_pointSize; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // A click on the shown text, at the point in the field; told from the event loop once
    // the click has been handled.
    void textFieldClicked(RVLinkTextField* field, QPointF point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Shorten();

    QString m_url;
    QString m_shown;
    double m_pointSize;
    // The width the shown text was shortened for.
    int m_shortenedWidth = -1;
};
