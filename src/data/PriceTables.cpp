// The price tables offered for an order: the customer's own tables with the current one, or else
// the tables of the agent.

#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"
#include "host/TextLines.h"

using namespace data;

namespace {

// Both statements below are upper-cased and their parameters written in as numbers before they
// run in Q_TabelaPreco, so they hold no quoted identifiers and no lower-case literals.
const QString tableColumns = QStringLiteral(
    "t.numero_tabela, concat(t.numero_tabela, '-', t.descricao) AS descricao, t.sequencial_tabela_preco,"
    " t.variacao_unidade_vendida, t.tipo_qtde_negociada");

// The order in which the screen walks a table list, taking the first acceptable table: by number,
// then as a set union sorts its rows (description, key), so that it does not depend on the plan.
QString tableOrder(const QString &alias)
{
    return QStringLiteral("%1numero_tabela, descricao, %1sequencial_tabela_preco").arg(alias);
}

// The customer's tables (with the link's default flag) and the current table, once each.
QString customerPriceTables()
{
    return sql::expand(QStringLiteral(R"(
SELECT {TABELA}, v.padrao, {SITUACAO} AS situacao
  FROM (SELECT u.sequencial_tabela_preco, max(u.padrao) AS padrao
          FROM (SELECT ct.sequencial_tabela_preco, coalesce(ct.padrao, 0)::numeric AS padrao
                  FROM zelta_fin.cliente_tabela_preco ct
                 WHERE ct.codigo_cliente = :CODIGO_CLIENTE
                UNION
                SELECT :SEQUENCIAL_TABELA_PRECO::numeric, 0::numeric) u
         GROUP BY u.sequencial_tabela_preco) v
  JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = v.sequencial_tabela_preco
 ORDER BY {ORDEM})"),
                       {{QStringLiteral("TABELA"), tableColumns},
                        {QStringLiteral("SITUACAO"), sql::latestTableSituation},
                        {QStringLiteral("ORDEM"), tableOrder(QStringLiteral("t."))}});
}

// The agent's tables that are not cancelled, with the current table.
QString agentPriceTables()
{
    return sql::expand(QStringLiteral(R"(
SELECT *
  FROM (SELECT {TABELA}, 0::numeric AS padrao, {SITUACAO} AS situacao, t.codigo_empresa
          FROM zelta_ven.tabela_preco_representante tr
          JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = tr.sequencial_tabela_preco
         WHERE tr.codigo_representante = :codigo_representante
           AND coalesce(t.cancelado, 0) <> 1
        UNION
        SELECT {TABELA}, 0::numeric, {SITUACAO}, t.codigo_empresa
          FROM zelta_ven.tabela_preco t
         WHERE t.sequencial_tabela_preco = :sequencial_tabela_preco::numeric) tmp)"),
                       {{QStringLiteral("TABELA"), tableColumns}, {QStringLiteral("SITUACAO"), sql::latestTableSituation}});
}

} // namespace

void TDMTelemarketing::createPriceTableDataSets()
{
    chain({.statement = {QStringLiteral("Q_TabelaPreco"), {}, {}},
           .provider = QStringLiteral("DTS_TabelaPreco"),
           .cache = QStringLiteral("cds_tabelapreco"),
           .source = QStringLiteral("DS_TabelaPreco")},
          Q_TabelaPreco, DTS_TabelaPreco, cds_tabelapreco, DS_TabelaPreco);
    Q_VerificaTabelaPrecoCliente = query({QStringLiteral("Q_VerificaTabelaPrecoCliente"), customerPriceTables(),
                                          {{QStringLiteral("CODIGO_CLIENTE")}, {QStringLiteral("SEQUENCIAL_TABELA_PRECO")}}});
}

QString TDMTelemarketing::ConsultaTabelaPreco(double codigoCliente, double codigoRepresentante,
                                              double tabelaPrecoDescentralizada, double codigoEmpresa,
                                              double sequencialTabelaPreco)
{
    Q_VerificaTabelaPrecoCliente->close();
    Q_VerificaTabelaPrecoCliente->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    Q_VerificaTabelaPrecoCliente->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setAsFloat(sequencialTabelaPreco);
    Q_VerificaTabelaPrecoCliente->open();

    QString text;
    if (!Q_VerificaTabelaPrecoCliente->isEmpty()) {
        text = Q_VerificaTabelaPrecoCliente->sql();
    } else {
        text = agentPriceTables();
        // A decentralized company lists only its own tables while no table is chosen yet.
        if (tabelaPrecoDescentralizada == 1 && sequencialTabelaPreco == 0)
            text += QStringLiteral(" where tmp.codigo_empresa = :codigo_empresa");
        text += QStringLiteral("\n order by ") + tableOrder(QStringLiteral("tmp."));
    }

    // Only numbers are written into the statement.
    text = text.toUpper();
    text = F_Substitui_Texto(text, QStringLiteral(":CODIGO_CLIENTE"), sql::numberLiteral(codigoCliente));
    text = F_Substitui_Texto(text, QStringLiteral(":CODIGO_REPRESENTANTE"), sql::numberLiteral(codigoRepresentante));
    text = F_Substitui_Texto(text, QStringLiteral(":CODIGO_EMPRESA"), sql::numberLiteral(codigoEmpresa));
    text = F_Substitui_Texto(text, QStringLiteral(":SEQUENCIAL_TABELA_PRECO"), sql::numberLiteral(sequencialTabelaPreco));

    cds_tabelapreco->close();
    Q_TabelaPreco->setSql(text);
    cds_tabelapreco->open();
    return text;
}
