// The update panel: loading while a check runs (without a close button, so it ends only
// with the check, at the latest at the time limit), then up to date, an update with its
// description and a button to its download page, or the error. A daily check that finds
// nothing new shows nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "frame/panels/update/RVAppcastReply.h"

class QLabel;
class QStackedWidget;
class RVWindowFrameAnimation;

class RVUpdateController : public QDialog {
    Q_OBJECT
public:
    // The wait before the first check after the panel opens.
    static constexpr int kStartDelayMillis = 3000;
    // The panel's width, the same in every state: room for a description of a few lines.
    static constexpr int kPanelWidth = 420;

    // The running version, and what starts a check now.
    RVUpdateController(const QString& runningVersion, std::function<void()> checkNow, QWidget* parent = nullptr);
    ~RVUpdateController() override;

    // Opens the panel loading and starts a check after the start delay.
    void showPanel();
    int startDelayMillis = kStartDelayMillis;
    int selectedIndex() const { return m_selectedIndex; }
    // Shows the state's page; a shown panel's height follows the page, its top edge kept,
    // collapsing on the way.
    void setSelectedIndex(int index);
    // The panel's frame once its height has followed the page.
    QRect targetFrame() const;
    // Judges the reply in the file (at most its bound is read); an empty path is the
    // error.
    void downloadFinished(const QString& path);
    const QString& updateNote() const { return m_updateNote; }
    const QString& updateLink() const { return m_updateLink; }
    // Opens the download page; false when the link is not a web address.
    bool onUpdate();

private:
    void Build();
    void ShowPanel_();
    void FollowPageHeight(const QRect& from, int oldPageHeight);

    QString m_runningVersion;
    std::function<void()> m_checkNow;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_note = nullptr;
    int m_selectedIndex = RVAppcastReply::Loading;
    QString m_updateNote;
    QString m_updateLink;
    std::unique_ptr<RVWindowFrameAnimation> m_animation;
};
