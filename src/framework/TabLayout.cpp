/*
 * Delivers a layout request with the tab widget's updates held back, then compares its rectangles
 * before and after to decide on a repaint.
 */
#include "framework/TabLayout.h"

#include "framework/UpdatesHeld.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

namespace framework {

namespace {

// What the tab widget draws around: its tab bar, its pages and its corner widgets.
std::vector<QRect> placesOf(const QTabWidget &tabs)
{
    std::vector<QRect> places{tabs.tabBar()->geometry()};
    // Direct children only, so that a stacked widget inside a page is not mistaken for the page
    // area.
    if (const auto *pages = tabs.findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        places.push_back(pages->geometry());
    for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomLeftCorner, Qt::BottomRightCorner})
        if (const QWidget *widget = tabs.cornerWidget(corner))
            places.push_back(widget->isVisible() ? widget->geometry() : QRect());
    return places;
}

} // namespace

void layOutTabs(QTabWidget &tabs, QEvent *layoutRequest)
{
    const std::vector<QRect> before = placesOf(tabs);
    {
        // The inner block releases the hold before update() is called below; otherwise that call
        // would be ignored.
        const UpdatesHeld held(tabs);
        // event() is protected in QTabWidget but public in QObject; the call is still virtual.
        static_cast<QObject &>(tabs).event(layoutRequest);
    }
    if (placesOf(tabs) != before)
        tabs.update();
}

} // namespace framework
