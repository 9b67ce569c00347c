#pragma once

class QWidget;

// Sets a check box's state without running its handlers; only plain check boxes are touched.
void P_Marca_Sem_Evento(bool checked, QWidget *component);

// Switches every control inside `container` (depth first) between editable and locked: edit boxes
// become read-only, buttons, check boxes, radio groups, combo boxes, spin and date edits disabled.
void P_Habilita_Controles(QWidget *container, bool enabled);
