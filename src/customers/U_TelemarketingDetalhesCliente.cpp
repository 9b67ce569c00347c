/*
 * Edits one customer's main and billing addresses and delivery places, all bound to client data
 * sets that are built once and reloaded on each showing. The constructor builds the data sets
 * first, then the controls bound to them, then the data controls that drive the buttons. FormShow
 * loads the open call's customer, puts the row in edit and applies the user's permission; posting
 * that row also updates the linked entity. Delivery places are added and changed in a second
 * window, and a new one starts from the customer's address. The handlers rely on the customer
 * staying in edit while the window is shown.
 */
#include "customers/U_TelemarketingDetalhesCliente.h"

#include "customers/AddressSearches.h"
#include "customers/FormLayout.h"
#include "customers/U_TelemarketingLocalEntrega.h"
#include "data/DataSetChain.h"
#include "data/OpenCall.h"
#include "dataset/ClientDataSet.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "framework/kwDataControl.h"
#include "framework/kwPesquisa.h"
#include "host/Controls.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Holds the newest window, set by the constructor and cleared by the destructor, so it may be null
// and must be tested before use.
TF_TelemarketingDetalhesCliente *F_TelemarketingDetalhesCliente = nullptr;

using framework::onSignal;

namespace {

// Selects all columns, so an edit can be bound to another CLIENTE column without touching this
// text. The parameter is filled in FormShow before each load.
const QString Cliente = QStringLiteral("SELECT * FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");

// Takes the same customer code as the customer's own query, so both lists stay on one customer as
// long as FormShow passes the same value to both.
const QString LocalEntrega = QStringLiteral(
    "SELECT L.* FROM ZELTA_FIN.LOCAL_ENTREGA L WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE");

// Each parameter bears the name of its column. CDS_ClienteAfterPost relies on that to fill them in
// a loop over EntityColumns, so a column added here must be added to that list as well, and the
// other way round.
const QString AtualizaEntidade = QStringLiteral(
    "UPDATE ZELTA_VEN.ENTIDADE SET ENDERECO = :ENDERECO, BAIRRO = :BAIRRO, CIDADE = :CIDADE, CEP = :CEP, UF = :UF, "
    "E_MAIL = :E_MAIL, CAIXA_POSTAL = :CAIXA_POSTAL, FONE = :FONE, FAX = :FAX WHERE ID_ENTIDADE = :ID_ENTIDADE");

// Gives a row holding 1 when the current user has registration permission for entity type 1, and
// no row otherwise. An empty result is therefore the normal answer for a user without the right,
// not an error.
const QString PermissaoUsuario = QStringLiteral(
    "SELECT 1 PERMITE_CADASTRO FROM ZELTA_VEN.SETUP_ENTIDADE S, ZELTA_VEN.ITEM_SETUP_ENTIDADE ISE, "
    "ZELTA_VEN.TIPO_ENTIDADE C WHERE ISE.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE AND C.ID_TIPO_ENTIDADE = "
    "ISE.ID_TIPO_ENTIDADE AND C.ID_TIPO_ENTIDADE = 1 AND ISE.PERMISSAO_CADASTRO = 1 AND USERNAME = "
    "TRIM(zelta.usuario())");

// The entity's columns that follow the customer's main address and contacts.
const QStringList EntityColumns = {QStringLiteral("ENDERECO"),     QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"),
                                   QStringLiteral("CEP"),          QStringLiteral("UF"),     QStringLiteral("E_MAIL"),
                                   QStringLiteral("CAIXA_POSTAL"), QStringLiteral("FONE"),   QStringLiteral("FAX")};

// These two choose which set of address columns a CEP search works on. The billing columns bear
// the main names plus an ending, as in CEP and CEP_COBRANCA, so one fill routine serves both group
// boxes.
const customers::CamposEndereco Principal{};
const customers::CamposEndereco Cobranca{QStringLiteral("_COBRANCA")};

// Guards post and cancel, which make sense only on a row being changed. When the customer was not
// found, FormShow never calls edit, so this is false and saving or leaving touches no row.
bool editing(const dataset::ClientDataSet &cache)
{
    return cache.state() == dataset::DataSetState::Edit || cache.state() == dataset::DataSetState::Insert;
}

} // namespace

