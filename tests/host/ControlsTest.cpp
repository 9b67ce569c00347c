/*
 * Checks two helpers for form controls on widgets that are never shown. The first locks and
 * unlocks a form with everything nested in it, and the second ticks a check box without its signal
 * reaching the handlers.
 */
#include "host/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A disabled container would disable its children too, so the group box has to stay enabled for
// the edit inside it to remain readable. The date box is disabled rather than made read-only, like
// the button, combo and radio button.
TEST(Controls, LockingMakesEditsReadOnlyAndDisablesTheRestDeepInside)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *button = new QPushButton(&form);
    auto *panel = new QGroupBox(&form);
    auto *inner = new QLineEdit(panel);
    auto *date = new QDateEdit(panel);
    auto *combo = new QComboBox(panel);
    auto *radio = new QRadioButton(panel);

    P_Habilita_Controles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(inner->isReadOnly());
    // Edits stay enabled and readable, inside their containers too.
    for (QWidget *w : std::initializer_list<QWidget *>{edit, panel, inner})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    for (QWidget *w : std::initializer_list<QWidget *>{button, date, combo, radio})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();

    // Unlocking has to undo both effects, the read-only flag and the disabled state.
    P_Habilita_Controles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(inner->isReadOnly());
    for (QWidget *w : std::initializer_list<QWidget *>{button, date, combo, radio})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
}

// The toggled counter must stay at 0 although the box changes state. A radio button passed to the
// same helper is left unticked.
TEST(Controls, MarkingWithoutEventsTouchesOnlyPlainCheckBoxes)
{
    QCheckBox box;
    int clicks = 0;
    QObject::connect(&box, &QCheckBox::toggled, [&] { ++clicks; });
    P_Marca_Sem_Evento(true, &box);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(clicks, 0);

    QRadioButton radio;
    P_Marca_Sem_Evento(true, &radio);
    EXPECT_FALSE(radio.isChecked());
}

} // namespace
