/*
 * Lets the user settle one row that the server refused. The constructor turns each field into an
 * entry of rows_, holding display texts and flags, and showRows() filters those entries into the
 * table. accept() takes typed cells back through rows_ into the ReconcileError, and action() reads
 * the chosen radio button afterwards. HandleReconcileError() runs one dialog per call and turns a
 * dismissal into Abort; installReconcileErrorForm() registers it as the default handler.
 */
#include "framework/ReconcileErrorForm.h"

#include "dataset/ClientDataSet.h"
#include "dataset/Error.h"
#include "dataset/Value.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"

#include <QCheckBox>
#include <algorithm>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using dataset::ReconcileAction;
using dataset::UpdateKind;

namespace {

const QString Unchanged = QStringLiteral("<Inalterado>");
const QString NoRecords = QStringLiteral("<Sem Registros>");

// Positions in the table. The header labels and the texts array in showRows() are positional too,
// so a change of order has to be made in all three.
enum Column { FieldNameColumn, ModifiedColumn, ConflictingColumn, OriginalColumn };

QString kindText(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Modify: return QStringLiteral("Modificado");
    case UpdateKind::Insert: return QStringLiteral("Inserido");
    case UpdateKind::Delete: return QStringLiteral("Excluído");
    }
    return QString();
}

// A blob with content is shown as a placeholder, while a null one goes through defaultText() like
// any other type. The placeholder is never written back by itself, because accept() skips cells
// whose text has not changed.
QString valueText(const dataset::Field &field, const QVariant &value)
{
    return field.dataType() == db::FieldType::Blob && !value.isNull() ? QStringLiteral("(Binary)")
                                                                       : dataset::defaultText(value);
}

} // namespace

