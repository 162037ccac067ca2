/*
 * Builds one toolbar item per row and lays the matching parts out one under another according to
 * the items' states. Items and parts are paired by index alone, so a row's place in the table
 * decides its button number, its part and its place in the stack. The items are made in
 * initilizeWithMainFrame, which also passes the controller on to the parts set by then;
 * updateForToolbarItems later recomputes the whole stack from the current states.
 */
#include "frame/properties/panel/RVPropertyContainer.h"

#include <QFrame>
#include <QResizeEvent>
#include <QTimer>

#include "app/core/Config.h"

RVPropertyContainer::RVPropertyContainer(std::vector<Row> rows, QString titleKey, QWidget* parent)
    : RVPropertyItem(parent), m_rows(std::move(rows)), m_titleKey(std::move(titleKey)), m_parts(m_rows.size())
{
}

void RVPropertyContainer::setPart(size_t row, RVPropertyItem* part)
{
    if (row >= m_parts.size())
        return;
    delete m_parts[row].data();
    m_parts[row] = part;
    if (part == nullptr)
        return;
    part->setParent(this);
    // Hidden explicitly, the part does not appear along with the container, and isHidden then
    // marks it as not yet stacked.
    part->hide();
}

bool RVPropertyContainer::isStacked(size_t row) const
{
    const RVPropertyItem* stacked = part(row);
    return stacked != nullptr && !stacked->isHidden();
}

void RVPropertyContainer::initilizeWithMainFrame(RVFrameController* frameController)
{
    RVPropertyItem::initilizeWithMainFrame(frameController);
    BuildToolbarItems();
    for (const QPointer<RVPropertyItem>& stacked : m_parts)
        if (stacked != nullptr)
            stacked->initilizeWithMainFrame(frameController);
}

void RVPropertyContainer::BuildToolbarItems()
{
    Config* config = Config::getConfig();
    m_toolbarItems.clear();
    int64_t number = 1;
    for (const Row& row : m_rows) {
        auto item = std::make_shared<RVPropertyToolbarItem>();
        const QString key = QString::fromLatin1(row.imageKey);
        if (config != nullptr) {
            item->image = config->axonImageWithKey(key).value_or(QIcon());
            item->tooltip = config->stringFromRes(key + QStringLiteral("_TOOLTIP")).value_or(QString());
        }
        // Numbers start at 1, so row 0 carries axonid 1 and row 2 carries axonid 3.
        item->axonid = number++;
        m_toolbarItems.push_back(std::move(item));
    }
}

RVPropertyItem::ToolbarItems RVPropertyContainer::propertyToolbarItems()
{
    // Runs from the event loop after the caller has received the items, and is dropped if the
    // container is destroyed first.
    QTimer::singleShot(0, this, &RVPropertyContainer::updateForToolbarItems);
    return m_toolbarItems;
}

void RVPropertyContainer::RemoveSeparators()
{
    qDeleteAll(m_separators);
    m_separators.clear();
}

void RVPropertyContainer::updateForToolbarItems()
{
    RemoveSeparators();
    int y = 0;
    const int width = this->width();
    for (size_t row = 0; row < m_toolbarItems.size() && row < m_parts.size(); ++row) {
        RVPropertyItem* stacked = m_parts[row];
        if (!m_toolbarItems[row]->isShown()) {
            if (stacked != nullptr)
                stacked->hide();
            continue;
        }
        if (stacked == nullptr)
            continue;
        // Parts of heights 40 and 60 land at 0 and 41, their lines at 40 and 101, and the section
        // ends up 102 high.
        stacked->setGeometry(0, y, width, stacked->height());
        y += stacked->height();
        auto* separator = new QFrame(this);
        separator->setFrameShape(QFrame::HLine);
        separator->setFrameShadow(QFrame::Plain);
        separator->setGeometry(0, y, width, 1);
        separator->show();
        m_separators.push_back(separator);
        y += 1;
        // isHidden reads the part's own flag, so a part stacked while the whole panel is hidden is
        // not taken for a new one at the next restack.
        if (stacked->isHidden()) {
            stacked->show();
            didStackPart(stacked);
        }
        stacked->onReload();
    }
    // The line below the last part goes; the point counted for it stays.
    if (!m_separators.empty()) {
        delete m_separators.back();
        m_separators.pop_back();
    }
    resize(width, y);
}

void RVPropertyContainer::resizeEvent(QResizeEvent* event)
{
    RVPropertyItem::resizeEvent(event);
    // The restack's own resize changes just the height, so it stops here.
    if (event->size().width() == event->oldSize().width())
        return;
    for (const QPointer<RVPropertyItem>& stacked : m_parts)
        if (stacked != nullptr && !stacked->isHidden())
            stacked->resize(width(), stacked->height());
    for (QFrame* separator : m_separators)
        separator->resize(width(), separator->height());
}

QString RVPropertyContainer::propertyTitle() const
{
    Config* config = Config::getConfig();
    QString title = config != nullptr ? config->stringFromRes(m_titleKey).value_or(QString()) : QString();
    bool joined = false;
    for (size_t row = 0; row < m_toolbarItems.size() && row < m_parts.size(); ++row) {
        // Reads the buttons rather than isStacked, so the title is right even while a restack is
        // still pending.
        if (!m_toolbarItems[row]->isShown() || m_parts[row] == nullptr)
            continue;
        if (joined)
            title += QLatin1Char(',');
        title += m_parts[row]->propertyTitle();
        joined = true;
    }
    return title;
}

void RVPropertyContainer::updatePartUI(size_t row) const
{
    if (RVPropertyItem* stacked = part(row))
        stacked->updateUI();
}
