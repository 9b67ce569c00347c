/*
 * Edits the contact data of the open call's entity and, where telemarketing is configured, its
 * list of phones. FormShow takes the entity id from the open call and loads each dataset, and the
 * bound fields and the grid then edit the cached rows directly. The two parts are kept
 * differently: entity changes are posted by the save button and cancelled on any other way out,
 * while a phone still being edited is posted on closing. Dataset events give a new phone its key
 * and owner and turn its type description into the stored code before each post.
 */
#include "customers/U_TelemarketingTelefoneEntidade.h"

#include "customers/FormLayout.h"
#include "customers/PhoneTypes.h"
#include "data/DataSetChain.h"
#include "data/OpenCall.h"
#include "dataset/ClientDataSet.h"
#include "framework/DBMemo.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "framework/kwDataControl.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The id is selected along with the edited fields because the update definition in createDataSets
// uses it as the row's key.
const QString Entidade = QStringLiteral(
    "select id_entidade, e_mail, fone, fax, celular, contato from zelta_ven.entidade where id_entidade = :id_entidade");

// Adds a readable type to each phone, which the grid shows and edits in place of the code. The
// cast to 11 characters fits "Residencial", the longest text, so a longer description needs a
// wider cast. A code outside the list gives a null description.
const QString Telefones = QStringLiteral(
    "SELECT T.*, CAST(CASE T.TIPO_TELEFONE WHEN 'PR' THEN 'Principal' WHEN 'CO' THEN 'Comercial' "
    "WHEN 'RS' THEN 'Residencial' WHEN 'CE' THEN 'Celular' WHEN 'OU' THEN 'Outros' WHEN 'RC' THEN 'Recado' "
    "WHEN 'FX' THEN 'Fax' END AS VARCHAR(11)) DESCRICAO_TIPO "
    "FROM ZELTA_VEN.TELEFONE_ENTIDADE T WHERE T.ID_ENTIDADE = :ID_ENTIDADE ORDER BY T.ID_TELEFONE_ENTIDADE");

// Covers both a changed and a newly inserted row. Callers test this before post or cancel, so
// neither is called on a dataset with nothing pending.
bool editing(const dataset::ClientDataSet &cache)
{
    return cache.state() == dataset::DataSetState::Edit || cache.state() == dataset::DataSetState::Insert;
}

} // namespace

TF_TelemarketingTelefoneEntidade::TF_TelemarketingTelefoneEntidade(QWidget *parent) : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingTelefoneEntidade"));
    setWindowTitle(QStringLiteral("Contatos"));
    B_Gravar = addToolButton(QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"), QStringLiteral("Gravar e Fechar"),
                             framework::glyph(framework::Glyph::Save));
    framework::onSignal(B_Gravar, &QToolButton::clicked, this, [this] { B_GravarClick(); });
    // Comes before the panels, whose controls bind to dsEntidade and DTS_Telefones.
    createDataSets();

    auto *column = new QVBoxLayout(clientArea());
    column->addWidget(createEntityPanel());
    column->addWidget(createButtonsPanel());
    createPhoneGrid();
    column->addWidget(cxGridTelefones, 1);
    resize(520, 468);

    // Set up last because it needs the phone dataset and both panel buttons to exist.
    kwDataControlTelefones = new TkwDataControl(this);
    kwDataControlTelefones->setObjectName(QStringLiteral("kwDataControlTelefones"));
    kwDataControlTelefones->MainTable = CDS_Telefones;
    kwDataControlTelefones->setButtonDelete(b_exclui);
    // The callback just moves the focus to the start of the row; the new row's key and owner are
    // filled in by CDS_TelefonesAfterInsert.
    kwDataControlTelefones->setButtonPostInsert(b_adiciona, [this] { b_adicionaClick(); });
}

void TF_TelemarketingTelefoneEntidade::createDataSets()
{
    db::Connection &connection = Global_Library->DBXConnection;
    data::newChain(
        connection,
        {.statement = {QStringLiteral("Q_Entidade"), Entidade, {{QStringLiteral("id_entidade")}}},
         .provider = QStringLiteral("DSP_Entidade"),
         .cache = QStringLiteral("cdsEntidade"),
         .source = QStringLiteral("dsEntidade"),
         .masks = {},
         .required = {},
         .update = data::UpdateDefinition{QStringLiteral("ZELTA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"), {}}},
        this)
        .into(Q_Entidade, DSP_Entidade, cdsEntidade, dsEntidade);

    // DESCRICAO_TIPO is named separately in the update definition because the query computes it.
    // What gets stored is TIPO_TELEFONE, set from it before the post.
    data::newChain(connection,
                   {.statement = {QStringLiteral("Q_Telefones"), Telefones, {{QStringLiteral("ID_ENTIDADE")}}},
                    .provider = QStringLiteral("DSP_Telefones"),
                    .cache = QStringLiteral("CDS_Telefones"),
                    .source = QStringLiteral("DTS_Telefones"),
                    .masks = {},
                    .required = {},
                    .update = data::UpdateDefinition{QStringLiteral("ZELTA_VEN.TELEFONE_ENTIDADE"),
                                                     QStringLiteral("ID_TELEFONE_ENTIDADE"),
                                                     {QStringLiteral("DESCRICAO_TIPO")}}},
                   this)
        .into(Q_Telefones, DSP_Telefones, CDS_Telefones, DTS_Telefones);

    // Hooked to the dataset and not to the buttons, so the rules apply whichever control starts
    // the insert or the post, including the post made while closing.
    CDS_Telefones->afterInsert.attach([this](dataset::DataSet &) { CDS_TelefonesAfterInsert(); }, this);
    CDS_Telefones->beforePost.attach([this](dataset::DataSet &) { CDS_TelefonesBeforePost(); }, this);
}