TReconcileErrorForm::TReconcileErrorForm(dataset::ClientDataSet &dataSet, dataset::ReconcileError &error,
                                         UpdateKind kind, QWidget *parent)
    : QDialog(parent), dataSet_(dataSet), error_(error)
{
    setObjectName(QStringLiteral("ReconcileErrorForm"));
    setWindowTitle(QStringLiteral("Erro na Atualização - ") + dataSet.objectName());

    UpdateType = new QLabel(kindText(kind), this);
    UpdateType->setObjectName(QStringLiteral("UpdateType"));
    ErrorMsg = new QPlainTextEdit(error.message(), this);
    ErrorMsg->setObjectName(QStringLiteral("ErrorMsg"));
    ErrorMsg->setReadOnly(true);
    ErrorMsg->setMaximumHeight(70);

    const dataset::ReconcileError::ServerRow &server = error.serverRow();
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const dataset::Field &f = dataSet.field(i);
        // The initializers follow the member order of FieldRow: both middle texts start as
        // unchanged, and the old value fills the original column.
        FieldRow row{i, Unchanged, Unchanged, valueText(f, error.oldValue(i)), error.isModified(i), false};
        if (row.changed)
            row.modified = valueText(f, error.newValue(i));
        // The conflicting column has three outcomes. Without a server row it reads "<Sem
        // Registros>"; with an old value of 10 and a server value of 12 it shows 12 and the entry
        // counts as a conflict; with 10 on both sides, or an invalid server value, it stays
        // "<Inalterado>".
        if (!server) {
            row.conflicting = NoRecords;
        } else if ((*server)[std::size_t(i)].isValid() && !dataset::sameValue((*server)[std::size_t(i)], error.oldValue(i))) {
            row.conflicting = valueText(f, (*server)[std::size_t(i)]);
            row.conflicts = true;
        }
        rows_.push_back(row);
    }

    UpdateData = new QTableWidget(0, 4, this);
    UpdateData->setObjectName(QStringLiteral("UpdateData"));
    UpdateData->setHorizontalHeaderLabels({QStringLiteral("Nome do Campo"), QStringLiteral("Valor Modificado"),
                                           QStringLiteral("Valor Conflitante"), QStringLiteral("Valor Original")});
    UpdateData->verticalHeader()->hide();
    UpdateData->horizontalHeader()->setStretchLastSection(true);

    ConflictsOnly = new QCheckBox(QStringLiteral("Mostrar somente campos conflitantes"), this);
    ConflictsOnly->setObjectName(QStringLiteral("ConflictsOnly"));
    // Without a server row no entry is marked as conflicting, so this filter would only empty the
    // table.
    ConflictsOnly->setEnabled(server.has_value());
    ChangedOnly = new QCheckBox(QStringLiteral("Mostrar todos campos alterados"), this);
    ChangedOnly->setObjectName(QStringLiteral("ChangedOnly"));
    connect(ConflictsOnly, &QCheckBox::toggled, this, &TReconcileErrorForm::showRows);
    connect(ChangedOnly, &QCheckBox::toggled, this, &TReconcileErrorForm::showRows);

    auto *actionGroup = new QGroupBox(QStringLiteral("Ação"), this);
    actionGroup->setObjectName(QStringLiteral("ActionGroup"));
    // The layout has to be in place before the loop below adds the buttons through
    // actionGroup->layout().
    actionGroup->setLayout(new QVBoxLayout);
    addAction(ReconcileAction::Skip, QStringLiteral("Ignorar"));
    addAction(ReconcileAction::Cancel, QStringLiteral("Cancelar"));
    addAction(ReconcileAction::Correct, QStringLiteral("Corrigir"));
    if (server) { // both need the server's row
        addAction(ReconcileAction::Refresh, QStringLiteral("Atualizar"));
        addAction(ReconcileAction::Merge, QStringLiteral("Mesclar"));
    }
    // addAction() creates the buttons without a parent. Giving them the group box as their common
    // parent hands over ownership and also makes them mutually exclusive, since Qt's radio buttons
    // exclude their siblings.
    for (const auto &[button, action] : actions_) {
        button->setParent(actionGroup);
        actionGroup->layout()->addWidget(button);
    }
    // Skip was added first, so it is the preselected answer, and actions_ is never empty here.
    actions_.front().first->setChecked(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tipo de Atualização:"), this), 0, 0);
    layout->addWidget(UpdateType, 0, 1);
    layout->addWidget(actionGroup, 0, 2, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Mensagem de Erro:"), this), 1, 0, 1, 2);
    layout->addWidget(ErrorMsg, 2, 0, 1, 2);
    layout->addWidget(UpdateData, 3, 0, 1, 3);
    layout->addWidget(ConflictsOnly, 4, 0, 1, 3);
    layout->addWidget(ChangedOnly, 5, 0, 1, 3);
    layout->addWidget(buttons, 6, 0, 1, 3);
    resize(620, 420);
    // Comes last because showRows() reads the table and both check boxes, which must exist by
    // then.
    showRows();
}

void TReconcileErrorForm::addAction(ReconcileAction action, const QString &caption)
{
    actions_.emplace_back(new QRadioButton(caption), action);
}

// Radio buttons exclude each other, so the first checked one is the answer; Skip is the fallback
// when none is checked.
ReconcileAction TReconcileErrorForm::action() const
{
    for (const auto &[button, action] : actions_)
        if (button->isChecked())
            return action;
    return ReconcileAction::Skip;
}

void TReconcileErrorForm::showRows()
{
    // The table is rebuilt from rows_ on every call; dropping the lines also deletes their items,
    // which the table owns.
    UpdateData->setRowCount(0);
    for (const FieldRow &r : rows_) {
        // With both boxes ticked an entry must pass both tests: a field that was changed but does
        // not conflict is hidden.
        if ((ConflictsOnly->isChecked() && !r.conflicts) || (ChangedOnly->isChecked() && !r.changed))
            continue;
        const int at = UpdateData->rowCount();
        UpdateData->insertRow(at);
        const QString texts[] = {dataSet_.field(r.field).fieldName(), r.modified, r.conflicting, r.original};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setData(Qt::UserRole, r.field);
            // accept() reads back only the modified column, so the others are locked against
            // typing.
            if (c != ModifiedColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            UpdateData->setItem(at, c, item);
        }
    }
}

// Stores the typed values in table order, whichever action is chosen, and looks only at the lines
// now shown. The first value refused with a dataset::Error ends the run and keeps the dialog open;
// corrections stored before it remain in the error object.
void TReconcileErrorForm::accept()
{
    for (int at = 0; at < UpdateData->rowCount(); ++at) {
        const QTableWidgetItem *item = UpdateData->item(at, ModifiedColumn);
        const int field = item->data(Qt::UserRole).toInt();
        // The search cannot miss, because showRows() took the index from an entry of rows_; that
        // is why the result is dereferenced without a test.
        FieldRow &row = *std::find_if(rows_.begin(), rows_.end(), [field](const FieldRow &r) { return r.field == field; });
        // Comparing texts keeps an untouched "<Inalterado>" or "(Binary)" from being stored as if
        // it were a value.
        if (item->text() == row.modified)
            continue;
        try {
            error_.setNewValue(field, item->text());
        } catch (const dataset::Error &e) {
            framework::showError(e.message());
            return;
        }
        // Remembering the accepted text means that a second OK, after a later field was refused,
        // does not store this one again.
        row.modified = item->text();
        row.changed = true;
    }
    QDialog::accept();
}

ReconcileAction HandleReconcileError(dataset::ClientDataSet &dataSet, dataset::ReconcileError &error, UpdateKind kind)
{
    TReconcileErrorForm form(dataSet, error, kind);
    // The form is still alive here, so its radio buttons can be read after the modal run has
    // ended.
    return framework::showModal(&form) == QDialog::Accepted ? form.action() : ReconcileAction::Abort;
}

void installReconcileErrorForm() { dataset::setDefaultReconcileHandler(HandleReconcileError); }
