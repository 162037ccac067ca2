// File > Open Recent: the recent files that still exist, most recent first, each opening
// its map, and "Clear Menu" at the end. Built anew each time it opens.
#pragma once

#include <QMenu>

class RVRecentFilesMenu final : public QMenu {
    Q_OBJECT
public:
    explicit RVRecentFilesMenu(QWidget* parent);

    void rebuild();

private:
    void OpenFile(const QString& path);
};
