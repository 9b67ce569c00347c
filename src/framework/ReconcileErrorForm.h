#pragma once

#include "dataset/Reconcile.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

namespace dataset {
class ClientDataSet;
}

// The update-error dialog: what the server refused, the fields of the row with their modified,
// conflicting and original values, and the action to take. "OK" returns the chosen action,
// "Cancelar" the abort action. The modified values can be typed over for the Correct action.
class TReconcileErrorForm : public QDialog {
    Q_OBJECT
public:
    TReconcileErrorForm(dataset::ClientDataSet &dataSet, dataset::ReconcileError &error, dataset::UpdateKind kind,
                        QWidget *parent = nullptr);

    dataset::ReconcileAction action() const;

    QLabel *UpdateType = nullptr;
    QPlainTextEdit *ErrorMsg = nullptr;
    QTableWidget *UpdateData = nullptr;
    QCheckBox *ConflictsOnly = nullptr;
    QCheckBox *ChangedOnly = nullptr;

    void accept() override; // takes the typed corrections first; refuses values that do not fit

private:
    struct FieldRow {
        int field;
        QString modified;
        QString conflicting;
        QString original;
        bool changed;
        bool conflicts;
    };

    void addAction(dataset::ReconcileAction action, const QString &caption);
    void showRows();

    dataset::ClientDataSet &dataSet_;
    dataset::ReconcileError &error_;
    std::vector<FieldRow> rows_;
    std::vector<std::pair<QRadioButton *, dataset::ReconcileAction>> actions_;
};

// The module's reconcile-error routine: shows the dialog (through framework::showModal) and
// returns the action chosen.
dataset::ReconcileAction HandleReconcileError(dataset::ClientDataSet &dataSet, dataset::ReconcileError &error,
                                              dataset::UpdateKind kind);

// Makes the dialog the answer to refused changes of every cache without a reconcile hook.
void installReconcileErrorForm();
