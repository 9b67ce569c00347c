/*
 * Lets an agent check a representative's customers against the state registry while an order is
 * being saved. Opening the form loads the representatives, preselects the first and lists that
 * one's customers in a client dataset, which the grid, the marking buttons and the check all work
 * on. The check walks the marked rows, asks TF_Sintegra about each one that is not blocked, and
 * writes the outcome into the row, whose fields decide the grid colours. An enabled customer then
 * gets the returned page stored as an attachment, another is blocked through a database function.
 * The totals left for the caller are counted from the rows afterwards.
 */
#include "customers/U_TelemarketingSintegraMarchant.h"

#include "customers/U_Sintegra2.h"
#include "data/DataSetChain.h"
#include "dataset/ClientDataSet.h"
#include "framework/DBLookupComboBox.h"
#include "framework/GridColumns.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The representatives whose entity is the order customer's, then the order's own.
const QString Marchant = QStringLiteral(R"(/*PRG# 7630*/
SELECT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL
  FROM ZELTA_FIN.REPRESENTANTE R, ZELTA_FIN.CLIENTE C
 WHERE R.ID_ENTIDADE = C.ID_ENTIDADE
   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE
UNION ALL
SELECT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL
  FROM ZELTA_FIN.REPRESENTANTE R
 WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)");

// The representative's current legal-person customers with a registration, blocked ones last.
// A customer was already consulted for the order when one of its attachments carries the order
// key after the 38 characters of "Consulta Sintegra referente ao Pedido:" and a blank; notes of
// other attachments that hold no number there are passed over.
const QString Clientes = QStringLiteral(R"(/*PRG# 7630*/
SELECT *
  FROM (SELECT C.CODIGO_CLIENTE,
               NULLIF(UPPER(TRIM(TRANSLATE(C.INSCRICAO_ESTADUAL, './-', ''))), '')::VARCHAR(20) AS INSCRICAO_ESTADUAL,
               (C.CODIGO_CLIENTE || ' - ' || COALESCE(C.NOME_FANTAZIA, C.RAZAO_SOCIAL))::VARCHAR(80) AS CLIENTE,
               C.UF, C.TIPO_PESSOA, S.CODIGO_SITUACAO,
               0::NUMERIC(1) AS CONSULTAR,
               (CASE WHEN EXISTS (SELECT 1
                                    FROM ZELTA_FIN.ANEXO_CLIENTE A
                                   WHERE A.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                                     AND CASE WHEN TRIM(SUBSTR(A.OBSERVACAO, 39, 8)) ~ '^[0-9]+$'
                                              THEN TRIM(SUBSTR(A.OBSERVACAO, 39, 8))::NUMERIC END = :SEQUENCIAL_PEDIDO)
                     THEN 'OK' END)::VARCHAR(2) AS STATUS,
               3::NUMERIC(1) AS HABILITADO,
               (CASE WHEN (SELECT H.TIPO
                             FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                            WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                            ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC
                            LIMIT 1) = 'B' THEN 1 ELSE 0 END)::NUMERIC(1) AS BLOQUEADO
          FROM ZELTA_FIN.CLIENTE_REPRESENTANTE CR
          JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
          LEFT JOIN ZELTA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
         WHERE CR.CODIGO_REPRESENTANTE = :codigo_representante
           AND CR.DATA_EXCLUSAO IS NULL
           AND C.TIPO_PESSOA = 'J') L
 WHERE L.INSCRICAO_ESTADUAL <> 'ISENTO'
 ORDER BY L.BLOQUEADO, L.CODIGO_CLIENTE)");

// The newest history entry decides, and the history id breaks a tie between entries of the same
// date. Clientes uses the same ordering for BLOQUEADO, so the two must change together or the list
// and the check will disagree about who is blocked.
const QString Bloqueado = QStringLiteral(R"(/*PRG# 7630*/
SELECT H.TIPO
  FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC
 LIMIT 1)");

// The id, date and user are filled in by the database, so the caller binds just the customer, the
// page and its description. OBSERVACAO is more than a note: Clientes reads the order key back out
// of it.
const QString IncluiAnexo = QStringLiteral(
    "INSERT INTO ZELTA_FIN.ANEXO_CLIENTE (ID_ANEXO, CODIGO_CLIENTE, ANEXO, NOME_ANEXO, DATA, USUARIO, OBSERVACAO, "
    "SITUACAO_SINTEGRA) VALUES (nextval('zelta_fin.sq_anexo_cliente'), :CODIGO_CLIENTE, :ANEXO, :NOME_ANEXO, "
    "zelta.sysdate(), TRIM(zelta.usuario()), :OBSERVACAO, :SITUACAO_SINTEGRA)");

