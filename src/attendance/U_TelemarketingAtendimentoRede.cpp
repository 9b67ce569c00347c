/*
 * Shows the chain's stores for the data module's current order in a grid with check boxes and
 * turns the agent's choice into distribution slots. Showing the form loads the rows and the number
 * of stores that hold a slot. Each posted change of a box then passes a rule that keeps this
 * number up to date or clears the box again. Nothing is written until the confirm button is
 * clicked: the saving step compares each row's choice with the one it was loaded with, adds or
 * frees slots where they differ, and removes the whole distribution when no store is left checked.
 */
#include "attendance/U_TelemarketingAtendimentoRede.h"

#include "data/DataSetChain.h"
#include "data/SharedStatements.h"
#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "host/GridStyleSheet.h"
#include "host/U_Global_Library.h"
#include "orders/ChainDistribution.h"

#include <QVBoxLayout>

namespace {

// The stores of the chain of the order's customer, those holding a slot first (in slot order),
// with the latest block situation of each.
QString redesLojas()
{
    // SELECIONADO and OLD_SELECAO start out equal; only the first is edited, and
    // gravaLojasSelecionadas finds the changes by comparing them. QTDE_ADICIONADA counts the
    // filled COLUNA values over the whole result, so with 3 slots among 12 stores all 12 rows
    // carry 3. A customer without CGC_MATRIZ is taken as the head of its chain, through its own
    // CGC. Stores with no block history come out as 'D', and the 9999 sorts stores without a slot
    // after those holding one.
    return data::sql::expand(QStringLiteral(R"(
SELECT CASE WHEN LC.COLUNA IS NULL THEN 0 ELSE 1 END AS SELECIONADO,
       CASE WHEN LC.COLUNA IS NULL THEN 0 ELSE 1 END AS OLD_SELECAO,
       count(LC.COLUNA) OVER () AS QTDE_ADICIONADA,
       LC.COLUNA,
       CL.CODIGO_CLIENTE, CL.CGC, CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL,
       coalesce(B.TIPO, 'D')::varchar(1) AS SITUACAO_CLIENTE,
       CASE WHEN B.TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END::varchar(12) AS DESCRICAO_SIT_CLIENTE
  FROM ZELTA_VEN.PEDIDO P
  JOIN ZELTA_FIN.CLIENTE CLM ON CLM.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN ZELTA_FIN.CLIENTE CL ON CL.CGC_MATRIZ = coalesce(CLM.CGC_MATRIZ, CLM.CGC)
  LEFT JOIN ({COLUNAS}) LC ON LC.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
  LEFT JOIN LATERAL (SELECT H.TIPO
                       FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                      WHERE H.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
                      ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC
                      LIMIT 1) B ON true
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY coalesce(LC.COLUNA, 9999), CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE)"),
                             {{QStringLiteral("COLUNAS"), data::statements::localizaColuna().sql}});
}

// The slot of one store of the order.
QString localizaColunaDaLoja()
{
    // Wraps the same statement that redesLojas joins, so both find a store's slot by one rule. The
    // order's parameter belongs to the inner statement, the customer's to the outer filter.
    return QStringLiteral("SELECT LC.CODIGO_CLIENTE, LC.COLUNA FROM (%1) LC WHERE LC.CODIGO_CLIENTE = :CODIGO_CLIENTE")
        .arg(data::statements::localizaColuna().sql);
}

const QString bloqueado = QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
// The 50 is written into the text, while the test uses orders::distribuicao::maxLojas; a change of
// the limit has to be made in both places.
const QString limiteLojas = QStringLiteral(
    "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");

} // namespace

// The data sets come first because createControls binds the grid to DTS_RedesLojas.
TF_TelemarketingAtendimentoRede::TF_TelemarketingAtendimentoRede(QWidget *owner) : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_TelemarketingAtendimentoRede"));
    setWindowTitle(QStringLiteral("Rede Lojas"));
    createDataSets();
    createControls();
}