// The order of the steps matters: the edits and the grid need the data sources from
// createDataSets, and the data controls at the end need the edits and buttons made by the create
// methods.
TF_TelemarketingDetalhesCliente::TF_TelemarketingDetalhesCliente(QWidget *parent) : TCF_DetailGrid7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingDetalhesCliente"));
    setWindowTitle(QStringLiteral("Detalhes Cliente"));
    // Replaces any earlier window in the global pointer; the destructor allows for that.
    F_TelemarketingDetalhesCliente = this;
    // This window works only on the customer of the open call, so the base form's way of starting
    // a new record is shut off in both places, the button and the menu entry.
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    createDataSets();

    auto *column = new QVBoxLayout(clientArea());
    auto *addresses = new QHBoxLayout;
    addresses->addWidget(createMainAddress());
    addresses->addWidget(createBillingAddress());
    column->addLayout(addresses);
    // The stretch of 1 gives the extra height to the delivery places when the window grows; the
    // address boxes keep theirs.
    column->addWidget(createDeliveryPlaces(), 1);
    resize(793, 496);

    kwDataControlCliente = new TkwDataControl(this);
    kwDataControlCliente->setObjectName(QStringLiteral("kwDataControlCliente"));
    kwDataControlCliente->MainTable = CDS_Cliente;
    kwDataControlCliente->FirstTabField = edtCep;

    kwDataControlLocalCobranca = new TkwDataControl(this);
    kwDataControlLocalCobranca->setObjectName(QStringLiteral("kwDataControlLocalCobranca"));
    // Makes this control act on the delivery places, while the one above acts on the customer. The
    // three buttons set below therefore never insert or delete a customer.
    kwDataControlLocalCobranca->MainTable = CDS_LocalEntrega;
    // The place window's "&Grava" saves the place and closes it.
    kwDataControlLocalCobranca->FormDetail = [this] {
        // A new window is made on each call, so its save button has to be handed to the data
        // control each time too. It gets this window's data source and so shows the same current
        // place as the grid.
        auto *window = new TF_TelemarketingLocalEntrega(*DTS_LocalEntrega, this);
        kwDataControlLocalCobranca->setButtonPost(window->B_Grava);
        return window;
    };
    // Given as a name because the place window does not exist yet at this point. It must match the
    // object name that window gives its address edit.
    kwDataControlLocalCobranca->FirstTabFieldName = QStringLiteral("edtEndereco");
    // The extra handler saves the customer as part of adding a place; changing and deleting need
    // no such step.
    kwDataControlLocalCobranca->setButtonInsert(b_adiciona, [this] { b_adicionaClick(); });
    kwDataControlLocalCobranca->setButtonEdit(B_Altera);
    kwDataControlLocalCobranca->setButtonDelete(b_exclui);
}

TF_TelemarketingDetalhesCliente::~TF_TelemarketingDetalhesCliente()
{
    // Clears the pointer only if it still refers to this window. If window A was followed by
    // window B, the pointer is B's, and destroying A must not wipe it.
    if (F_TelemarketingDetalhesCliente == this)
        F_TelemarketingDetalhesCliente = nullptr;
}