// The blocking routine is a database function, so it is run through a SELECT for its effect and
// its result is not used here.
const QString BloqueioManual = QStringLiteral(
    "SELECT zelta_fin.pkg_cliente__bloqueio_desbloqueio_manual(:codigo_cliente, :motivo, :tipo_motivo, :tipo, "
    ":sequencial_situacao_anterior, :codigo_empresa)");

// Shared by the grid rows and the legend labels, so a colour changed here keeps the same meaning
// in both.
const QColor Azul(0, 0, 255);
const QColor Vermelho(255, 0, 0);
const QColor Verde(0, 128, 0);

// States whose registry is not consulted from here.
bool estadoConsultado(const QString &uf)
{
    // The match is exact and case-sensitive, so a state counts as excluded only when written as
    // these upper-case codes. An empty state is not in the list and is therefore consulted.
    static const QStringList fora{QStringLiteral("GO"), QStringLiteral("DF"), QStringLiteral("RS"),
                                  QStringLiteral("PE")};
    return !fora.contains(uf);
}

} // namespace

// Copies the order, so later changes to the caller's structure do not reach the dialog. Nothing is
// queried here; the data is loaded in FormShow.
TF_TelemarketingSintegraMarchant::TF_TelemarketingSintegraMarchant(const Pedido &pedido, QWidget *parent)
    : TCF_Single_Form7(parent), pedido_(pedido)
{
    setObjectName(QStringLiteral("F_TelemarketingSintegraMarchant"));
    setWindowTitle(QStringLiteral("Marchant"));
    B_Consultar = addToolButton(QStringLiteral("B_Consultar"), QStringLiteral("&Consultar"),
                                QStringLiteral("Consultar no Sintegra os clientes marcados"),
                                framework::glyph(framework::Glyph::Search));
    framework::onSignal(B_Consultar, &QToolButton::clicked, this, [this] { B_ConsultarClick(); });
    // Must come before the panels: the lookup and the grid are bound to DTS_Marchant and
    // DTS_Clientes, which are still null until the chains exist.
    createDataSets();

    auto *column = new QVBoxLayout(clientArea());
    column->addWidget(createSelectionPanel());
    createGrid();
    // The stretch of 1 gives the grid the spare height, while the selection panel and the legend
    // keep theirs.
    column->addWidget(cxGridClientes, 1);
    column->addWidget(createLegend());
    resize(640, 460);
}

// Builds both chains without an update definition. Marks and results are therefore edits to the
// cached rows, and what has to last is written by the separate statements in incluiAnexo and
// bloqueiaCliente.
void TF_TelemarketingSintegraMarchant::createDataSets()
{
    db::Connection &connection = Global_Library->DBXConnection;
    data::newChain(connection,
                   {.statement = {QStringLiteral("Q_Marchant"),
                                  Marchant,
                                  {{QStringLiteral("CODIGO_CLIENTE")}, {QStringLiteral("CODIGO_REPRESENTANTE")}}},
                    .provider = QStringLiteral("DSP_Marchant"),
                    .cache = QStringLiteral("CDS_Marchant"),
                    .source = QStringLiteral("DTS_Marchant"),
                    .masks = {},
                    .required = {},
                    .update = std::nullopt},
                   this)
        .into(Q_Marchant, DSP_Marchant, CDS_Marchant, DTS_Marchant);
    // The parameter names follow the spelling in the SQL text, with one in upper and one in lower
    // case; abreClientes passes them spelled the same way.
    data::newChain(connection,
                   {.statement = {QStringLiteral("Q_Clientes"),
                                  Clientes,
                                  {{QStringLiteral("SEQUENCIAL_PEDIDO")}, {QStringLiteral("codigo_representante")}}},
                    .provider = QStringLiteral("DSP_Clientes"),
                    .cache = QStringLiteral("CDS_Clientes"),
                    .source = QStringLiteral("DTS_Clientes"),
                    .masks = {},
                    .required = {},
                    .update = std::nullopt},
                   this)
        .into(Q_Clientes, DSP_Clientes, CDS_Clientes, DTS_Clientes);
}

