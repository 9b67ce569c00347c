/*
 * Changes the state of check boxes and whole groups of controls on behalf of a form. Locking walks
 * the widget tree recursively and picks read-only or disabled by widget type, so text in locked
 * edits can still be selected and copied.
 */
#include "host/Controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

void P_Marca_Sem_Evento(bool checked, QWidget *component)
{
    // The exact class is compared, so subclasses of QCheckBox are left alone too, as is a null
    // component.
    if (!component || component->metaObject() != &QCheckBox::staticMetaObject)
        return;
    auto *box = static_cast<QCheckBox *>(component);
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

void P_Habilita_Controles(QWidget *container, bool enabled)
{
    if (!container)
        return;
    // Containers themselves stay enabled: a disabled one would grey out the read-only edits inside.
    const auto children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // Children come first. The inner edit of a spin or combo box is reached with that box as
        // container and skipped; disabling the box itself then covers it.
        if (!child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
            P_Habilita_Controles(child, enabled);
        if (auto *edit = qobject_cast<QLineEdit *>(child)) {
            // A spin box's inner line edit follows its spin box.
            if (!qobject_cast<QAbstractSpinBox *>(container) && !qobject_cast<QComboBox *>(container))
                edit->setReadOnly(!enabled);
        } else if (auto *text = qobject_cast<QTextEdit *>(child)) {
            text->setReadOnly(!enabled);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(child)) {
            plain->setReadOnly(!enabled);
        } else if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QAbstractSpinBox *>(child) ||
                   qobject_cast<QComboBox *>(child)) {
            child->setEnabled(enabled);
        }
    }
}
