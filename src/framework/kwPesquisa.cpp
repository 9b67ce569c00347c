/*
 * Runs a code box's search dialog and its typed-code lookup over one configured SQL statement.
 * Both paths emit OnParam first, so the screen can fill the parameters, and only then substitute
 * them and ask for the connection. The event filter on the return box turns F3 into a button click
 * and a loss of focus into a deferred lookup. Statement, parameters, box and column numbers live
 * in the shared TMorvanta object and are read anew on each run, so later changes take effect at
 * the next search.
 */
#include "framework/kwPesquisa.h"

#include "dataset/ClientDataSet.h"
#include "dataset/Error.h"
#include "dataset/TableInfo.h"
#include "db/Connection.h"
#include "framework/C_PesquisaGlobal_kw.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"
#include "framework/SearchSql.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <memory>

void TMorvanta::setSQL(const QStringList &lines)
{
    sql_ = lines;
    // Values already filled in are lost here, and references handed out by ParamByName stop being
    // valid, so the statement has to be assigned before its parameters are filled.
    Params.clear();
    for (const QString &name : framework::searchParamNames(lines.join(u'\n')))
        Params.emplace_back(name);
}

dataset::Param &TMorvanta::ParamByName(const QString &name)
{
    for (dataset::Param &param : Params)
        if (param.name().compare(name, Qt::CaseInsensitive) == 0)
            return param;
    throw dataset::Error(QStringLiteral("%1: parâmetro '%2' não encontrado.").arg(objectName(), name));
}

void TMorvanta::setReturn(QLineEdit *edit)
{
    // The old box is kept before the overwrite because the listener must take its event filter
    // off. It is null when there was none or the box has since been destroyed.
    QLineEdit *previous = return_;
    return_ = edit;
    emit returnChanged(previous);
}

TkwPesquisa::TkwPesquisa(QWidget *parent) : QToolButton(parent), MorvantaOptions(new TMorvanta(this))
{
    MorvantaOptions->setObjectName(QStringLiteral("MorvantaOptions"));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIcon(framework::glyph(framework::Glyph::Search));
    setToolTip(QStringLiteral("Pesquisar (F3)"));
    // Connected before a caller can set a box, so the first setReturn already installs the filter.
    connect(MorvantaOptions, &TMorvanta::returnChanged, this, &TkwPesquisa::takeOverReturn);
    framework::onSignal(this, &QToolButton::clicked, this, [this] { search(); });
}

void TkwPesquisa::takeOverReturn(QLineEdit *previous)
{
    if (previous)
        previous->removeEventFilter(this);
    if (QLineEdit *edit = MorvantaOptions->Return())
        edit->installEventFilter(this);
}

db::Connection &TkwPesquisa::connection() const
{
    if (!MorvantaOptions->Connection)
        throw dataset::Error(QStringLiteral("%1: sem conexão com o banco de dados.").arg(objectName()));
    return *MorvantaOptions->Connection;
}

void TkwPesquisa::search()
{
    // The parameters are read right after this signal, so a handler has to fill them before it
    // returns.
    emit OnParam(this);
    const framework::SearchStatement statement =
        framework::substituteSearchParams(MorvantaOptions->SQL().join(u'\n'), MorvantaOptions->Params);
    auto dialog = std::make_unique<TF_PesquisaGlobal_kw>(window());
    dialog->resize(MorvantaOptions->Width, dialog->height());
    dialog->setConnection(&connection());
    const QVariant chosen = dialog->Open(statement, MorvantaOptions->Result, {}, MorvantaOptions->PacketRecords, 1,
                                         int(MorvantaOptions->Operator), MorvantaOptions->Default);
    // An invalid value leaves box, description and focus as they were; OnClick below is still
    // emitted.
    if (chosen.isValid()) {
        writeReturn(chosen);
        if (MorvantaOptions->Description)
            showDescription(dialog->describe(chosen, MorvantaOptions->Result, MorvantaOptions->ResultDesc));
        if (QLineEdit *edit = MorvantaOptions->Return())
            edit->setFocus();
    }
    emit OnClick(this);
}