void TF_TelemarketingAtendimentoRede::createDataSets()
{
    db::Connection &connection = Global_Library->DBXConnection;
    // The choice stays in the cache: gravaLojasSelecionadas writes it, never the provider.
    data::newChain(
        connection,
        {.statement = {QStringLiteral("Q_RedesLojas"), redesLojas(), {{QStringLiteral("SEQUENCIAL_PEDIDO")}}},
         .provider = QStringLiteral("DSP_RedesLojas"),
         .cache = QStringLiteral("CDS_RedesLojas"),
         .source = QStringLiteral("DTS_RedesLojas"),
         .masks = {},
         .required = {},
         .update = std::nullopt},
        this)
        .into(Q_RedesLojas, DSP_RedesLojas, CDS_RedesLojas, DTS_RedesLojas);
    // The rule hangs on the post, not on the mouse click, so it runs however the box was changed
    // and can still alter SELECIONADO before the row is stored.
    CDS_RedesLojas->beforePost.attach(
        [this](dataset::DataSet &ds) { cxGridRedesLojasDBTVSELECIONADOPropertiesChange(ds); });

    Q_LocalizaColuna = data::newQuery(connection,
                                      {QStringLiteral("Q_LocalizaColuna"),
                                       localizaColunaDaLoja(),
                                       {{QStringLiteral("SEQUENCIAL_PEDIDO")}, {QStringLiteral("CODIGO_CLIENTE")}}},
                                      this);
}

void TF_TelemarketingAtendimentoRede::createControls()
{
    B_Adicionar = addToolButton(QStringLiteral("B_Adicionar"), QStringLiteral("&Confirmar"),
                                QStringLiteral("Adicionar Lojas Selecionadas"), framework::glyph(framework::Glyph::Ok));
    framework::onSignal(B_Adicionar, &QToolButton::clicked, this, [this] { B_AdicionarClick(); });

    auto *column = new QVBoxLayout(clientArea());
    column->setContentsMargins(4, 4, 4, 4);
    cxGridRedesLojas = new framework::GridView(clientArea());
    cxGridRedesLojas->setObjectName(QStringLiteral("cxGridRedesLojas"));
    framework::GridView &grid = *cxGridRedesLojas;
    struct Column {
        const char *field;
        const char *caption;
        int width;
        bool visible;
    };
    // The last three columns are hidden. The code reads their fields from the data set, not from
    // the grid.
    for (const Column &c : {Column{"SELECIONADO", " ", 28, true}, Column{"CODIGO_CLIENTE", "Código", 65, true},
                            Column{"CGC", "CNPJ", 120, true}, Column{"NOME_FANTAZIA", "Fantasia", 230, true},
                            Column{"RAZAO_SOCIAL", "Razão Social", 260, true},
                            Column{"DESCRICAO_SIT_CLIENTE", "Situação", 95, true}, Column{"OLD_SELECAO", "", 0, false},
                            Column{"COLUNA", "", 0, false}, Column{"SITUACAO_CLIENTE", "", 0, false}}) {
        const QString field = QString::fromLatin1(c.field);
        grid.addColumn(QStringLiteral("cxGridRedesLojasDBTV") + field, field, QString::fromUtf8(c.caption), c.width);
        grid.setColumnVisible(field, c.visible);
    }
    grid.setDataSource(*DTS_RedesLojas);
    grid.setCheckColumn(QStringLiteral("SELECIONADO"), 1, 0, true, true);
    grid.setCellStyle([this](const dataset::TableModel::Cell &cell, dataset::TableModel::CellStyle &style) {
        cxGridRedesLojasDBTVCustomDrawCell(cell, style);
    });
    column->addWidget(cxGridRedesLojas);
    resize(860, 520);
}

void TF_TelemarketingAtendimentoRede::FormShow()
{
    // The order is noted once per showing and used for loading and for writing alike, so the
    // choice goes to the order it was loaded for.
    pedido_ = DMTelemarketing->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
    data::reopen(*CDS_RedesLojas, *Q_RedesLojas, {{"SEQUENCIAL_PEDIDO", pedido_}});
    // Every row carries the same total, so the current one will do; an empty result has no row to
    // read and counts as 0.
    qtdeAdicionada = CDS_RedesLojas->isEmpty()
                         ? 0
                         : CDS_RedesLojas->fieldByName(QStringLiteral("QTDE_ADICIONADA")).asInteger();
}

