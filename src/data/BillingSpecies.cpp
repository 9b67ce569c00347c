// The default billing species of an order.

#include "data/U_DMTelemarketing.h"

namespace {

// The customer's own species that the payment condition accepts, its default first.
const QString customerSpecies = QStringLiteral(R"(
SELECT ec.id_especie_cobranca
  FROM zelta_fin.especie_cobranca_cliente ec
 WHERE ec.codigo_cliente = :CODIGO_CLIENTE
   AND zelta_fin.pkg_especie_cobranca__especie_cobranca_permitida(
         ec.id_especie_cobranca, :SEQUENCIAL_CONDICAO_PAGAMENTO::numeric) = 1
 ORDER BY coalesce(ec.padrao, 0) DESC, ec.id_especie_cobranca
 LIMIT 1)");

// The species of the customer's latest invoiced order of the category in the company.
const QString lastInvoicedOrderSpecies = QStringLiteral(R"(
SELECT coalesce(p.id_especie_cobranca, 0)
  FROM zelta_ven.pedido p
 WHERE p.codigo_cliente = :CODIGO_CLIENTE
   AND p.codigo_empresa = :CODIGO_EMPRESA
   AND p.sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO
   AND p.situacao = 'F'
 ORDER BY p.data_criacao DESC NULLS LAST, p.sequencial_pedido DESC
 LIMIT 1)");

} // namespace

double TDMTelemarketing::buscaEspecieCobrancaPadrao(double condicaoPagamento, double categoria, double codigoCliente,
                                                    double codigoEmpresa)
{
    QVariant species = connection_.scalar(customerSpecies, {{QStringLiteral("CODIGO_CLIENTE"), codigoCliente},
                                                            {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicaoPagamento}});
    if (!species.isValid())
        species = connection_.scalar(lastInvoicedOrderSpecies, {{QStringLiteral("CODIGO_CLIENTE"), codigoCliente},
                                                                {QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa},
                                                                {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria}});
    if (const double found = species.toDouble(); found != 0)
        return found;

    // The company's default, from the sales parameters the caller opened for the company.
    if (!Q_ParametrosVendas->active()) {
        Q_ParametrosVendas->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
        Q_ParametrosVendas->open();
    }
    if (Q_ParametrosVendas->isEmpty())
        return 0;
    return Q_ParametrosVendas->fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO")).asFloat();
}