QWidget *TF_TelemarketingSintegraMarchant::createSelectionPanel()
{
    auto *panel = new QWidget(clientArea());
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Representante:"), panel);
    DBLookupComboBoxMarchant = new framework::DBLookupComboBox(QStringLiteral("DBLookupComboBoxMarchant"), panel);
    // The key column is what keyValue() hands to abreClientes, while the name is just what the
    // agent sees.
    DBLookupComboBoxMarchant->setListSource(DTS_Marchant, QStringLiteral("CODIGO_REPRESENTANTE"),
                                            QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBoxMarchant->setMinimumWidth(260);
    label->setBuddy(DBLookupComboBoxMarchant);
    // Closing the list reloads the customers, even when the same representative was picked again,
    // which discards the marks made so far.
    framework::onSignal(DBLookupComboBoxMarchant, &framework::DBLookupComboBox::closeUp, this,
                        [this] { DBLookupComboBoxMarchantCloseUp(); });
    B_SelecionaTodos = new QPushButton(QStringLiteral("Seleciona &Todos"), panel);
    B_SelecionaTodos->setObjectName(QStringLiteral("B_SelecionaTodos"));
    // The 1 and 0 passed by the two buttons are the values the grid's check column uses, so a bulk
    // mark looks and behaves like a tick made by hand.
    framework::onSignal(B_SelecionaTodos, &QPushButton::clicked, this, [this] { marcaTodos(1); });
    B_DesmarcaTodos = new QPushButton(QStringLiteral("&Desmarca Todos"), panel);
    B_DesmarcaTodos->setObjectName(QStringLiteral("B_DesmarcaTodos"));
    framework::onSignal(B_DesmarcaTodos, &QPushButton::clicked, this, [this] { marcaTodos(0); });
    row->addWidget(label);
    row->addWidget(DBLookupComboBoxMarchant, 1);
    row->addWidget(B_SelecionaTodos);
    row->addWidget(B_DesmarcaTodos);
    return panel;
}

// The agent ticks "Consultar" for the customers to check; "Status" shows "OK" for those
// consulted, now or before for this order.
void TF_TelemarketingSintegraMarchant::createGrid()
{
    cxGridClientes = new framework::GridView(clientArea());
    cxGridClientes->setObjectName(QStringLiteral("cxGridClientes"));
    cxGridClientes->setStyleSheetName(QStringLiteral("Default"));
    cxGridClientes->setDataSource(*DTS_Clientes);
    framework::addColumns(*cxGridClientes, {{"CLIENTE", "Cliente", 300},
                                            {"INSCRICAO_ESTADUAL", "Inscrição", 130},
                                            {"CONSULTAR", "Consultar", 70},
                                            {"STATUS", "Status", 60}});
    // Ticked is stored as 1 and unticked as 0. B_ConsultarClick tests for exactly 1, so these
    // values cannot be changed in one place alone.
    cxGridClientes->setCheckColumn(QStringLiteral("CONSULTAR"), 1, 0, true);
    cxGridClientes->setColumnAutoWidth(true);
    // Reads the fields by the painted row's number instead of the dataset's current row, since the
    // grid paints rows other than the current one. Blocked is tested first and wins over a result:
    // BLOQUEADO 1 with HABILITADO 3 is green, BLOQUEADO 0 with HABILITADO 0 is red, and BLOQUEADO
    // 0 with HABILITADO 3 keeps the default colour.
    cxGridClientes->setCellStyle([](const framework::GridView::Cell &cell, framework::GridView::CellStyle &style) {
        const auto valor = [&cell](const char *campo) {
            return cell.dataSet.value(cell.row, cell.dataSet.fieldByName(QString::fromLatin1(campo)).index());
        };
        const int habilitado = valor("HABILITADO").toInt(); // 3 until checked
        if (valor("BLOQUEADO").toInt() == 1)
            style.foreground = Verde;
        else if (habilitado == 1)
            style.foreground = Azul;
        else if (habilitado == 0)
            style.foreground = Vermelho;
    });
}

QWidget *TF_TelemarketingSintegraMarchant::createLegend()
{
    auto *panel = new QWidget(clientArea());
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    const auto legenda = [panel, row](const QString &name, const QString &text, const QColor &color) {
        auto *label = new QLabel(text, panel);
        label->setObjectName(name);
        // The title passes an invalid colour and stays plain. For the others the ":enabled"
        // selector ties the colour to the label's state, which is how habilitaLegenda makes the
        // legend light up or fade.
        if (color.isValid())
            label->setStyleSheet(QStringLiteral("QLabel:enabled { color: %1; font-weight: bold; }").arg(color.name()));
        row->addWidget(label);
        return label;
    };
    lblLegenda = legenda(QStringLiteral("lblLegenda"), QStringLiteral("Legenda:"), {});
    lblHabilitado = legenda(QStringLiteral("lblHabilitado"), QStringLiteral("Habilitado"), Azul);
    lblNaoHabilitado = legenda(QStringLiteral("lblNaoHabilitado"), QStringLiteral("Não Habilitado"), Vermelho);
    lblBloqueados = legenda(QStringLiteral("lblBloqueados"), QStringLiteral("Bloqueados"), Verde);
    row->addStretch();
    return panel;
}

void TF_TelemarketingSintegraMarchant::FormShow()
{
    // Both halves of the query get their parameter from the order, so the list can hold the
    // customer's own representative, the order's, or both.
    data::reopen(*CDS_Marchant, *Q_Marchant,
                 {{"CODIGO_CLIENTE", pedido_.codigoCliente}, {"CODIGO_REPRESENTANTE", pedido_.codigoRepresentante}});
    CDS_Marchant->first();
    // The key has to be set before abreClientes runs, because that method takes the representative
    // from the lookup. With no representative found, an empty value clears the key instead of
    // reading a field without a row.
    DBLookupComboBoxMarchant->setKeyValue(
        CDS_Marchant->isEmpty() ? QVariant()
                                : CDS_Marchant->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).value());
    abreClientes();
    // Reset on showing and not in abreClientes, so that switching to another representative keeps
    // adding to the same totals.
    consultou = 0;
    habilitados = 0;
}