// Builds two chains of query, provider, cache and source, plus two plain queries, all with this
// window as owner. Nothing is opened here; the loads happen in FormShow, once the customer is
// known.
void TF_TelemarketingDetalhesCliente::createDataSets()
{
    db::Connection &connection = Global_Library->DBXConnection;
    const data::ParamDefinition codigoCliente{QStringLiteral("CODIGO_CLIENTE")};
    data::newChain(
        connection,
        {.statement = {QStringLiteral("Q_Cliente"), Cliente, {codigoCliente}},
         .provider = QStringLiteral("DSP_Cliente"),
         .cache = QStringLiteral("CDS_Cliente"),
         .source = QStringLiteral("DTS_Cliente"),
         .masks = {},
         .required = {},
         .update = data::UpdateDefinition{QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), {}}},
        this)
        .into(Q_Cliente, DSP_Cliente, CDS_Cliente, DTS_Cliente);

    // Written: UF, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, BAIRRO, CIDADE, CEP, TELEFONE,
    // CODIGO_CIDADE, CNPJ_COBRANCA, INSCRICAO_ESTADUAL, NUMERO_MATRICULA, ITINERARIO.
    data::newChain(connection,
                   {.statement = {QStringLiteral("Q_LocalEntrega"), LocalEntrega, {codigoCliente}},
                    .provider = QStringLiteral("DSP_LocalEntrega"),
                    .cache = QStringLiteral("CDS_LocalEntrega"),
                    .source = QStringLiteral("DTS_LocalEntrega"),
                    .masks = {},
                    .required = {},
                    .update = data::UpdateDefinition{QStringLiteral("ZELTA_FIN.LOCAL_ENTREGA"),
                                                     QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"),
                                                     {QStringLiteral("NUMERO")}}},
                   this)
        .into(Q_LocalEntrega, DSP_LocalEntrega, CDS_LocalEntrega, DTS_LocalEntrega);

    // The text parameters are declared from EntityColumns, the list that later fills them, so
    // declaration and filling cannot drift apart. ID_ENTIDADE is added on its own because it is
    // the key of the update and not one of the copied columns.
    std::vector<data::ParamDefinition> entity;
    for (const QString &column : EntityColumns)
        entity.push_back({column, dataset::Param::Type::Text});
    entity.push_back({QStringLiteral("ID_ENTIDADE")});
    Q_AtualizaEntidade = data::newQuery(connection, {QStringLiteral("Q_AtualizaEntidade"), AtualizaEntidade, entity},
                                        this);
    Q_PermissaoUsuario = data::newQuery(connection, {QStringLiteral("Q_PermissaoUsuario"), PermissaoUsuario, {}}, this);

    // Attached once, before the first open, so the first load already passes through
    // rememberLoadedCeps. Attaching them in FormShow instead would add another set on each
    // showing, and one post would then run the entity update several times.
    CDS_Cliente->afterOpen.attach([this](dataset::DataSet &) { rememberLoadedCeps(); }, this);
    CDS_Cliente->afterPost.attach([this](dataset::DataSet &) { CDS_ClienteAfterPost(); }, this);
    CDS_LocalEntrega->afterInsert.attach([this](dataset::DataSet &) { CDS_LocalEntregaAfterInsert(); }, this);
    CDS_LocalEntrega->beforePost.attach([this](dataset::DataSet &) { CDS_LocalEntregaBeforePost(); }, this);
}

// Ties an edit to a customer column by name. DTS_Cliente must already exist, which is why
// createDataSets runs before the address boxes are made. Places use their own source and do not go
// through here.
TkwDBEdit *TF_TelemarketingDetalhesCliente::boundEdit(const QString &name, const QString &field, QWidget *parent)
{
    auto *edit = new TkwDBEdit(parent);
    edit->setObjectName(name);
    edit->setDataBinding(DTS_Cliente, field);
    return edit;
}

