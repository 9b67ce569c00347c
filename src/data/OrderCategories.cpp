// The order categories offered to an agent and a customer, by the company's category filter.

#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"
#include "framework/Prompts.h"
#include "host/U_ZELTA7.h"

using namespace data;

namespace {

// FILTRO_CATEGORIA_PEDIDO: whose category links count.
enum class CategoryFilter { Agent = 0, Customer = 1, AgentFirst = 2, CustomerFirst = 3 };

// Active categories the company may use: any when the category is not restricted to companies,
// else only when it lists the company.
const QString allowedCategories = QStringLiteral(R"(
WITH permitidas AS (
  SELECT c.*
    FROM zelta_ven.categoria_pedido c
   WHERE c.ativa = 1
     AND (coalesce(c.permissao_empresa, 0) = 0
          OR (c.permissao_empresa = 1
              AND EXISTS (SELECT 1 FROM zelta_ven.categoria_pedido_empresa ce
                           WHERE ce.sequencial_categoria_pedido = c.sequencial_categoria_pedido
                             AND ce.codigo_empresa = :CODIGO_EMPRESA))))
)");

// The categories linked through `linkTable` to `linkColumn` = `param`, with the link's default flag.
QString linkedCategories(const QString &linkTable, const QString &linkColumn, const QString &param, const QString &extra)
{
    return QStringLiteral(R"(
SELECT c.sequencial_categoria_pedido,
       concat(c.sequencial_categoria_pedido, ' - ', c.descricao)::varchar(35) AS descricao,
       c.bloqueio_por_limite, c.gerar_nota_remessa, l."default" AS "Padrão"%4
  FROM permitidas c
  JOIN %1 l ON l.sequencial_categoria_pedido = c.sequencial_categoria_pedido
 WHERE l.%2 = :%3)")
        .arg(linkTable, linkColumn, param, extra);
}

QString agentLinks(const QString &extra = {})
{
    return linkedCategories(QStringLiteral("zelta_ven.categoria_pedido_representante"), QStringLiteral("codigo_representante"),
                            QStringLiteral("CODIGO_REPRESENTANTE"), extra);
}

QString customerLinks(const QString &extra = {})
{
    return linkedCategories(QStringLiteral("zelta_ven.categoria_pedido_cliente"), QStringLiteral("codigo_cliente"),
                            QStringLiteral("CODIGO_CLIENTE"), extra);
}

// Categories linked to the agent ('R') or the customer ('C'); one linked to both is listed once,
// from the link that comes first in `order` ("DESC": the agent's, "ASC": the customer's).
QString bothLinks(const QString &order)
{
    const QString kind = QStringLiteral(", c.categoria_default AS \"Principal\", '%1'::varchar(1) AS tipo");
    return allowedCategories + sql::expand(QStringLiteral(R"(
SELECT x.sequencial_categoria_pedido, x.descricao, x.bloqueio_por_limite, x.gerar_nota_remessa,
       x."Padrão", x."Principal", x.tipo, x.duplicado
  FROM (SELECT v.*,
               row_number() OVER (PARTITION BY v.sequencial_categoria_pedido
                                  ORDER BY v.tipo {ORDEM}, v."Padrão" DESC, v."Principal" DESC)::numeric AS duplicado
          FROM ({AGENTE}
                UNION ALL
                {CLIENTE}) v) x
 WHERE x.duplicado = 1
 ORDER BY x.tipo {ORDEM}, x."Padrão" DESC, x."Principal" DESC, x.sequencial_categoria_pedido)"),
                                           {{QStringLiteral("ORDEM"), order},
                                            {QStringLiteral("AGENTE"), agentLinks(kind.arg(QStringLiteral("R")))},
                                            {QStringLiteral("CLIENTE"), customerLinks(kind.arg(QStringLiteral("C")))}});
}

// The first category listed is the default: ties are settled by the category's number.
const QString singleLinkOrder = QStringLiteral("\n ORDER BY \"Padrão\" DESC, c.categoria_default DESC, c.sequencial_categoria_pedido");

QString categoryStatement(CategoryFilter filter)
{
    switch (filter) {
    case CategoryFilter::Agent:
        return allowedCategories + agentLinks() + singleLinkOrder;
    case CategoryFilter::Customer:
        return allowedCategories + customerLinks() + singleLinkOrder;
    case CategoryFilter::AgentFirst:
        return bothLinks(QStringLiteral("DESC"));
    case CategoryFilter::CustomerFirst:
        return bothLinks(QStringLiteral("ASC"));
    }
    return {};
}

QString missingCategoryWarning(CategoryFilter filter)
{
    const QString whose = filter == CategoryFilter::Agent      ? QStringLiteral("para o Agente.")
                          : filter == CategoryFilter::Customer ? QStringLiteral("para o Cliente.")
                                                               : QStringLiteral("para o Cliente ou Agente.");
    return QStringLiteral("Categoria de Pedido não localizada! \rVerifique: \r1) Se a Categoria está ativa\r"
                          "2) Se existe Categoria parametrizada ")
           + whose + QStringLiteral("\r3) Se a Categoria é permitida para a empresa do Pedido");
}

// The company's category filter; one that is missing, unreadable or unknown counts as the agent's.
CategoryFilter categoryFilter(double codigoEmpresa)
{
    try {
        bool ok = false;
        const int mode = F_Busca_Valor(QStringLiteral("ZELTA_VEN.PARAMETROS"), QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
                                       QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa)
                             .toString()
                             .toInt(&ok);
        if (ok && mode >= 0 && mode <= 3)
            return CategoryFilter(mode);
    } catch (const std::exception &) {
    }
    return CategoryFilter::Agent;
}

} // namespace

double TDMTelemarketing::buscaCategoriasPedido(double codigoCliente, double codigoRepresentante, double codigoEmpresa)
{
    const CategoryFilter filter = categoryFilter(codigoEmpresa);

    CDS_Categoria->close();
    Q_Categoria->setSql(categoryStatement(filter));
    const std::pair<const char *, double> values[] = {
        {"CODIGO_EMPRESA", codigoEmpresa}, {"CODIGO_REPRESENTANTE", codigoRepresentante}, {"CODIGO_CLIENTE", codigoCliente}};
    for (const auto &[name, value] : values)
        if (dataset::Param *param = Q_Categoria->findParam(QLatin1String(name)))
            param->setAsFloat(value);
    CDS_Categoria->open();

    if (!CDS_Categoria->isEmpty()) {
        CDS_Categoria->first();
        return CDS_Categoria->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).asFloat();
    }
    framework::showWarning(missingCategoryWarning(filter));
    return 0;
}