void TkwPesquisa::writeReturn(const QVariant &value)
{
    QLineEdit *edit = MorvantaOptions->Return();
    if (!edit)
        return;
    // A box bound to a field is written through the field, so the dataset holds the new code. A
    // client dataset in Browse is put into edit first; one already editing or inserting keeps its
    // state.
    auto *bound = qobject_cast<TkwDBEdit *>(edit);
    if (dataset::Field *field = bound ? bound->field() : nullptr) {
        auto *cache = qobject_cast<dataset::ClientDataSet *>(&field->dataSet());
        if (cache && cache->state() == dataset::DataSetState::Browse)
            cache->edit();
        field->setValue(value);
        return;
    }
    edit->setText(value.toString());
}

void TkwPesquisa::showDescription(const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(MorvantaOptions->Description))
        label->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(MorvantaOptions->Description))
        edit->setText(text);
}

void TkwPesquisa::lookup()
{
    QLineEdit *edit = MorvantaOptions->Return();
    // An empty box ends the lookup before OnParam, so no query runs, the old description stays and
    // ReturnExit is not called.
    if (!edit || edit->text().isEmpty())
        return;
    emit OnParam(this);
    const framework::SearchStatement statement =
        framework::substituteSearchParams(MorvantaOptions->SQL().join(u'\n'), MorvantaOptions->Params);
    const QString rows = framework::selectAllFrom(statement.text);
    db::Connection &db = connection();
    // LIMIT 0 fetches no rows but still gives the column names, which the WHERE below needs. With
    // Result = 2 the index is 1 and the filter compares the second column.
    const QVector<db::ColumnInfo> columns = db.select(rows + QStringLiteral(" LIMIT 0"), statement.binds).columns();
    const int result = MorvantaOptions->Result - 1;
    // The default Result of 0 gives index -1 and ends here; the message adds the 1 back to show
    // the configured number.
    if (result < 0 || result >= columns.size())
        throw dataset::Error(
            QStringLiteral("%1: coluna de resultado %2 inexistente.").arg(objectName(), QString::number(result + 1)));
    // The typed code travels as a bind beside the statement's own; a column name cannot be bound,
    // so it is quoted into the text instead.
    db::Params binds = statement.binds;
    binds.set(QStringLiteral("campo"), edit->text());
    db::Cursor found = db.select(rows + QStringLiteral(" WHERE ") + dataset::quotedIdentifier(columns[result].name)
                                     + QStringLiteral(" = :campo "),
                                 binds);
    if (found.next()) {
        // Unlike Result, a ResultDesc out of range is no error: 0 gives -1 and the description
        // stays unchanged.
        const int desc = MorvantaOptions->ResultDesc - 1;
        if (desc >= 0 && desc < found.columns().size())
            showDescription(found.value(desc).toString());
    } else {
        framework::showError(MorvantaOptions->MsgNotFound);
        showDescription(MorvantaOptions->MsgNotFound);
        // The box is the timer's context object, so the refocus is dropped if the box is destroyed
        // before the timer fires.
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    }
    if (ReturnExit)
        ReturnExit();
}

bool TkwPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    // A box whose own destructor has run is no line edit any more (it may still lose the focus on
    // its way out): the filter lets go of it without reading it.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit) {
        watched->removeEventFilter(this);
        return QToolButton::eventFilter(watched, event);
    }
    if (edit != MorvantaOptions->Return())
        return QToolButton::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (ReturnKeyDown)
            framework::runHandler([&] { ReturnKeyDown(key); });
        // Only a plain F3 counts. It is consumed even when the button is disabled, in which case
        // click() does nothing.
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
            click();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching windows or opening a popup menu does not count as leaving the box. The lookup
        // waits for the event loop, so its queries and messages run after the focus change has
        // finished.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] { framework::runHandler([this] { lookup(); }); });
    }
    return QToolButton::eventFilter(watched, event);
}