// Creates the edits first, then sets up the searches that refer to them, and last lays everything
// out in rows.
QWidget *TF_TelemarketingDetalhesCliente::createMainAddress()
{
    grpEnderecoPrincipal = new QGroupBox(QStringLiteral("Endereço Principal"), clientArea());
    grpEnderecoPrincipal->setObjectName(QStringLiteral("grpEnderecoPrincipal"));
    QWidget *g = grpEnderecoPrincipal;
    edtCep = boundEdit(QStringLiteral("edtCep"), QStringLiteral("CEP"), g);
    kwPesquisaCep = customers::searchButton(QStringLiteral("kwPesquisaCep"), g);
    edtEndereco = boundEdit(QStringLiteral("edtEndereco"), QStringLiteral("ENDERECO"), g);
    edtNumero = boundEdit(QStringLiteral("edtNumero"), QStringLiteral("NUMERO"), g);
    edtBairro = boundEdit(QStringLiteral("edtBairro"), QStringLiteral("BAIRRO"), g);
    edtCidade = boundEdit(QStringLiteral("edtCidade"), QStringLiteral("CIDADE"), g);
    edtUF = boundEdit(QStringLiteral("edtUF"), QStringLiteral("UF"), g);
    kwPesquisaUF = customers::searchButton(QStringLiteral("kwPesquisaUF"), g);
    edtPontoReferencia = boundEdit(QStringLiteral("edtPontoReferencia"), QStringLiteral("PONTO_REFERENCIA"), g);
    edtFone = boundEdit(QStringLiteral("edtFone"), QStringLiteral("FONE"), g);
    edtFax = boundEdit(QStringLiteral("edtFax"), QStringLiteral("FAX"), g);
    edtEmail = boundEdit(QStringLiteral("edtEmail"), QStringLiteral("E_MAIL"), g);
    edtCaixaPostal = boundEdit(QStringLiteral("edtCaixaPostal"), QStringLiteral("CAIXA_POSTAL"), g);

    customers::configuraPesquisaCep(*kwPesquisaCep, *edtCep, QStringLiteral("Cep Não Encontrado"));
    customers::configuraPesquisaUF(*kwPesquisaUF, *edtUF);
    // Reads cepCarregado_ when the search returns, not now: the member is still empty while the
    // window is being built and gets its value when the customer is opened or posted.
    kwPesquisaCep->ReturnExit = [this] { customers::preencheEnderecoPorCep(*CDS_Cliente, Principal, cepCarregado_); };

    customers::FormLayout form(g);
    form.row(QStringLiteral("Cep"), {customers::withButton(edtCep, kwPesquisaCep, 80)});
    form.row(QStringLiteral("Endereço / Número"), {edtEndereco, customers::fixedWidth(edtNumero, 60)});
    form.row(QStringLiteral("Bairro"), {edtBairro});
    form.row(QStringLiteral("Cidade"), {edtCidade});
    form.row(QStringLiteral("UF"), {customers::withButton(edtUF, kwPesquisaUF, 40)});
    form.row(QStringLiteral("Ponto de Referência"), {edtPontoReferencia});
    form.row(QStringLiteral("Fone"), {customers::fixedWidth(edtFone, 110), customers::caption(QStringLiteral("Fax"), g),
                                      customers::fixedWidth(edtFax, 110)});
    form.row(QStringLiteral("E-Mail"), {edtEmail});
    form.row(QStringLiteral("Caixa Postal"), {customers::fixedWidth(edtCaixaPostal, 80)});
    return grpEnderecoPrincipal;
}

// Mirrors the main address on the billing columns of the same customer row, so both boxes are
// saved or dropped together.
QWidget *TF_TelemarketingDetalhesCliente::createBillingAddress()
{
    grpEnderecoCobranca = new QGroupBox(QStringLiteral("Endereço de Cobrança"), clientArea());
    grpEnderecoCobranca->setObjectName(QStringLiteral("grpEnderecoCobranca"));
    QWidget *g = grpEnderecoCobranca;
    edtCepCobranca = boundEdit(QStringLiteral("edtCepCobranca"), QStringLiteral("CEP_COBRANCA"), g);
    kwPesquisaCepCobranca = customers::searchButton(QStringLiteral("kwPesquisaCepCobranca"), g);
    edtEnderecoCobranca = boundEdit(QStringLiteral("edtEnderecoCobranca"), QStringLiteral("ENDERECO_COBRANCA"), g);
    edtNumeroCobranca = boundEdit(QStringLiteral("edtNumeroCobranca"), QStringLiteral("NUMERO_COBRANCA"), g);
    edtBairroCobranca = boundEdit(QStringLiteral("edtBairroCobranca"), QStringLiteral("BAIRRO_COBRANCA"), g);
    edtCidadeCobranca = boundEdit(QStringLiteral("edtCidadeCobranca"), QStringLiteral("CIDADE_COBRANCA"), g);
    edtPontoReferenciaCobranca = boundEdit(QStringLiteral("edtPontoReferenciaCobranca"),
                                           QStringLiteral("PONTO_REFERENCIA_COBRANCA"), g);
    edtFoneCobranca = boundEdit(QStringLiteral("edtFoneCobranca"), QStringLiteral("FONE_COBRANCA"), g);
    edtFaxCobranca = boundEdit(QStringLiteral("edtFaxCobranca"), QStringLiteral("FAX_COBRANCA"), g);
    edtEmailCobranca = boundEdit(QStringLiteral("edtEmailCobranca"), QStringLiteral("E_MAIL_COBRANCA"), g);
    edtCaixaPostalCobranca = boundEdit(QStringLiteral("edtCaixaPostalCobranca"),
                                       QStringLiteral("CAIXA_POSTAL_COBRANCA"), g);
    edtCnpjCobranca = boundEdit(QStringLiteral("edtCnpjCobranca"), QStringLiteral("CNPJ_COBRANCA"), g);

    customers::configuraPesquisaCep(*kwPesquisaCepCobranca, *edtCepCobranca, QStringLiteral("Cep Não Encontrado"));
    // Uses the billing columns and the billing CEP remembered for them. Mixing these with the main
    // pair would fill one address on the strength of the other's CEP.
    kwPesquisaCepCobranca->ReturnExit = [this] {
        customers::preencheEnderecoPorCep(*CDS_Cliente, Cobranca, cepCobrancaCarregado_);
    };

    customers::FormLayout form(g);
    form.row(QStringLiteral("CEP"), {customers::withButton(edtCepCobranca, kwPesquisaCepCobranca, 80)});
    form.row(QStringLiteral("Endereço / Número"), {edtEnderecoCobranca, customers::fixedWidth(edtNumeroCobranca, 60)});
    form.row(QStringLiteral("Bairro"), {edtBairroCobranca});
    form.row(QStringLiteral("Cidade"), {edtCidadeCobranca});
    form.row(QStringLiteral("Ponto de Referência"), {edtPontoReferenciaCobranca});
    form.row(QStringLiteral("Fone"),
             {customers::fixedWidth(edtFoneCobranca, 110), customers::caption(QStringLiteral("Fax"), g),
              customers::fixedWidth(edtFaxCobranca, 110)});
    form.row(QStringLiteral("E-mail"), {edtEmailCobranca});
    form.row(QStringLiteral("Caixa Postal"),
             {customers::fixedWidth(edtCaixaPostalCobranca, 80), customers::caption(QStringLiteral("CNPJ"), g),
              customers::fixedWidth(edtCnpjCobranca, 120)});
    return grpEnderecoCobranca;
}

