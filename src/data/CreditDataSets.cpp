// The customer's credit figures that an order is checked against.

#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"

using namespace data;

namespace {

// Credit plus the category's tolerance, less the debt and the value of the customer's (or its
// chain's) other approved orders; a unit item is valued by the kilogram only for products sold in
// kilograms. The customer or its chain is one condition, so that the orders are found by customer.
QString limiteCliente()
{
    // With credit 1000, tolerance 10, debt 300 and approved orders of 200, disponivel is 1000 +
    // 100 - 300 - 200 = 600. A null order number becomes 0, because comparing with null would drop
    // all approved orders from the sum. The two arms of the UNION ALL exclude each other: a null
    // cgc_matriz gives just the customer itself, any other value gives the customers that share
    // it.
    return sql::expand(QStringLiteral(R"(
SELECT coalesce(x.credito, 0) + coalesce(x.credito, 0) * coalesce(:TOLERANCIA::numeric, 0) / 100
         - coalesce(x.debito, 0) - coalesce(x.aprovados, 0) AS disponivel,
       x.bloqueio_limite
  FROM (SELECT zelta_fin.pkg_cliente__limite_credito(c.codigo_cliente) AS credito,
               zelta_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS debito,
               (SELECT sum(CASE WHEN i.tipo_unidade_medida = 'U' AND {KG} THEN i.quantidade * pr.peso_liquido * i.valor_unitario
                                ELSE i.quantidade * i.valor_unitario END)
                  FROM zelta_ven.pedido p
                  JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
                  JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
                 WHERE p.situacao = 'A'
                   AND p.sequencial_pedido <> coalesce(:SEQUENCIAL_PEDIDO::numeric, 0)
                   AND p.codigo_cliente IN (SELECT c.codigo_cliente WHERE c.cgc_matriz IS NULL
                                            UNION ALL
                                            SELECT m.codigo_cliente FROM zelta_fin.cliente m
                                             WHERE m.cgc_matriz = c.cgc_matriz)) AS aprovados,
               c.bloqueio_limite
          FROM zelta_fin.cliente c
         WHERE c.codigo_cliente = :CLIENTE) x)"),
                       {{QStringLiteral("KG"), sql::kgProduct}});
}

// The customer's registration and credit; limits and debt are the variable parts (own or chain's).
QString credito(const QString &creditLimit, const QString &debt, const QString &orderLimit, const QString &pending)
{
    // The inner select names the figures so that the outer one can subtract them: credit 5000,
    // debt 1200 and pending 800 give a saldo of 3000. Credit, debt and order limit are pasted
    // inside and must refer to the customer as c, while the pending expression is pasted outside
    // and can only refer to x. The inner join on the status means that a customer without one
    // yields no row.
    return sql::expand(QStringLiteral(R"(
SELECT x.*, x.limite_credito - x.limite_debito - {PENDENTES} AS saldo
  FROM (SELECT upper(trim(translate(c.inscricao_estadual, '.-/', ''))) AS inscricao_estadual, c.uf, c.tipo_pessoa,
               {LIMITE_CREDITO} AS limite_credito,
               {LIMITE_DEBITO} AS limite_debito,
               {LIMITE_PEDIDO} AS limite_pedido,
               s.descricao,
               zelta_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, :CODIGO_EMPRESA::numeric,
                                                        :SEQUENCIAL_PEDIDO::numeric) AS pedidos_pendentes
          FROM zelta_fin.cliente c
          JOIN zelta_fin.situacao_cliente s ON s.sequencial_situacao_cliente = c.sequencial_situacao_cliente
         WHERE c.codigo_cliente = :CODIGO_CLIENTE) x)"),
                       {{QStringLiteral("LIMITE_CREDITO"), creditLimit},
                        {QStringLiteral("LIMITE_DEBITO"), debt},
                        {QStringLiteral("LIMITE_PEDIDO"), orderLimit},
                        {QStringLiteral("PENDENTES"), pending}});
}

