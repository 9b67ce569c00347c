/*
 * Lets the agent make one credit limit request for a customer. The request is a record inserted
 * into a client-side dataset before the window is shown, completed from the two editable fields
 * and posted on saving. A separate read-only query supplies the customer's current figures. The
 * order matters: dadosCliente must create the record first, because FormShow takes the customer
 * code for the figures from it. Amount and reason live in plain widgets until B_GravaClick copies
 * them to the record, while the customer's data is shown through bound edits.
 */
#include "customers/U_Solicita_Alteracao_Credito.h"

#include "data/DataSetChain.h"
#include "data/SqlFragments.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/NumberFormat.h"
#include "dataset/Query.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/ModuleLocale.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// The customer's requests; opened without a customer it holds only the request being made.
const QString SqlSolicitarCredito = QStringLiteral(R"(
SELECT L.*, C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,
       (CASE L.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em Avaliação' WHEN 'A' THEN 'Aprovado'
                        WHEN 'C' THEN 'Recusada' END)::varchar(20) AS INFO_SITUACAO
  FROM ZELTA_FIN.LIMITE_SOLICITACAO L
  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE
 WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE)");

// The customer's credit situation. No order category is involved here, so the category's
// tolerance adds nothing.
QString sqlSituacaoCliente()
{
    // The inner query works out each figure once and the outer one combines them, since a column
    // alias cannot be used in the select list that defines it. Nulls count as zero. With a total
    // credit of 10000, a financial debt of 3000 and pending orders of 1500, the total debt is 4500
    // and the available balance 10000 + 0 - 3000 - 1500 = 5500. The {LIMITE_REDE} mark is replaced
    // by an SQL expression when the text is built; it is not a query parameter.
    return data::sql::expand(QStringLiteral(R"(
SELECT x.*,
       coalesce(x.valor_debito_financeiro, 0) + coalesce(x.valor_debito_ped_exibicao, 0) AS valor_debito_total,
       coalesce(x.valor_credito_total, 0) + x.valor_tolerancia_ctg - coalesce(x.valor_debito_financeiro, 0)
         - coalesce(x.valor_debito_ped_exibicao, 0) AS valor_disponivel_exibicao
  FROM (SELECT s.descricao AS descricao_situacao,
               coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
               coalesce({LIMITE_REDE}, 0) AS valor_limite_pedido_rede,
               zelta_fin.pkg_cliente__limite_credito(c.codigo_cliente) AS valor_credito_total,
               zelta_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS valor_debito_financeiro,
               zelta_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, 0, 0) AS valor_debito_ped_exibicao,
               0::numeric AS valor_tolerancia_ctg,
               c.cgc_matriz,
               upper(trim(translate(c.inscricao_estadual, '.-/', ''))) AS inscricao_estadual, c.uf, c.tipo_pessoa
          FROM zelta_fin.cliente c
          LEFT JOIN zelta_fin.situacao_cliente s ON s.sequencial_situacao_cliente = c.sequencial_situacao_cliente
         WHERE c.codigo_cliente = :CODIGO_CLIENTE) x)"),
                             {{QStringLiteral("LIMITE_REDE"), data::sql::headOfficeOrderLimit}});
}

// Looks up one customer by code, for a request that is still being made and so has no row of its
// own to join.
const QString SqlCliente = QStringLiteral(
    "SELECT C.CODIGO_CLIENTE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.TIPO_PESSOA FROM ZELTA_FIN.CLIENTE C "
    "WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE");

const QString money = QStringLiteral("#,###,###,##0.00");

