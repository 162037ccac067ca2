// Watches every object of the side panel, those its parts make later as well (a part is
// built when first shown, a row when its list grows), so that a rule for the panel's
// controls holds for all of them and not only for those present when it was set up.
#pragma once

#include <QObject>

class QEvent;
class QWidget;

class RVPanelWatcher : public QObject {
    Q_OBJECT
protected:
    explicit RVPanelWatcher(QWidget& panel);

    // Starts watching `object` and all below it. A subclass calls it from its constructor,
    // once its own `Watching` can be called.
    void WatchAll(QObject& object);

    // Called once for each object as its watching starts.
    virtual void Watching(QObject& object);
    // Called for every other event of a watched object; true keeps it from the object.
    virtual bool Filter(QObject& watched, QEvent& event) = 0;

private:
    bool eventFilter(QObject* watched, QEvent* event) final;
};
