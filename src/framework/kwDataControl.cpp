/*
 * Runs the insert, edit, delete and post buttons of a screen over one client dataset. Each button
 * setter joins the screen's handler and a step of this class into a single click action, in an
 * order that differs by button. Insert() and Edit() open a detail window that is created once, and
 * its closing is routed back to detailMayClose().
 */
#include "framework/kwDataControl.h"

#include "dataset/ClientDataSet.h"
#include "dataset/Error.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "framework/C_Global_Form7.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"

#include <QAbstractButton>
#include <utility>

TkwDataControl::TkwDataControl(QObject *parent) : QObject(parent) {}

// A null button is ignored, so a screen may leave out buttons it does not have.
void TkwDataControl::take(QAbstractButton *button, std::function<void()> work)
{
    if (button)
        framework::onSignal(button, &QAbstractButton::clicked, this, std::move(work));
}

void TkwDataControl::setButtonInsert(QAbstractButton *button, const Handler &screenHandler)
{
    take(button, [this, screenHandler] {
        if (screenHandler)
            screenHandler();
        Insert(true);
    });
}

void TkwDataControl::setButtonEdit(QAbstractButton *button, const Handler &screenHandler)
{
    take(button, [this, screenHandler] {
        // With a detail window, Edit() returns only once that window has closed, so the screen's
        // handler runs after the editing.
        Edit();
        if (screenHandler)
            screenHandler();
    });
}

void TkwDataControl::setButtonDelete(QAbstractButton *button, const Handler &screenHandler)
{
    take(button, [this, screenHandler] {
        Delete();
        if (screenHandler)
            screenHandler();
    });
}

void TkwDataControl::setButtonPost(QAbstractButton *button, const Handler &screenHandler)
{
    take(button, [this, screenHandler] {
        if (screenHandler)
            screenHandler();
        // Posting comes before closing, because detailMayClose() asks about a row still being
        // edited. If Post() throws, close() is not reached and the window stays open.
        Post();
        if (detail_)
            detail_->close();
    });
}

void TkwDataControl::setButtonPostInsert(QAbstractButton *button, const Handler &screenHandler)
{
    take(button, [this, screenHandler] {
        if (editing())
            Post();
        // Passes false because the button is meant for continuing in the window already open; only
        // the focus goes back to the first field.
        Insert(false);
        if (screenHandler)
            screenHandler();
    });
}

// Gives the methods a table or an exception naming this control; editing() tests the pointer
// itself and answers false instead.
dataset::ClientDataSet &TkwDataControl::table() const
{
    if (!MainTable)
        throw dataset::Error(QStringLiteral("%1: MainTable não definida.").arg(objectName()));
    return *MainTable;
}

bool TkwDataControl::editing() const
{
    return MainTable && (MainTable->state() == dataset::DataSetState::Edit
                         || MainTable->state() == dataset::DataSetState::Insert);
}

void TkwDataControl::OpenDataSet() { table().open(); }

void TkwDataControl::Insert(bool ShowFormDetail)
{
    if (!table().active())
        OpenDataSet();
    table().append();
    if (ShowFormDetail)
        showDetail();
    focusFirstField();
}

void TkwDataControl::Edit()
{
    if (table().active() && !table().isEmpty())
        showDetail();
}

void TkwDataControl::Post()
{
    if (!editing())
        return;
    table().post();
    table().applyUpdates();
}

void TkwDataControl::Delete()
{
    dataset::ClientDataSet &cache = table();
    if (framework::askYesNo(QStringLiteral("Deseja excluir registro?")) != framework::PromptAnswer::Yes)
        return;
    dataset::Query *query = cache.provider() ? cache.provider()->dataSet() : nullptr;
    // The transaction has to be on the connection the provider's query uses; the global one serves
    // when there is none.
    db::Connection *connection = query && query->connection() ? query->connection() : &Global_Library->DBXConnection;
    // Stands outside the try: if it fails, nothing has been deleted yet and there is nothing to
    // undo.
    connection->begin(); // read committed, the server's default
    try {
        cache.deleteRecord();
        // Errors are reported as a count, not as an exception, so a throw is needed to reach the
        // rollback below.
        if (cache.applyUpdates() > 0)
            throw framework::SilentStop(); // refused and already answered in the update-error dialog
        connection->commit();
    } catch (...) {
        if (connection->inTransaction())
            connection->rollback();
        // Drops the pending deletion from the cache as well, so that it agrees with the server
        // after the rollback.
        cache.cancelUpdates();
        throw;
    }
}

TCF_Global_Form7 *TkwDataControl::CreateFormDetail()
{
    if (!detail_ && FormDetail) {
        detail_ = FormDetail();
        // Ties the window's life to this control.
        connect(this, &QObject::destroyed, detail_, &QObject::deleteLater);
        detail_->closeTakeover = [this] { return detailMayClose(); };
    }
    return detail_;
}

void TkwDataControl::showDetail()
{
    TCF_Global_Form7 *window = CreateFormDetail();
    if (!window)
        return;
    // focusWidget() remembers the control last focused, so a reopened window would otherwise start
    // where the user left it. This must precede showModal(), which returns after the window has
    // closed.
    if (window->focusWidget())
        focusFirstField();
    framework::showModal(window);
}

void TkwDataControl::focusFirstField()
{
    // A field set directly wins over one given by name, and a name is looked up only inside the
    // detail window.
    QWidget *field = FirstTabField;
    if (!field && detail_ && !FirstTabFieldName.isEmpty())
        field = detail_->findChild<QWidget *>(FirstTabFieldName);
    if (field)
        field->setFocus();
}

// Closing the detail window with a row being edited asks whether to keep it.
bool TkwDataControl::detailMayClose()
{
    if (!editing())
        return true;
    switch (framework::askYesNoCancel(QStringLiteral("Deseja gravar os dados alterados ?"))) {
    case framework::PromptAnswer::Yes:
        Post();
        return true;
    case framework::PromptAnswer::No:
        table().cancel();
        return true;
    // Cancel keeps the window open and the row in edit.
    default:
        return false;
    }
}