void TF_TelemarketingSintegraMarchant::DBLookupComboBoxMarchantCloseUp() { abreClientes(); }

// Reloads the customers from the database, which puts every row back to CONSULTAR 0 and HABILITADO
// 3. STATUS is worked out again from the stored attachments, so an earlier consultation for this
// order can show up as "OK" straight away.
void TF_TelemarketingSintegraMarchant::abreClientes()
{
    data::reopen(*CDS_Clientes, *Q_Clientes,
                 {{"SEQUENCIAL_PEDIDO", pedido_.sequencialPedido},
                  {"codigo_representante", DBLookupComboBoxMarchant->keyValue()}});
    // With no customers listed there is nothing to check, so the button is off until a
    // representative with customers is chosen.
    B_Consultar->setEnabled(!CDS_Clientes->isEmpty());
    // The fresh rows carry no results yet, so the legend is dimmed until the next check.
    habilitaLegenda(false);
}

// Sets the mark on each listed row, whatever its status, and leaves the cursor at the end of the
// list. Blocked customers get marked too; B_ConsultarClick sorts them out later.
void TF_TelemarketingSintegraMarchant::marcaTodos(int marca)
{
    dataset::ClientDataSet &clientes = *CDS_Clientes;
    for (clientes.first(); !clientes.eof(); clientes.next()) {
        clientes.edit();
        clientes.fieldByName(QStringLiteral("CONSULTAR")).setValue(marca);
        clientes.post();
    }
}

// Works in two passes: the first checks the marked rows one by one, the second counts the outcome
// over the whole list. The cursor is the shared state, since consultaCliente acts on whichever row
// is current.
void TF_TelemarketingSintegraMarchant::B_ConsultarClick()
{
    habilitaLegenda(true);
    dataset::ClientDataSet &clientes = *CDS_Clientes;
    for (clientes.first(); !clientes.eof(); clientes.next()) {
        if (clientes.fieldByName(QStringLiteral("CONSULTAR")).asInteger() != 1)
            continue;
        // Asks the database again because BLOQUEADO dates from when the list was loaded, and the
        // customer may have been blocked or released since.
        const QVariant tipo = Global_Library->DBXConnection.scalar(
            Bloqueado,
            {{QStringLiteral("CODIGO_CLIENTE"), clientes.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value()}});
        if (tipo.toString() == u"B") {
            // A blocked customer is not consulted. The row is updated in the cache alone, which
            // turns it green, and the loop moves on.
            clientes.edit();
            clientes.fieldByName(QStringLiteral("BLOQUEADO")).setValue(1);
            clientes.post();
            continue;
        }
        // The first failed consultation ends the run. Rows handled before it keep their results,
        // attachments and blocks, and the counting pass below is not reached.
        if (!consultaCliente()) {
            framework::showWarning(QStringLiteral("Não foi possível consultar!"));
            throw framework::SilentStop();
        }
    }
    // Unmarked rows count as well. One loaded with STATUS "OK" from an earlier check adds 1 to
    // consultou but nothing to habilitados, as its HABILITADO is still 3. Another click adds the
    // same rows again, so these are running totals and not numbers of distinct customers.
    for (clientes.first(); !clientes.eof(); clientes.next()) {
        if (clientes.fieldByName(QStringLiteral("STATUS")).asString() == u"OK")
            ++consultou;
        if (clientes.fieldByName(QStringLiteral("HABILITADO")).asInteger() == 1)
            ++habilitados;
    }
    clientes.first();
}

