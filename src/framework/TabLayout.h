#pragma once

class QEvent;
class QTabWidget;

namespace framework {

// Lays out a tab widget for a LayoutRequest the way Qt does, but repaints it only when its tab
// bar or its pages moved. Qt repaints the whole tab widget, and with it every control of its
// pages and of any tab widget around it, each time a layout inside is redone: showing another
// page does it, so a screen of nested pages repainted itself entirely on each change of page.
// The request is then delivered: nothing else should hand it to the tab widget again.
void layOutTabs(QTabWidget &tabs, QEvent *layoutRequest);

} // namespace framework