// Keeps qtdeAdicionada in step with the boxes by comparing the posted value with the old one. A
// post that leaves the box as it was, or a row with no old value, changes nothing.
void TF_TelemarketingAtendimentoRede::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(dataset::DataSet &ds)
{
    auto &lojas = static_cast<dataset::ClientDataSet &>(ds);
    dataset::Field &selecionado = lojas.fieldByName(QStringLiteral("SELECIONADO"));
    const QVariant antes = lojas.oldValue(selecionado.index());
    const int novo = selecionado.asInteger();
    if (antes.isNull() || antes.toInt() == novo)
        return;
    // Clearing a box is never refused, even for a blocked store, and takes one off the count.
    if (novo != 1) {
        if (novo == 0)
            --qtdeAdicionada;
        return;
    }
    // The box goes back to clear; the row is kept so.
    QString refusal;
    // The block is tested before the limit, so a blocked store gets its own message even when the
    // limit is reached. With a limit of 50, the 50th store passes (49 + 1 is not above 50) and the
    // 51st is refused.
    if (lojas.fieldByName(QStringLiteral("SITUACAO_CLIENTE")).asString() == u"B")
        refusal = bloqueado;
    else if (qtdeAdicionada + 1 > orders::distribuicao::maxLojas)
        refusal = limiteLojas;
    if (!refusal.isEmpty()) {
        framework::showError(refusal);
        selecionado.setValue(0);
        return;
    }
    ++qtdeAdicionada;
}

void TF_TelemarketingAtendimentoRede::cxGridRedesLojasDBTVCustomDrawCell(const dataset::TableModel::Cell &cell,
                                                                         dataset::TableModel::CellStyle &style) const
{
    // The current cell takes the selection colours and leaves early, so the red of a blocked store
    // does not show on it.
    if (cell.current) {
        const host::CellStyle &selected = host::defaultStyleSheet().selection;
        style.foreground = selected.text;
        style.background = selected.background;
        return;
    }
    // Without the SITUACAO_CLIENTE field the pointer is null and the text stays black.
    const dataset::Field *situacao = cell.dataSet.findField(QStringLiteral("SITUACAO_CLIENTE"));
    const bool blocked = situacao && cell.dataSet.value(cell.row, situacao->index()).toString() == u"B";
    style.foreground = blocked ? QColor(Qt::red) : QColor(Qt::black);
}

void TF_TelemarketingAtendimentoRede::B_AdicionarClick()
{
    // Writing comes before closing: if it throws, B_SairClick is not reached and the form stays
    // open with the choice.
    gravaLojasSelecionadas();
    B_SairClick();
}

void TF_TelemarketingAtendimentoRede::gravaLojasSelecionadas()
{
    namespace distribuicao = orders::distribuicao;
    dataset::ClientDataSet &lojas = *CDS_RedesLojas;
    // A box ticked last may still be in an open edit. Posting it runs the check box rule, so both
    // the row and qtdeAdicionada are final before they are read below.
    if (lojas.state() != dataset::DataSetState::Browse)
        lojas.post();
    // With no store checked there are no slots to free one by one; the order's distribution goes
    // as a whole.
    if (qtdeAdicionada <= 0) {
        distribuicao::excluiDistribuicao(pedido_);
        return;
    }
    // Runs ahead of the loop, because the slots given and freed there belong to the order's
    // distribution rows.
    distribuicao::criaLinhas(pedido_);
    // Stores holding a slot come first: their slots are freed before new stores take one.
    for (int row = 0; row < lojas.recordCount(); ++row) {
        lojas.moveTo(row);
        const int antes = lojas.fieldByName(QStringLiteral("OLD_SELECAO")).asInteger();
        const int agora = lojas.fieldByName(QStringLiteral("SELECIONADO")).asInteger();
        const double cliente = lojas.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        // 0 to 1 adds the store and 1 to 0 frees its slot; equal values do nothing, so confirming
        // an unchanged choice leaves the stores' slots as they are.
        if (antes == 0 && agora == 1) {
            distribuicao::adicionaLoja(pedido_, cliente);
        } else if (antes == 1 && agora == 0) {
            // The slot is looked up afresh instead of taken from the row's COLUNA, which dates
            // from the showing of the form. A store whose slot is already gone gives no row and is
            // skipped.
            data::reopen(*Q_LocalizaColuna, {{"SEQUENCIAL_PEDIDO", pedido_}, {"CODIGO_CLIENTE", cliente}});
            if (!Q_LocalizaColuna->isEmpty())
                distribuicao::gravaColuna(pedido_, Q_LocalizaColuna->fieldByName(QStringLiteral("COLUNA")).asInteger(),
                                          {});
            Q_LocalizaColuna->close();
        }
    }
}
