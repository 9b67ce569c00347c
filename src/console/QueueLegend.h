#pragma once

#include <QPixmap>
#include <QString>

class QWidget;

namespace console {

// The picture of a legend code of the queue ("AG", "AT", "SV", "VR", "BL"; anything else, "NH",
// is a customer with nothing pending), in the colour its rows are drawn in.
QPixmap legendImage(const QString &code);

// The colour key under the queue grid.
QWidget *createLegendStrip(QWidget *parent);

} // namespace console