// Open values of the customer's own titles and post-dated cheques, as of today.
QString ownDebt()
{
    // The text is a correlated fragment, valid only inside a select where c is the customer. Each
    // sum has its own coalesce because a sum over no rows is null and would wipe out the other: no
    // open titles and 350 in cheques must give 350. A set data_baixa takes a title or cheque out
    // of the sum.
    return sql::expand(QStringLiteral(R"(
coalesce((SELECT sum(zelta_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber, {HOJE}))
            FROM zelta_fin.titulo_receber t
           WHERE t.codigo_cliente = c.codigo_cliente AND t.data_baixa IS NULL), 0)
+ coalesce((SELECT sum(zelta_fin.pkg_cheque_pre__valor_aberto(ch.id_cheque_pre, {HOJE}))
              FROM zelta_fin.cheque_pre ch
             WHERE ch.codigo_cliente = c.codigo_cliente AND ch.data_baixa IS NULL), 0))"),
                       {{QStringLiteral("HOJE"), sql::today}});
}

// Both credit chains use the same statement text and so the same parameters, all of the default
// Float type. The company and the order serve only the pending orders function; the customer picks
// the row.
const std::vector<ParamDefinition> creditParams{
    {QStringLiteral("CODIGO_CLIENTE")}, {QStringLiteral("CODIGO_EMPRESA")}, {QStringLiteral("SEQUENCIAL_PEDIDO")}};

// The named columns must all be in the result, since masks are set by looking up each field. Both
// chains get them from credito(), so renaming an alias there means changing it here as well.
const MaskDefinition money{{QStringLiteral("LIMITE_PEDIDO"), QStringLiteral("LIMITE_CREDITO"), QStringLiteral("LIMITE_DEBITO"),
                      QStringLiteral("SALDO"), QStringLiteral("PEDIDOS_PENDENTES")},
                     QStringLiteral("#,###,###,##0.00")};

} // namespace

// Q_LimiteCliente is a bare query, while the customer and chain figures each get a full chain for
// binding to a screen. Those two come from one template and have the same columns, so they differ
// in where the figures come from and not in shape. Neither definition has an update part.
void TDMTelemarketing::createCreditDataSets()
{
    // The customer parameter is called CLIENTE here, not CODIGO_CLIENTE as in the credit chains,
    // and has to be set under that name.
    Q_LimiteCliente = query({QStringLiteral("Q_LimiteCliente"), limiteCliente(),
                             {{QStringLiteral("TOLERANCIA")}, {QStringLiteral("SEQUENCIAL_PEDIDO")}, {QStringLiteral("CLIENTE")}}});

    // The customer's own figures: limits straight from its registration, null counting as 0, and
    // debt summed from its own open titles and cheques.
    chain({.statement = {QStringLiteral("Q_Credito_Cliente"),
                         credito(QStringLiteral("coalesce(c.limite_credito, 0)"), ownDebt(),
                                 QStringLiteral("coalesce(c.limite_pedido, 0)"), QStringLiteral("x.pedidos_pendentes")),
                         creditParams},
           .provider = QStringLiteral("DSP_Credito_Cliente"),
           .cache = QStringLiteral("CDS_Credito_Cliente"),
           .source = QStringLiteral("DTS_Credito_Cliente"),
           .masks = {money}},
          Q_Credito_Cliente, DSP_Credito_Cliente, CDS_Credito_Cliente, DTS_Credito_Cliente);

    // The same columns with credit and debt taken from the database functions that limiteCliente()
    // also uses. A null pending figure counts as 0 in saldo, though the pedidos_pendentes column
    // itself stays null.
    chain({.statement = {QStringLiteral("Q_Credito_Rede"),
                         credito(QStringLiteral("zelta_fin.pkg_cliente__limite_credito(c.codigo_cliente)"),
                                 QStringLiteral("zelta_fin.pkg_cliente__valor_debito(c.codigo_cliente)"),
                                 sql::headOfficeOrderLimit,
                                 QStringLiteral("coalesce(x.pedidos_pendentes, 0)")),
                         creditParams},
           .provider = QStringLiteral("DSP_Credito_Rede"),
           .cache = QStringLiteral("CDS_Credito_Rede"),
           .source = QStringLiteral("DTS_Credito_Rede"),
           .masks = {money}},
          Q_Credito_Rede, DSP_Credito_Rede, CDS_Credito_Rede, DTS_Credito_Rede);
}