// The grid only lists the places; adding, changing and deleting go through the three buttons,
// which the constructor connects to the data control.
QWidget *TF_TelemarketingDetalhesCliente::createDeliveryPlaces()
{
    grpLocalEntrega = new QGroupBox(QStringLiteral("Local de Entrega"), clientArea());
    grpLocalEntrega->setObjectName(QStringLiteral("grpLocalEntrega"));
    b_adiciona = customers::panelButton(QStringLiteral("b_adiciona"), QStringLiteral("Incluir Novo Registro"),
                                        framework::Glyph::New, grpLocalEntrega);
    B_Altera = customers::panelButton(QStringLiteral("B_Altera"), QStringLiteral("Altera Itens Pedido"),
                                      framework::Glyph::Find, grpLocalEntrega);
    b_exclui = customers::panelButton(QStringLiteral("b_exclui"), QStringLiteral("Excluir Registro"),
                                      framework::Glyph::Cancel, grpLocalEntrega);

    cxGridLocalEntrega = new framework::GridView(grpLocalEntrega);
    cxGridLocalEntrega->setObjectName(QStringLiteral("cxGridLocalEntrega"));
    cxGridLocalEntrega->addColumn(QStringLiteral("colLocal"), QStringLiteral("CODIGO_LOCAL"), QStringLiteral("Local"),
                                  50);
    cxGridLocalEntrega->addColumn(QStringLiteral("colCep"), QStringLiteral("CEP"), QStringLiteral("CEP"), 70);
    cxGridLocalEntrega->addColumn(QStringLiteral("colEndereco"), QStringLiteral("ENDERECO"), QStringLiteral("Endereço"),
                                  170);
    cxGridLocalEntrega->addColumn(QStringLiteral("colBairro"), QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 110);
    cxGridLocalEntrega->addColumn(QStringLiteral("colCidade"), QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 110);
    cxGridLocalEntrega->addColumn(QStringLiteral("colUF"), QStringLiteral("UF"), QStringLiteral("UF"), 30);
    cxGridLocalEntrega->addColumn(QStringLiteral("colTelefone"), QStringLiteral("TELEFONE"), QStringLiteral("Telefone"),
                                  90);
    cxGridLocalEntrega->addColumn(QStringLiteral("colCnpjCobranca"), QStringLiteral("CNPJ_COBRANCA"),
                                  QStringLiteral("CNPJ Cobrança"), 110);
    cxGridLocalEntrega->setDataSource(*DTS_LocalEntrega);
    QTableView *table = cxGridLocalEntrega->table();
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view such as a table, Qt gives this position relative to the viewport, so it
    // is mapped from there. Mapping from the table itself would shift the menu by the size of the
    // headers.
    connect(table, &QWidget::customContextMenuRequested, this,
            [this, table](const QPoint &at) { Child_PopupMenu->popup(table->viewport()->mapToGlobal(at)); });
    // A double click takes the same route as the menu entry and so obeys the change button's
    // enabled state.
    onSignal(table, &QAbstractItemView::doubleClicked, this, [this] { Modifica1Click(); });

    auto *buttons = new QHBoxLayout;
    for (QToolButton *b : {b_adiciona, B_Altera, b_exclui})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *column = new QVBoxLayout(grpLocalEntrega);
    column->addLayout(buttons);
    column->addWidget(cxGridLocalEntrega, 1);
    return grpLocalEntrega;
}

