#include "framework/kwDBEdit.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "framework/DocumentNumbers.h"
#include "framework/Handlers.h"
#include "framework/ModuleLocale.h"
#include "framework/Prompts.h"

#include <QKeyEvent>
#include <QTimer>

TkwDBEdit::TkwDBEdit(QWidget *parent) : QLineEdit(parent), MorvantaOptions(new Tmorvanta(this))
{
    MorvantaOptions->setObjectName(QStringLiteral("MorvantaOptions"));
    connect(this, &QLineEdit::textEdited, this, [this] { framework::runHandler([this] { startEditing(); }); });
}

void TkwDBEdit::setDataBinding(dataset::DataSource *source, const QString &fieldName)
{
    disconnect(switched_);
    source_ = source;
    fieldName_ = fieldName;
    if (source)
        switched_ = connect(source, &dataset::DataSource::dataSetSwitched, this, &TkwDBEdit::attach);
    attach();
}

dataset::Field *TkwDBEdit::field() const
{
    dataset::DataSet *ds = source_ ? source_->dataSet() : nullptr;
    return ds && ds->active() ? ds->findField(fieldName_) : nullptr;
}

void TkwDBEdit::attach()
{
    for (const auto &c : std::as_const(dataSetConnections_))
        disconnect(c);
    dataSetConnections_.clear();
    if (dataset::DataSet *ds = source_ ? source_->dataSet() : nullptr) {
        auto refresh = [this] { showField(); };
        // A row no longer edited (posted, cancelled, left) drops what was typed and not written.
        auto stateChanged = [this, ds] {
            if (ds->state() != dataset::DataSetState::Edit && ds->state() != dataset::DataSetState::Insert)
                typed_ = false;
            showField();
        };
        dataSetConnections_ << connect(ds, &dataset::DataSet::reset, this, refresh)
                            << connect(ds, &dataset::DataSet::currentChanged, this, refresh)
                            << connect(ds, &dataset::DataSet::stateChanged, this, stateChanged)
                            << connect(ds, &dataset::DataSet::rowChanged, this, [this, ds](int row) {
                                   if (row == ds->currentRow())
                                       showField();
                               });
        if (auto *cache = qobject_cast<dataset::ClientDataSet *>(ds))
            cache->updateRecord.attach([this](dataset::DataSet &) { writeField(); }, this);
    }
    showField();
}

void TkwDBEdit::showField()
{
    if (typed_)
        return;
    const dataset::Field *f = field();
    setText(f ? f->asString() : QString());
}

void TkwDBEdit::startEditing()
{
    dataset::Field *f = field();
    auto *cache = f ? qobject_cast<dataset::ClientDataSet *>(&f->dataSet()) : nullptr;
    if (!cache)
        return;
    typed_ = true; // before edit(): its notifications must not put the field's text back
    if (cache->state() == dataset::DataSetState::Browse && source_->autoEdit())
        cache->edit();
    typed_ = cache->state() != dataset::DataSetState::Browse;
}

void TkwDBEdit::writeField()
{
    if (!typed_)
        return;
    typed_ = false;
    if (dataset::Field *f = field())
        f->setValue(text().isEmpty() ? QVariant() : QVariant(text()));
}

void TkwDBEdit::keyPressEvent(QKeyEvent *event)
{
    if (MorvantaOptions->Number && !acceptsNumberKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Digits, backspace, Enter and one decimal separator ("," or "." typed) reach the box; other
// characters do not. Keys that type nothing (arrows, Delete) are left alone.
bool TkwDBEdit::acceptsNumberKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: case Qt::Key_Return: case Qt::Key_Enter: return true;
    default: break;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return !(event->modifiers() & Qt::ControlModifier) || event->key() < Qt::Key_A || event->key() > Qt::Key_Z;
    const QChar c = typed.at(0);
    if (c >= u'0' && c <= u'9')
        return true;
    if (c != u',' && c != u'.')
        return false;
    const QString separator = framework::moduleLocale().decimalPoint();
    if (text().contains(separator) && !selectedText().contains(separator))
        return false;
    insert(separator);
    return false;
}

void TkwDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    framework::runHandler([this] { writeField(); });
    const bool leavingWindow = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (leavingWindow || passesValidation())
        return;
    // Back into the box, all selected, once the focus change under way has finished.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

bool TkwDBEdit::passesValidation()
{
    if (!MorvantaOptions->Validate)
        return true;
    switch (MorvantaOptions->Types) {
    case Tmorvanta::Cpf:
        if (framework::cpfValido(text()))
            return true;
        framework::showWarning(QStringLiteral("O CPF Informado é Inválido !"));
        return false;
    case Tmorvanta::Cnpj:
        if (framework::cnpjValido(text()))
            return true;
        framework::showWarning(QStringLiteral("O CNPJ Informado é Inválido !"));
        return false;
    case Tmorvanta::Normal: break;
    }
    return true;
}