QFrame *TF_TelemarketingTelefoneEntidade::createEntityPanel()
{
    pnlEntidade = new QFrame(clientArea());
    pnlEntidade->setObjectName(QStringLiteral("pnlEntidade"));
    // Binds each editor to the entity's source, so typing changes the cached row and puts it in
    // the editing state that B_GravarClick and FormClose look for.
    auto edit = [this](const QString &name, const QString &field) {
        auto *e = new TkwDBEdit(pnlEntidade);
        e->setObjectName(name);
        e->setDataBinding(dsEntidade, field);
        return e;
    };
    edtEmail = edit(QStringLiteral("edtEmail"), QStringLiteral("E_MAIL"));
    mmContato = new framework::DBMemo(QStringLiteral("mmContato"), pnlEntidade);
    mmContato->setDataBinding(dsEntidade, QStringLiteral("CONTATO"));
    mmContato->setFixedHeight(64);
    edtFone = edit(QStringLiteral("edtFone"), QStringLiteral("FONE"));
    edtFax = edit(QStringLiteral("edtFax"), QStringLiteral("FAX"));
    edtCelular = edit(QStringLiteral("edtCelular"), QStringLiteral("CELULAR"));

    customers::FormLayout form(pnlEntidade);
    form.row(QStringLiteral("E-mail"), {edtEmail});
    form.row(QStringLiteral("Contato"), {mmContato});
    form.row(QStringLiteral("Telefone"), {customers::fixedWidth(edtFone, 140)});
    form.row(QStringLiteral("FAX"), {customers::fixedWidth(edtFax, 140)});
    form.row(QStringLiteral("Celular"), {customers::fixedWidth(edtCelular, 140)});
    return pnlEntidade;
}

QFrame *TF_TelemarketingTelefoneEntidade::createButtonsPanel()
{
    // The buttons sit in a frame of their own so that FormShow can hide them together with a
    // single call.
    pnlBotoes = new QFrame(clientArea());
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    b_adiciona = customers::panelButton(QStringLiteral("b_adiciona"), QStringLiteral("Incluir Novo Registro"),
                                        framework::Glyph::New, pnlBotoes);
    b_exclui = customers::panelButton(QStringLiteral("b_exclui"), QStringLiteral("Excluir Registro"),
                                      framework::Glyph::Cancel, pnlBotoes);
    auto *line = new QHBoxLayout(pnlBotoes);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(b_adiciona);
    line->addWidget(b_exclui);
    line->addStretch(1);
    return pnlBotoes;
}

void TF_TelemarketingTelefoneEntidade::createPhoneGrid()
{
    cxGridTelefones = new framework::GridView(clientArea());
    cxGridTelefones->setObjectName(QStringLiteral("cxGridTelefones"));
    cxGridTelefones->addColumn(QStringLiteral("colTipo"), QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"),
                               110);
    cxGridTelefones->addColumn(QStringLiteral("colDDI"), QStringLiteral("DDI"), QStringLiteral("DDI"), 50);
    cxGridTelefones->addColumn(QStringLiteral("colDDD"), QStringLiteral("DDD"), QStringLiteral("DDD"), 50);
    cxGridTelefones->addColumn(QStringLiteral("colNumero"), QStringLiteral("NUMERO_TELEFONE"), QStringLiteral("Número"),
                               140);
    // The type is chosen from the known descriptions, while the three number columns below take
    // free text.
    cxGridTelefones->setColumnEditable(QStringLiteral("colTipo"), customers::descricoesTipoTelefone());
    for (const QString &column : {QStringLiteral("colDDI"), QStringLiteral("colDDD"), QStringLiteral("colNumero")})
        cxGridTelefones->setColumnEditable(column);
    cxGridTelefones->setDataSource(*DTS_Telefones);
    // Selects single cells instead of whole rows, which suits the cell-by-cell entry that
    // FormKeyPress and b_adicionaClick provide.
    cxGridTelefones->table()->setSelectionBehavior(QAbstractItemView::SelectItems);
}