// Showing ---------------------------------------------------------------------------------------

void TF_TelemarketingDetalhesCliente::FormShow()
{
    // Read anew on each showing, because the window is reused and the open call may by then be
    // another customer's.
    const double cliente = data::openCall().codigo_cliente;
    data::reopen(*CDS_Cliente, *Q_Cliente, {{"CODIGO_CLIENTE", cliente}});
    data::reopen(*CDS_LocalEntrega, *Q_LocalEntrega, {{"CODIGO_CLIENTE", cliente}});
    // Must follow the reload, which leaves the row merely browsed. An empty result has no row to
    // edit; the customer then stays out of edit, and both saving and adding a place skip their
    // post.
    if (!CDS_Cliente->isEmpty())
        CDS_Cliente->edit();
    aplicaPermissao();
}

void TF_TelemarketingDetalhesCliente::aplicaPermissao()
{
    // Closed and opened again so that a permission changed since the last showing takes effect on
    // this one.
    Q_PermissaoUsuario->close();
    Q_PermissaoUsuario->open();
    // The row is tested first, so the field is read only when there is one. No row, or a value
    // other than 1, means no permission.
    const bool permite = !Q_PermissaoUsuario->isEmpty() &&
                         Q_PermissaoUsuario->fieldByName(QStringLiteral("PERMITE_CADASTRO")).asInteger() == 1;
    for (QGroupBox *group : {grpEnderecoPrincipal, grpEnderecoCobranca, grpLocalEntrega})
        P_Habilita_Controles(group, permite);
    // Set after the group boxes, so these controls end up with the permission's state whatever the
    // group call did to them. The three edits are the ones with a search button beside them.
    for (QWidget *control : std::initializer_list<QWidget *>{B_Grava, edtCep, edtUF, edtCepCobranca})
        control->setEnabled(permite);
    Grava1->setEnabled(permite);
}

// Keeps the two CEPs as last loaded or saved, for the searches to use when they fill an address.
// It must run after each open and each post; otherwise the searches would work with the CEP of an
// earlier state or customer.
void TF_TelemarketingDetalhesCliente::rememberLoadedCeps()
{
    cepCarregado_ = CDS_Cliente->fieldByName(Principal.cep()).asString();
    cepCobrancaCarregado_ = CDS_Cliente->fieldByName(Cobranca.cep()).asString();
}

// The customer ---------------------------------------------------------------------------------

void TF_TelemarketingDetalhesCliente::B_GravaClick()
{
    // The post runs CDS_ClienteAfterPost, which updates the entity. If it throws, close is not
    // reached and the window stays open with the agent's input.
    if (editing(*CDS_Cliente))
        CDS_Cliente->post();
    close();
}

// The change was applied: the entity's main address and contacts follow the customer's.
void TF_TelemarketingDetalhesCliente::CDS_ClienteAfterPost()
{
    // What was just saved is now the stored address, so it becomes the CEP that later searches
    // start from. This matters when the window stays open, as after adding a place.
    rememberLoadedCeps();
    for (const QString &column : EntityColumns) {
        const dataset::Field &field = CDS_Cliente->fieldByName(column);
        // A null column is passed on as a null value instead of an empty text, so clearing a
        // customer's field to null does the same to the entity's.
        Q_AtualizaEntidade->paramByName(column).setValue(field.isNull() ? QVariant() : QVariant(field.asString()));
    }
    Q_AtualizaEntidade->paramByName(QStringLiteral("ID_ENTIDADE"))
        .setAsFloat(CDS_Cliente->fieldByName(QStringLiteral("ID_ENTIDADE")).asFloat());
    Q_AtualizaEntidade->execSql();
}

