#pragma once

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

using FilterCheckBoxes = QList<QPair<QString, QWidget *>>;

// Saves (mode "E") or restores (any other mode) a form's filter check boxes in
// FiltrosTelemarketing.ini in the user's temporary folder, one block per form class. Restoring
// sets the boxes without running their handlers. Never raises: a missing, unreadable or
// malformed file leaves the boxes as they are. True when the save or the restore completed
// (a restore finds the form's block).
bool F_Filtros_Telemarketing(QChar mode, QWidget *form, const FilterCheckBoxes &boxes);