// Showing ---------------------------------------------------------------------------------------

void TF_TelemarketingTelefoneEntidade::FormShow()
{
    const double entidade = data::openCall().idEntidade;
    data::reopen(*cdsEntidade, *Q_Entidade, {{"id_entidade", entidade}});

    // Any setting other than 1, including one that does not convert to a number, hides the phone
    // part.
    const bool telefones = F_Config(QStringLiteral("UTILIZA_TELEMARKETING")).toInt() == 1;
    pnlBotoes->setVisible(telefones);
    cxGridTelefones->setVisible(telefones);
    // The smallest height follows what is shown now, before the window takes its own.
    clientArea()->layout()->invalidate();
    layout()->activate();
    // Keeps the current width and sets the height to 468 with the phones or 275 without them.
    resize(width(), telefones ? 468 : 275);
    // Without the phone part the dataset is not opened here, which is why FormCloseQuery checks
    // that it is active first.
    if (telefones) {
        data::reopen(*CDS_Telefones, *Q_Telefones, {{"ID_ENTIDADE", entidade}});
    }
}

// Enter in the phone grid goes to the next cell, like Tab.
bool TF_TelemarketingTelefoneEntidade::FormKeyPress(QKeyEvent *event)
{
    // Accepts the main and the keypad Enter. With Ctrl or Alt held the key goes to the base class,
    // whereas Shift makes no difference.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Focus usually sits on a widget inside the grid, such as the table or a cell editor, so the
    // test is for an ancestor and not for the grid itself. Returning true marks the key as
    // handled.
    if (enter && cxGridTelefones->isVisible() && cxGridTelefones->isAncestorOf(QApplication::focusWidget())) {
        cxGridTelefones->moveToNextCell();
        return true;
    }
    return TCF_Single_Form7::FormKeyPress(event);
}

// Entity ----------------------------------------------------------------------------------------

void TF_TelemarketingTelefoneEntidade::B_GravarClick()
{
    // Has to happen before close(): once posted, the entity is no longer in an editing state, so
    // FormClose finds nothing to cancel.
    if (editing(*cdsEntidade))
        cdsEntidade->post();
    close();
}

// A phone still being typed is saved however the window is closed; a refused one keeps it open.
void TF_TelemarketingTelefoneEntidade::FormCloseQuery(bool &canClose)
{
    // The post runs CDS_TelefonesBeforePost, which throws when the type is not valid. The
    // exception leaves this method before canClose is set to true.
    if (CDS_Telefones->active() && editing(*CDS_Telefones))
        CDS_Telefones->post();
    canClose = true;
}

// Leaving without "&Gravar" drops what was typed into the entity.
void TF_TelemarketingTelefoneEntidade::FormClose()
{
    // The active test covers a window closed before its entity was loaded.
    if (cdsEntidade->active() && editing(*cdsEntidade))
        cdsEntidade->cancel();
}

// Phones ----------------------------------------------------------------------------------------

void TF_TelemarketingTelefoneEntidade::b_adicionaClick()
{
    QTableView *table = cxGridTelefones->table();
    table->setFocus();
    const QModelIndex current = table->currentIndex();
    // Moves to the first column of the same row, for example from row 4, column 2 to row 4, column
    // 0, so entry begins with the type. With no current cell the table just gets the focus.
    if (current.isValid())
        table->setCurrentIndex(table->model()->index(current.row(), 0));
}

// Gives the new row its key from the sequence at once, so a row abandoned later leaves a gap in
// the numbering. The owner is the open call's entity, the same one FormShow used for the list.
void TF_TelemarketingTelefoneEntidade::CDS_TelefonesAfterInsert()
{
    CDS_Telefones->fieldByName(QStringLiteral("ID_TELEFONE_ENTIDADE"))
        .setValue(F_Proximo_Sequencial(QStringLiteral("ZELTA_VEN.SQ_TELEFONE_ENTIDADE")));
    CDS_Telefones->fieldByName(QStringLiteral("ID_ENTIDADE")).setValue(data::openCall().idEntidade);
}

// Turns the description chosen in the grid back into its code. An empty code means the type was
// not accepted, and the exception stops the post after the message has been shown.
void TF_TelemarketingTelefoneEntidade::CDS_TelefonesBeforePost()
{
    const QString codigo = customers::codigoTipoTelefone(
        CDS_Telefones->fieldByName(QStringLiteral("DESCRICAO_TIPO")).asString());
    if (codigo.isEmpty()) {
        framework::showError(QStringLiteral("Tipo de Telefone inválido!"));
        throw framework::SilentStop();
    }
    // Set on each post and not just for new rows, so changing the description of an existing phone
    // also changes the stored code.
    CDS_Telefones->fieldByName(QStringLiteral("TIPO_TELEFONE")).setValue(codigo);
}