// Leaving without "&Grava" drops what was typed into the customer.
void TF_TelemarketingDetalhesCliente::FormClose()
{
    // After a save the row is no longer in edit, so nothing is cancelled. If a place was added
    // meanwhile, the customer was already posted then, and only what was typed after that is
    // dropped.
    if (editing(*CDS_Cliente))
        CDS_Cliente->cancel();
}

// Delivery places -------------------------------------------------------------------------------

// The customer is saved first, so that a new place copies the address as the agent left it.
void TF_TelemarketingDetalhesCliente::b_adicionaClick()
{
    if (!editing(*CDS_Cliente))
        return;
    CDS_Cliente->post();
    // Posting ends the edit. Without starting it again, later typing would not be saved by the
    // save button, and the next added place would skip this step.
    CDS_Cliente->edit();
}

// Fills a new place before the agent sees it: its keys, the customer's code and a first guess at
// address, phone and CNPJ, all of which come from the customer's current row.
void TF_TelemarketingDetalhesCliente::CDS_LocalEntregaAfterInsert()
{
    // The number is asked for as soon as the insert starts, before the agent has confirmed the
    // place.
    const double sequencial = F_Proximo_Sequencial(QStringLiteral("ZELTA_FIN.SQ_LOCAL_ENTREGA"));
    // The return type is spelled out because plain deduction would return a copy of the field, and
    // setting a value on that would not reach the row.
    auto place = [this](const QString &name) -> dataset::Field & { return CDS_LocalEntrega->fieldByName(name); };
    auto customer = [this](const QString &name) { return CDS_Cliente->fieldByName(name).value(); };
    place(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setValue(sequencial);
    // The local code is the same number as text, written in full with no decimals. The default
    // format keeps six digits, so 1234567 would become "1.23457e+06" instead of "1234567".
    place(QStringLiteral("CODIGO_LOCAL")).setValue(QString::number(sequencial, 'f', 0));
    place(QStringLiteral("CODIGO_CLIENTE")).setValue(customer(QStringLiteral("CODIGO_CLIENTE")));
    // These columns have the same name in both tables. The phone and the CNPJ below do not, so
    // they are copied one by one.
    for (const QString &name : {QStringLiteral("CEP"), QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"),
                                QStringLiteral("CIDADE"), QStringLiteral("UF")})
        place(name).setValue(customer(name));
    place(QStringLiteral("TELEFONE")).setValue(customer(QStringLiteral("FONE")));
    // Under credit approval this value cannot stay: CDS_LocalEntregaBeforePost refuses a place
    // that still holds the customer's own number, so the agent has to change or clear it.
    place(QStringLiteral("CNPJ_COBRANCA")).setValue(customer(QStringLiteral("CGC")));
}

// Under credit approval a delivery place may not be billed to the customer's own CNPJ (a place
// without a CNPJ is not billed to it, even when the customer has none either).
void TF_TelemarketingDetalhesCliente::CDS_LocalEntregaBeforePost()
{
    // Only the setting 1 turns the check on. A blank or non-numeric setting converts to 0 and
    // leaves every place accepted.
    if (F_Config(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() != 1)
        return;
    const QString cnpj = CDS_LocalEntrega->fieldByName(QStringLiteral("CNPJ_COBRANCA")).asString();
    if (cnpj.isEmpty() || cnpj != CDS_Cliente->fieldByName(QStringLiteral("CGC")).asString())
        return;
    framework::showWarning(QStringLiteral("CNPJ Inválido !"));
    // The agent has already seen the warning, so the exception only serves to leave the handler
    // before the place is posted.
    throw framework::SilentStop();
}

// The three menu handlers press the matching button instead of acting themselves, so the data
// control sees one route only. A button also counts as disabled when its group box is, so a user
// without permission gets nothing from the menu or a double click.
void TF_TelemarketingDetalhesCliente::Adiciona1Click()
{
    if (b_adiciona->isEnabled())
        b_adiciona->click();
}

void TF_TelemarketingDetalhesCliente::Modifica1Click()
{
    if (B_Altera->isEnabled())
        B_Altera->click();
}

void TF_TelemarketingDetalhesCliente::Exclui1Click()
{
    if (b_exclui->isEnabled())
        b_exclui->click();
}