// The rows of "Situação do Cliente": caption, customer's field, chain's field.
struct FigureRow {
    // The caption may hold accents and is read as UTF-8; the two field names are plain ASCII and
    // are read as Latin-1.
    const char *caption;
    const char *cliente;
    const char *rede;
};
// Only the first row reads a different field for the chain; the other five show the same figure in
// both columns. Each field name must be a column of sqlSituacaoCliente, because it is looked up by
// name when the query opens and again when the labels are filled. The position in this array is
// also the index into lblCliente and lblRede.
constexpr std::array<FigureRow, 6> figureRows{{
    {"Limite p/ Pedido", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"},
    {"Limite Crédito", "VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL"},
    {"Tolerância Categ.", "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"},
    {"Débito", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_FINANCEIRO"},
    {"Pedidos Pendentes", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"},
    {"Saldo", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"},
}};

// Builds an edit that follows the current record of the source. Without a focus policy it is
// skipped by Tab, which leaves the keyboard to the fields the agent fills in.
TkwDBEdit *readOnlyEdit(const QString &name, dataset::DataSource *source, const QString &field, QWidget *parent)
{
    auto *edit = new TkwDBEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setDataBinding(source, field);
    return edit;
}

// These labels are not bound to any dataset: mostraSituacao and mostraEstaSolicitacao must be
// called again for a change in the data to appear. The minimum width keeps the columns from
// collapsing while they are empty.
QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(110);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A number as the agent types it: "15.000,00", "15000,5" or "15000.50".
std::optional<double> readNumber(const QString &typed)
{
    // The module's locale has to be tried first. With Brazilian separators "15.000" is fifteen
    // thousand, while the C locale would read it as fifteen. The C locale only gets what the first
    // attempt rejected, such as "15000.50". Text that neither accepts, the empty string included,
    // gives no value.
    bool ok = false;
    double value = framework::moduleLocale().toDouble(typed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(typed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

TF_Solicita_Alteracao_Credito::TF_Solicita_Alteracao_Credito(QWidget *owner) : TCF_DetailGrid7(owner)
{
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Credito"));
    setWindowTitle(QStringLiteral("Detalhes Solicitação Limite de Crédito"));
    // The datasets come before the controls, because createRequest binds its edits to
    // DTS_SolicitarCredito while building them.
    createDataSets();
    createControls();

    // One request per window: nothing new to start from here.
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
}

// Only prepares the datasets and hands them to this window as owner. Nothing is opened here:
// dadosCliente opens the request and FormShow the situation, once the customer is known.
void TF_Solicita_Alteracao_Credito::createDataSets()
{
    db::Connection &connection = Global_Library->DBXConnection;
    // The three columns listed in the update definition come from the customer table through the
    // join, not from L, and edtCodigoClienteExit fills them for display. No field is declared as
    // required; the amount is checked by valorSolicitado before posting.
    const data::Chain chain = data::newChain(
        connection,
        {.statement = {QStringLiteral("Q_SolicitarCredito"), SqlSolicitarCredito, {{QStringLiteral("CODIGO_CLIENTE")}}},
         .provider = QStringLiteral("DSP_SolicitarCredito"),
         .cache = QStringLiteral("CDS_SolicitarCredito"),
         .source = QStringLiteral("DTS_SolicitarCredito"),
         .masks = {{{QStringLiteral("VALOR_SOLICITADO")}, QStringLiteral("###,###,##0.00")}},
         .required = {},
         .update = data::UpdateDefinition{QStringLiteral("ZELTA_FIN.LIMITE_SOLICITACAO"), QStringLiteral("ID_LIMITE_SOLICITACAO"),
                                          {QStringLiteral("CGC"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTAZIA")}}},
        this);
    Q_SolicitarCredito = chain.query;
    DSP_SolicitarCredito = chain.provider;
    CDS_SolicitarCredito = chain.cache;
    DTS_SolicitarCredito = chain.source;
    DS_EstaSolicitacao = new dataset::DataSource(*CDS_SolicitarCredito, QStringLiteral("DS_EstaSolicitacao"), this);

    Q_SituacaoCliente = data::newQuery(connection, {QStringLiteral("Q_SituacaoCliente"), sqlSituacaoCliente(),
                                                    {{QStringLiteral("CODIGO_CLIENTE")}}},
                                       this);
    // The masks are set after each opening, as FormShow closes and reopens this query.
    // mostraSituacao depends on them, since it copies the display text and not the raw number.
    // Rows that name the same field twice just set the same mask again.
    Q_SituacaoCliente->afterOpen.attach([](dataset::DataSet &situacao) {
        for (const FigureRow &row : figureRows) {
            situacao.fieldByName(QString::fromLatin1(row.cliente)).setDisplayFormat(money);
            situacao.fieldByName(QString::fromLatin1(row.rede)).setDisplayFormat(money);
        }
    });
    DS_SituacaoCliente = new dataset::DataSource(*Q_SituacaoCliente, QStringLiteral("DS_SituacaoCliente"), this);
}

// The request takes the spare height, because only its row has a stretch factor, and the two
// groups below it share the width equally.
void TF_Solicita_Alteracao_Credito::createControls()
{
    auto *column = new QVBoxLayout(clientArea());
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    column->addWidget(createRequest(), 1);
    auto *groups = new QHBoxLayout;
    groups->addWidget(createSituation(), 1);
    groups->addWidget(createThisRequest(), 1);
    column->addLayout(groups);
    resize(720, 470);
}

QWidget *TF_Solicita_Alteracao_Credito::createRequest()
{
    // The customer above what the agent asks for, in one column of captions.
    auto *panel = new QWidget(clientArea());
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    edtCodigoCliente = readOnlyEdit(QStringLiteral("edtCodigoCliente"), DTS_SolicitarCredito, QStringLiteral("CODIGO_CLIENTE"), panel);
    edtCodigoCliente->setMaximumWidth(100);
    edtCgc = readOnlyEdit(QStringLiteral("edtCgc"), DTS_SolicitarCredito, QStringLiteral("CGC"), panel);
    edtCgc->setMaximumWidth(160);
    edtRazaoSocial = readOnlyEdit(QStringLiteral("edtRazaoSocial"), DTS_SolicitarCredito, QStringLiteral("RAZAO_SOCIAL"), panel);
    edtNomeFantasia = readOnlyEdit(QStringLiteral("edtNomeFantasia"), DTS_SolicitarCredito, QStringLiteral("NOME_FANTAZIA"), panel);
    lblDocumento = new QLabel(QStringLiteral("CNPJ"), panel);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    lblNome = new QLabel(QStringLiteral("Razão Social"), panel);
    lblNome->setObjectName(QStringLiteral("lblNome"));

    // Amount and reason are deliberately plain widgets, unlike the bound edits above: what is
    // typed reaches the record only through B_GravaClick, after the amount has been checked.
    edtValorSolicitado = new QLineEdit(panel);
    edtValorSolicitado->setObjectName(QStringLiteral("edtValorSolicitado"));
    edtValorSolicitado->setAlignment(Qt::AlignRight);
    edtValorSolicitado->setMaximumWidth(160);
    memMotivo = new QPlainTextEdit(panel);
    memMotivo->setObjectName(QStringLiteral("memMotivo"));
    // Tab leaves the memo instead of being typed into it.
    memMotivo->setTabChangesFocus(true);
    // The signal comes on Enter as well as on leaving the field, so the handler can run more than
    // once on the same text. That does no harm, since an amount already formatted is read back and
    // formatted the same way.
    connect(edtValorSolicitado, &QLineEdit::editingFinished, this,
            [this] { framework::runHandler([this] { edtValorSolicitadoExit(); }); });

    grid->addWidget(new QLabel(QStringLiteral("Cliente"), panel), 0, 0);
    grid->addWidget(edtCodigoCliente, 0, 1);
    grid->addWidget(lblDocumento, 0, 2, Qt::AlignRight);
    grid->addWidget(edtCgc, 0, 3);
    grid->addWidget(lblNome, 1, 0);
    grid->addWidget(edtRazaoSocial, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Nome Fantasia"), panel), 2, 0);
    grid->addWidget(edtNomeFantasia, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Limite Solicitado"), panel), 3, 0);
    grid->addWidget(edtValorSolicitado, 3, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Motivo"), panel), 4, 0, Qt::AlignTop);
    grid->addWidget(memMotivo, 4, 1, 1, 3);
    grid->setColumnStretch(2, 1);
    // The row of the reason takes the spare height, so enlarging the window gives more room for
    // its text.
    grid->setRowStretch(4, 1);
    return panel;
}

QWidget *TF_Solicita_Alteracao_Credito::createSituation()
{
    grpSituacaoCliente = new QGroupBox(QStringLiteral("Situação do Cliente"), clientArea());
    grpSituacaoCliente->setObjectName(QStringLiteral("grpSituacaoCliente"));
    auto *grid = new QGridLayout(grpSituacaoCliente);
    auto *clienteCaption = new QLabel(QStringLiteral("Cliente"), grpSituacaoCliente);
    auto *redeCaption = new QLabel(QStringLiteral("Rede"), grpSituacaoCliente);
    // The caption has no member of its own: mostraSituacao finds it by this name and uses the
    // result without a null check, so the two names must stay equal.
    redeCaption->setObjectName(QStringLiteral("lblCaptionRede"));
    grid->addWidget(clienteCaption, 0, 1, Qt::AlignCenter);
    grid->addWidget(redeCaption, 0, 2, Qt::AlignCenter);
    for (std::size_t i = 0; i < figureRows.size(); ++i) {
        const FigureRow &row = figureRows[i];
        const int line = int(i) + 1;
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), grpSituacaoCliente), line, 0);
        lblCliente[i] = valueLabel(QStringLiteral("lblCliente_") + QString::fromLatin1(row.cliente), grpSituacaoCliente);
        lblRede[i] = valueLabel(QStringLiteral("lblRede_") + QString::fromLatin1(row.rede), grpSituacaoCliente);
        grid->addWidget(lblCliente[i], line, 1);
        grid->addWidget(lblRede[i], line, 2);
    }
    lblDescricaoSituacao = new QLabel(grpSituacaoCliente);
    lblDescricaoSituacao->setObjectName(QStringLiteral("lblDescricaoSituacao"));
    QFont bold = lblDescricaoSituacao->font();
    bold.setBold(true);
    lblDescricaoSituacao->setFont(bold);
    grid->addWidget(lblDescricaoSituacao, int(figureRows.size()) + 1, 0, 1, 3);
    return grpSituacaoCliente;
}

QWidget *TF_Solicita_Alteracao_Credito::createThisRequest()
{
    auto *group = new QGroupBox(QStringLiteral("Esta Solicitação"), clientArea());
    group->setObjectName(QStringLiteral("grpEstaSolicitacao"));
    auto *grid = new QGridLayout(group);
    lblInfoSituacao = valueLabel(QStringLiteral("lblInfoSituacao"), group);
    lblUsuario = valueLabel(QStringLiteral("lblUsuario"), group);
    lblDataSituacao = valueLabel(QStringLiteral("lblDataSituacao"), group);
    lblUsuarioAprovacao = valueLabel(QStringLiteral("lblUsuarioAprovacao"), group);
    // valueLabel aligns to the right for amounts; these four show text and dates, so they are
    // turned to the left.
    for (QLabel *label : {lblInfoSituacao, lblUsuario, lblDataSituacao, lblUsuarioAprovacao})
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(new QLabel(QStringLiteral("Situação"), group), 0, 0);
    grid->addWidget(lblInfoSituacao, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Solicitado Por"), group), 1, 0);
    grid->addWidget(lblUsuario, 1, 1);
    grid->addWidget(lblDataSituacao, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Aprovado Por"), group), 2, 0);
    grid->addWidget(lblUsuarioAprovacao, 2, 1, 1, 2);
    grid->setRowStretch(3, 1);
    return group;
}

// Preparing and showing -------------------------------------------------------------------------

void TF_Solicita_Alteracao_Credito::dadosCliente(double ACodigoCliente)
{
    // No customer code is given to the dataset's own parameter here, so it opens without the
    // customer's earlier requests and the inserted record is the one that all the bound edits
    // show.
    CDS_SolicitarCredito->close();
    CDS_SolicitarCredito->open();
    CDS_SolicitarCredito->insert();
    // The number is drawn while the request is being prepared, before it is known whether the
    // agent will save it, so a window closed without saving uses one up.
    CDS_SolicitarCredito->fieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))
        .setValue(F_Proximo_Sequencial(QStringLiteral("ZELTA_FIN.SQ_LIMITE_SOLICITACAO")));
    CDS_SolicitarCredito->fieldByName(QStringLiteral("DATA")).setValue(F_Data_Servidor());
    CDS_SolicitarCredito->fieldByName(QStringLiteral("USUARIO")).setValue(F_Usuario_Atual());
    // "P" is the code that the statement's CASE words as "Pendente": a new request starts as
    // pending.
    CDS_SolicitarCredito->fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("P"));
    CDS_SolicitarCredito->fieldByName(QStringLiteral("ORIGEM")).setValue(QStringLiteral("TE"));
    // The code must be in the record before edtCodigoClienteExit runs, as that method reads it
    // from there and not from a parameter.
    CDS_SolicitarCredito->fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(ACodigoCliente);
    edtCodigoClienteExit();
    edtValorSolicitado->clear();
    memMotivo->clear();
    mostraEstaSolicitacao();
}

// Completes the new record with the customer's document and names. For stored requests the join
// supplies these columns, but an inserted record has not been through the statement, so they are
// copied by hand from a separate lookup.
void TF_Solicita_Alteracao_Credito::edtCodigoClienteExit()
{
    // The query is made without an owner, so the unique_ptr alone deletes it when the method ends,
    // also when an exception passes through.
    const std::unique_ptr<dataset::Query> cliente(
        data::newQuery(Global_Library->DBXConnection, {QStringLiteral("Q_Cliente"), SqlCliente, {{QStringLiteral("CODIGO_CLIENTE")}}},
                       nullptr));
    cliente->paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setAsFloat(CDS_SolicitarCredito->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat());
    cliente->open();
    for (const char *column : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"}) {
        const QString name = QString::fromLatin1(column);
        CDS_SolicitarCredito->fieldByName(name).setValue(cliente->fieldByName(name).value());
    }
    ajustaTipoPessoa(cliente->fieldByName(QStringLiteral("TIPO_PESSOA")).asString());
}

// Matches the captions and the document mask to the kind of customer: "F" is a person and "J" a
// company. Any other value, an empty one included, leaves captions, mask and text as they are.
void TF_Solicita_Alteracao_Credito::ajustaTipoPessoa(const QString &tipoPessoa)
{
    if (tipoPessoa == u"F") {
        lblDocumento->setText(QStringLiteral("CPF "));
        lblNome->setText(QStringLiteral("Nome "));
        // The mask has room for the 11 digits of a CPF, so 12345678901 is shown as 123.456.789-01.
        // The CNPJ mask below takes 14 digits.
        edtCgc->setInputMask(QStringLiteral("999.999.999-99;_"));
    } else if (tipoPessoa == u"J") {
        lblDocumento->setText(QStringLiteral("CNPJ "));
        lblNome->setText(QStringLiteral("Razão Social "));
        edtCgc->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    } else {
        return;
    }
    // The mask takes the digits already shown.
    edtCgc->setText(CDS_SolicitarCredito->fieldByName(QStringLiteral("CGC")).asString());
}

// Takes the customer from the current request record, which dadosCliente must have inserted
// already. The query is closed before its parameter changes, so the figures are read afresh at
// every showing.
void TF_Solicita_Alteracao_Credito::FormShow()
{
    Q_SituacaoCliente->close();
    Q_SituacaoCliente->paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setAsFloat(CDS_SolicitarCredito->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat());
    Q_SituacaoCliente->open();
    mostraSituacao();
    edtValorSolicitado->setFocus();
}

void TF_Solicita_Alteracao_Credito::mostraSituacao()
{
    // Relies on the query being open with its masks set, so it must not be used before FormShow
    // has opened it.
    const auto text = [this](const char *field) { return Q_SituacaoCliente->fieldByName(QString::fromLatin1(field)).displayText(); };
    // Without a head office there is no chain to show.
    const bool rede = !Q_SituacaoCliente->fieldByName(QStringLiteral("CGC_MATRIZ")).isNull();
    // The chain's labels are filled even when they are then hidden, so showing or hiding them is
    // decided by the head office alone and not by whether a figure is zero.
    for (std::size_t i = 0; i < figureRows.size(); ++i) {
        lblCliente[i]->setText(text(figureRows[i].cliente));
        lblRede[i]->setText(text(figureRows[i].rede));
        lblRede[i]->setVisible(rede);
    }
    grpSituacaoCliente->findChild<QLabel *>(QStringLiteral("lblCaptionRede"))->setVisible(rede);
    lblDescricaoSituacao->setText(text("DESCRICAO_SITUACAO"));
}

// Copies the record's values as they stand at the call. dadosCliente calls it last, after the user
// and situation are set; the approving user is not set there, as a new request has not been
// approved by anyone.
void TF_Solicita_Alteracao_Credito::mostraEstaSolicitacao()
{
    const auto text = [this](const char *field) { return CDS_SolicitarCredito->fieldByName(QString::fromLatin1(field)).displayText(); };
    lblInfoSituacao->setText(text("INFO_SITUACAO"));
    lblUsuario->setText(text("USUARIO"));
    lblDataSituacao->setText(text("DATA_SITUACAO"));
    lblUsuarioAprovacao->setText(text("USUARIO_APROVACAO"));
}

// Saving ----------------------------------------------------------------------------------------

double TF_Solicita_Alteracao_Credito::valorSolicitado() const
{
    // Gives back a finite amount of zero or more, or does not return: any problem is shown to the
    // agent and ends the save by exception, so the caller needs no check of its own.
    const QString typed = edtValorSolicitado->text().trimmed();
    QString problem;
    const std::optional<double> value = readNumber(typed);
    // Empty text is tested first because readNumber also gives no value for it, and the agent
    // would be told that "" is not a valid number. The finite test is needed because words such as
    // "inf" can be read as a number. "-5" is read correctly and gets the message about negative
    // amounts, while "0" is accepted.
    if (typed.isEmpty())
        problem = QStringLiteral("Informe o Limite Solicitado.");
    else if (!value || !std::isfinite(*value))
        problem = QStringLiteral("O Limite Solicitado \"%1\" não é um valor válido. Informe somente números, por exemplo 15.000,00.")
                      .arg(typed);
    else if (*value < 0)
        problem = QStringLiteral("O Limite Solicitado não pode ser negativo.");
    // With no problem recorded the value is certain to be present, so it can be taken without
    // another test.
    if (problem.isEmpty())
        return *value;
    framework::showWarning(problem);
    edtValorSolicitado->setFocus();
    // The rejected text is selected, so the next key typed replaces it.
    edtValorSolicitado->selectAll();
    throw framework::SilentStop();
}

void TF_Solicita_Alteracao_Credito::edtValorSolicitadoExit()
{
    // A valid value is shown as it will be saved; anything else stays for the agent to mend.
    const std::optional<double> value = readNumber(edtValorSolicitado->text().trimmed());
    // No message is given on leaving the field; that is left to saving. With Brazilian separators
    // "15000,5" becomes "15.000,50". The amount saved is read back from this text, so the mask's
    // two decimals also apply to the record.
    if (value && *value >= 0)
        edtValorSolicitado->setText(dataset::NumberFormat::parse(QStringLiteral("###,###,##0.00")).format(*value));
}

void TF_Solicita_Alteracao_Credito::B_GravaClick()
{
    // Checked before anything is written, so a refused amount leaves the record as it was.
    const double valor = valorSolicitado();
    CDS_SolicitarCredito->fieldByName(QStringLiteral("VALOR_SOLICITADO")).setValue(valor);
    const QString motivo = memMotivo->toPlainText().trimmed();
    // A reason that is empty or only blanks is stored as null, not as an empty string.
    CDS_SolicitarCredito->fieldByName(QStringLiteral("MOTIVO")).setValue(motivo.isEmpty() ? QVariant() : QVariant(motivo));
    // The change count tells whether the insert went through: 0 means nothing is still waiting and
    // the window closes as accepted, while a request still pending counts as 1 and keeps it open
    // with the typed data.
    CDS_SolicitarCredito->post();
    // A request the server refused stays in the window (the update-error dialog told why).
    if (CDS_SolicitarCredito->changeCount() == 0)
        accept();
}

void TF_Solicita_Alteracao_Credito::FormClose()
{
    // An unsaved request goes with the window.
    CDS_SolicitarCredito->close();
}

// Makes, fills, shows and deletes the window within one call. The unique_ptr deletes it even
// though it has an owner, and does so also when the check below throws. The caller is not told
// whether a request was saved.
void customers::solicitaAlteracaoCredito(QWidget *owner, double codigoCliente)
{
    const std::unique_ptr<TF_Solicita_Alteracao_Credito> window = std::make_unique<TF_Solicita_Alteracao_Credito>(owner);
    // Zero stands for no customer selected. The check comes before dadosCliente, so no request
    // number is drawn for it.
    if (codigoCliente == 0) {
        framework::showError(QStringLiteral("Por Favor, Selecione um Cliente para Solicitar Crédito"));
        throw framework::SilentStop();
    }
    // Must come before the showing, because FormShow reads the customer code from the record
    // inserted here.
    window->dadosCliente(codigoCliente);
    framework::showModal(window.get());
}