bool TF_TelemarketingSintegraMarchant::consultaCliente()
{
    dataset::ClientDataSet &clientes = *CDS_Clientes;
    const QString uf = clientes.fieldByName(QStringLiteral("UF")).asString();
    const QString inscricao = clientes.fieldByName(QStringLiteral("INSCRICAO_ESTADUAL")).asString();
    // Returning true means "carry on", not "consulted": the row keeps HABILITADO 3 and its STATUS.
    // The list query already leaves out other person types, "ISENTO" and blank registrations, so
    // in practice it is the state that decides here.
    if (clientes.fieldByName(QStringLiteral("TIPO_PESSOA")).asString() != u"J" || inscricao == u"ISENTO" ||
        !estadoConsultado(uf))
        return true;

    TF_Sintegra sintegra(this);
    QByteArray pagina;
    QString situacao;
    // A negative result means the consultation could not be made, 0 means enabled, and a positive
    // one means not enabled. The page comes back through the pagina argument.
    const int resultado = sintegra.ConsultarIE(uf, inscricao, pagina, situacao);
    if (resultado < 0)
        return false;
    const double cliente = clientes.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
    clientes.edit();
    // The scale is turned round on the way into the row: result 0 is stored as 1 and shown blue,
    // while a result of 2 is stored as 0 and shown red.
    clientes.fieldByName(QStringLiteral("HABILITADO")).setValue(resultado == 0 ? 1 : 0);
    clientes.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("OK"));
    clientes.post();
    // Just the enabled outcome stores the page. The other outcome blocks the customer, passing on
    // the status code the row had when the list was loaded.
    if (resultado == 0)
        incluiAnexo(cliente, pagina);
    else
        bloqueiaCliente(cliente, clientes.fieldByName(QStringLiteral("CODIGO_SITUACAO")).asString());
    return true;
}

// Stores the page under the current order. The wording before the number must stay 38 characters
// plus a blank, because Clientes looks for the key from position 39 on.
void TF_TelemarketingSintegraMarchant::incluiAnexo(double codigoCliente, const QByteArray &pagina)
{
    // For order 12345 the note ends in "Pedido: 12345"; the query takes the 8 characters from
    // position 39, the blank included, and trims them to "12345". That window holds up to seven
    // digits. The 'f' format with no decimals matters too: the default one would write 1234567 as
    // 1.23457e+06, which the query's digits-only test passes over.
    Global_Library->DBXConnection.execute(IncluiAnexo,
                                          {{QStringLiteral("CODIGO_CLIENTE"), codigoCliente},
                                           {QStringLiteral("ANEXO"), pagina},
                                           {QStringLiteral("NOME_ANEXO"), QStringLiteral("result.html")},
                                           {QStringLiteral("OBSERVACAO"),
                                            QStringLiteral("Consulta Sintegra referente ao Pedido: ") +
                                                QString::number(pedido_.sequencialPedido, 'f', 0)},
                                           {QStringLiteral("SITUACAO_SINTEGRA"), QStringLiteral("HABILITADO")}});
}

void TF_TelemarketingSintegraMarchant::bloqueiaCliente(double codigoCliente, const QString &codigoSituacao)
{
    // The row holds the status code, but the blocking function expects the status key, so the code
    // is looked up first.
    const QVariant situacaoAnterior = F_Busca_Valor(QStringLiteral("zelta_fin.situacao_cliente"),
                                                    QStringLiteral("sequencial_situacao_cliente"),
                                                    QStringLiteral("codigo_situacao"), codigoSituacao);
    // The type 'B' is the letter that Bloqueado and Clientes compare the history with. When the
    // lookup found no status, a typed null is sent instead of 0, which would read as a real key.
    Global_Library->DBXConnection.execute(
        BloqueioManual, {{QStringLiteral("codigo_cliente"), codigoCliente},
                         {QStringLiteral("motivo"), QStringLiteral("CLIENTE NAO HABILITADO NO SITE DO SINTEGRA")},
                         {QStringLiteral("tipo_motivo"), 1},
                         {QStringLiteral("tipo"), QStringLiteral("B")},
                         {QStringLiteral("sequencial_situacao_anterior"),
                          situacaoAnterior.isNull() ? db::nullFloat() : QVariant(situacaoAnterior.toDouble())},
                         {QStringLiteral("codigo_empresa"), pedido_.codigoEmpresa}});
}

// Off after each load and on when a check starts. The labels must already exist, which holds
// because the constructor builds the legend before FormShow can run.
void TF_TelemarketingSintegraMarchant::habilitaLegenda(bool on)
{
    for (QLabel *label : {lblLegenda, lblHabilitado, lblNaoHabilitado, lblBloqueados})
        label->setEnabled(on);
}
