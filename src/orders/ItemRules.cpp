/*
 * Completes an order item that is being saved and refuses it when a rule on quantity, credit or
 * price fails. The entry point builds a short-lived checker around the item row, the order header
 * and the screen's state, and runs its steps in a fixed order. Earlier steps fill what later ones
 * read: the product lookup gives key and net weight, these lead to the item total, and the total
 * feeds the order value that credit is checked against. The price rules then compare the unit
 * value with the limits the price function returns. A refusal shows its message and throws, so
 * later steps do not run.
 */
#include "orders/ItemRules.h"

#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/NumberFormat.h"
#include "framework/ModuleLocale.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/Decimal.h"
#include "orders/PriceFunction.h"

#include <cmath>

namespace orders {

namespace {

using dataset::DataSet;

// Amounts arrive as doubles and become Decimal here, so that products, sums and comparisons are
// made on decimal values.
Decimal exact(double value) { return Decimal::fromDouble(value); }
// Unit prices are compared at four places: R4 rounds with halves to even, T4 truncates.
Decimal R4(double value) { return exact(value).roundedHalfEven(4); }
Decimal R4(const Decimal &value) { return value.roundedHalfEven(4); }
// The two differ on the same input: 9.99996 becomes 10.0000 under R4 but 9.9999 under T4, so a
// truncated unit price can miss a floor that a rounded one meets.
Decimal T4(double value) { return exact(value).truncated(4); }

// A price in a message, the way the agent reads money.
QString fourPlaces(const Decimal &value)
{
    return dataset::NumberFormat::parse(QStringLiteral("#,##0.0000")).format(value.toDouble());
}
QString currencyFourPlaces(const Decimal &value) { return QStringLiteral("R$ ") + fourPlaces(value); }

// The message must be shown before this call, since the exception is built without one. As it
// never returns, the code after a failed test can assume the test passed.
[[noreturn]] void refuse() { throw framework::SilentStop(); }

// What the rules read of the item's product, found by its code.
struct Product {
    bool found = false;
    double sequencialProduto = 0;
    double sequencialLinha = 0;
    double pesoLiquido = 0;
    bool billedInKilograms = false;
};

// An unknown code gives the defaults: not found, zero keys and zero weight. Values are read by
// position, so the order of the selected columns must match the indexes below.
Product productByCode(const QString &codigo)
{
    Product p;
    db::Cursor cursor = Global_Library->DBXConnection.select(
        QStringLiteral("SELECT SEQUENCIAL_PRODUTO, SEQUENCIAL_LINHA, PESO_LIQUIDO,"
                       " coalesce(CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) AS CODIGO_UNIDADE_FATURAMENTO"
                       " FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        {{QStringLiteral("CODIGO_PRODUTO"), codigo}});
    if (cursor.next()) {
        p.found = true;
        p.sequencialProduto = cursor.value(0).toDouble();
        p.sequencialLinha = cursor.value(1).toDouble();
        p.pesoLiquido = cursor.value(2).toDouble();
        // The weight unit decides when the product has one; otherwise the unit of measure does.
        p.billedInKilograms = cursor.value(3).toString() == QLatin1String("KG");
    }
    return p;
}

class ItemCheck {
public:
    // Keeps references only, so the data module, the item and the state must outlive the object.
    // CDS_Pedido must exist already, because it is dereferenced here.
    ItemCheck(TDMTelemarketing &dm, DataSet &item, OrderMode mode, ItemRuleState &state)
        : dm_(dm), item_(item), pedido_(*dm.CDS_Pedido), mode_(mode), state_(state)
    {
    }

    // The order matters: productAndLine sets the key and weight that calculaItemPeso and
    // priceFunction read, and calculaItemPeso sets VALOR_TOTAL before orderValue adds it up for
    // credit.
    void run()
    {
        discountType();
        const Product product = productAndLine();
        const Category category = readCategory();
        if (mode_ == OrderMode::Insert)
            quantityAndValue();
        calculaItemPeso(product);
        orderValue();
        credit(category);
        // A quantity of 0 or less gets here only in Edit mode, since quantityAndValue refuses it
        // in Insert. Such an item skips the release, floor and maximum checks but has had its
        // total and credit handled.
        if (number(QStringLiteral("QUANTIDADE")) > 0)
            priceRules();
        invoicingProduct();
    }

private:
    struct Category {
        double tolerancia = 0;
        bool bloqueioPorLimite = false;
    };

    dataset::Field &field(const QString &name) const { return item_.fieldByName(name); }
    double number(const QString &name) const { return field(name).asFloat(); }
    double header(const QString &name) const { return pedido_.fieldByName(name).asFloat(); }
    QString code() const { return field(QStringLiteral("CODIGO_PRODUTO")).asString(); }
    QString description() const { return field(QStringLiteral("DESCRICAO")).asString(); }
    // Every value other than P counts as a unit item, an empty text included.
    bool unitItem() const { return field(QStringLiteral("TIPO_UNIDADE_MEDIDA")).asString() != QLatin1String("P"); }
    static double workingCompany() { return data::openCall().codigoEmpresa; }

    // A closed or empty campaign list counts as no selection, and is tested before the field is
    // read. This is the screen's selection, separate from the campaign stored on the item.
    bool campaignSelected() const
    {
        const DataSet &campaigns = *dm_.CDS_Campanha;
        return campaigns.active() && !campaigns.isEmpty() &&
               campaigns.fieldByName(QStringLiteral("ID_CAMPANHA_FIFO")).asFloat() != 0;
    }

    // Maps the described sign to its stored code, for example -% to DP. A text outside the four
    // pairs leaves TIPO_ACRESCIMO_DESCONTO as it was.
    void discountType()
    {
        static const QHash<QString, QString> codes{{QStringLiteral("+%"), QStringLiteral("AP")},
                                                   {QStringLiteral("+$"), QStringLiteral("AV")},
                                                   {QStringLiteral("-%"), QStringLiteral("DP")},
                                                   {QStringLiteral("-$"), QStringLiteral("DV")}};
        const auto found = codes.constFind(field(QStringLiteral("DESC_TIPO_ACRESCIMO_DESCONTO")).asString());
        if (found != codes.constEnd())
            field(QStringLiteral("TIPO_ACRESCIMO_DESCONTO")).setValue(*found);
    }

    // The product's key and line by the item's code, its net weight and the boxes of a unit item.
    Product productAndLine()
    {
        const Product product = productByCode(code());
        if (product.found) {
            field(QStringLiteral("SEQUENCIAL_LINHA")).setValue(product.sequencialLinha);
            state_.sequencial_linha = product.sequencialLinha;
            field(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(product.sequencialProduto);
        } else {
            // The empty key is what makes calculaItemPeso refuse the item, so an unknown code must
            // not leave an earlier product's key behind.
            field(QStringLiteral("SEQUENCIAL_PRODUTO")).clear();
        }
        // CalculaMedia
        state_.xPeso = product.pesoLiquido;
        // The zero test avoids a division by zero. nearbyint follows the current rounding mode, by
        // default halves to even: a quantity of 25 over a weight of 10 is 2.5 and gives 2, while
        // 35 gives 4.
        if (unitItem() && state_.xPeso != 0)
            state_.MediaQuantidade = std::nearbyint(number(QStringLiteral("QUANTIDADE")) / state_.xPeso);
        return product;
    }

    // When the category is not found the defaults stand: tolerance 0 and no blocking, which makes
    // credit return at once.
    Category readCategory() const
    {
        Category c;
        db::Cursor cursor = Global_Library->DBXConnection.select(
            QStringLiteral("SELECT TOLERANCIA, BLOQUEIO_POR_LIMITE FROM ZELTA_VEN.CATEGORIA_PEDIDO"
                           " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"),
            {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), header(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))}});
        if (cursor.next()) {
            c.tolerancia = cursor.value(0).toDouble();
            c.bloqueioPorLimite = cursor.value(1).toDouble() == 1;
        }
        return c;
    }

    void quantityAndValue()
    {
        const double quantidade = number(QStringLiteral("QUANTIDADE"));
        if (quantidade <= 0) {
            framework::showWarning(QStringLiteral("Valor inválido para o campo quantidade.\rValor informado: ") +
                                   framework::moduleLocale().toString(quantidade, 'f', QLocale::FloatingPointShortest));
            // The callback is tested because calling an empty std::function throws, and the
            // refusal below would then be lost.
            if (state_.focusQuantity)
                state_.focusQuantity();
            refuse();
        }
        if (number(QStringLiteral("VALOR_UNITARIO")) == 0) {
            framework::showError(QStringLiteral("O item está com o valor unitário zerado. Verifique!"));
            refuse();
        }
    }

    // The item total: a unit item of a product billed in kilograms is priced per kilogram of its
    // net weight, like the order's own value of the item.
    void calculaItemPeso(const Product &product)
    {
        if (field(QStringLiteral("SEQUENCIAL_PRODUTO")).isNull()) {
            framework::showSystemWarning(QStringLiteral("É necessário informar um produto!"));
            refuse();
        }
        // Multiplies unrounded decimals and rounds once, at the end, to two places. At 2.50 per
        // kilogram, 10 units of 1.2 kg give 2.50 x 10 x 1.2 = 30.00; the same figures for an item
        // sold by weight give 25.00.
        Decimal total = exact(number(QStringLiteral("VALOR_UNITARIO"))) * exact(number(QStringLiteral("QUANTIDADE")));
        if (unitItem() && product.billedInKilograms)
            total = total * exact(state_.xPeso);
        field(QStringLiteral("VALOR_TOTAL")).setValue(total.roundedHalfEven(2).toDouble());
    }

    // Adds the item's fresh VALOR_TOTAL to the total the query returns, so calculaItemPeso must
    // have run. The query is closed first so that it runs again with the new product key.
    void orderValue()
    {
        dataset::Query &others = *dm_.Q_ValorTotalPedido;
        others.close();
        others.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(number(QStringLiteral("SEQUENCIAL_PRODUTO")));
        others.open();
        const Decimal value = exact(others.fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat()) +
                              exact(number(QStringLiteral("VALOR_TOTAL")));
        state_.valor_total_pedido = value.toDouble();
    }

    // The credit checks bind only orders of a category blocked by limit, for a customer blocked
    // by limit, not paying by card; the figures are read only when they can refuse.
    void credit(const Category &category)
    {
        if (!category.bloqueioPorLimite)
            return;
        const double cliente = header(QStringLiteral("CODIGO_CLIENTE"));
        const double pedido = header(QStringLiteral("SEQUENCIAL_PEDIDO"));
        dataset::Query &limite = *dm_.Q_LimiteCliente;
        limite.close();
        limite.paramByName(QStringLiteral("TOLERANCIA")).setAsFloat(category.tolerancia);
        limite.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
        limite.paramByName(QStringLiteral("CLIENTE")).setAsFloat(cliente);
        limite.open();
        if (limite.fieldByName(QStringLiteral("BLOQUEIO_LIMITE")).asFloat() != 1)
            return;
        dataset::Query &especie = *dm_.Q_EspecieCobranca;
        especie.close();
        especie.paramByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setAsFloat(header(QStringLiteral("ID_ESPECIE_COBRANCA")));
        especie.open();
        if (especie.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("CT"))
            return;

        const Decimal value = exact(state_.valor_total_pedido);
        // A value equal to the available credit passes; only a greater one is refused.
        if (value > exact(limite.fieldByName(QStringLiteral("DISPONIVEL")).asFloat())) {
            framework::showSystemWarning(QStringLiteral("Pedido Ultrapassou o limite de Crédito do Cliente !"));
            refuse();
        }
        // The second data set is read only when the first gives 0. With 0 in the first and 800 in
        // the second, an order of 1000 is refused; with 0 in both, no limit per order applies.
        double perOrder = orderLimit(*dm_.CDS_Credito_Cliente, cliente, pedido);
        if (perOrder == 0)
            perOrder = orderLimit(*dm_.CDS_Credito_Rede, cliente, pedido);
        if (perOrder > 0 && value > exact(perOrder)) {
            framework::showSystemWarning(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
            refuse();
        }
    }

    // The parameters belong to the query behind the provider, while the result is read from the
    // client data set. Closing first makes the open fetch again for these values.
    double orderLimit(dataset::ClientDataSet &credit, double cliente, double pedido) const
    {
        credit.close();
        dataset::Query &q = *credit.provider()->dataSet();
        q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(cliente);
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(workingCompany());
        q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
        credit.open();
        return credit.fieldByName(QStringLiteral("LIMITE_PEDIDO")).asFloat();
    }

    // Starts from the arguments of the order header and overlays those of the item. It depends on
    // the product key, line and xPeso that productAndLine has filled.
    PriceRow priceFunction() const
    {
        PriceArguments a = orderPriceArguments(pedido_, workingCompany());
        // Uses the header's condition as input and replaces it, so it must stay after
        // orderPriceArguments.
        a.SEQ_CONDICAO_PAGAMENTO = priceCondition(a.SEQ_TABELA_PRECO, a.SEQ_CONDICAO_PAGAMENTO);
        a.SEQ_PRODUTO = number(QStringLiteral("SEQUENCIAL_PRODUTO"));
        a.SEQUENCIAL_LINHA = number(QStringLiteral("SEQUENCIAL_LINHA"));
        a.SEQUENCIAL_ITEM_PEDIDO = number(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
        a.ID_CAMPANHA_FIFO = number(QStringLiteral("ID_CAMPANHA_FIFO"));
        const double quantidade = number(QStringLiteral("QUANTIDADE"));
        // The two cases exclude each other: a mix table passes a negotiated quantity and weight 0,
        // any other table a weight and negotiated quantity 0. On Insert the quantity comes from
        // the header, on Edit from the item's own total.
        if (state_.vExibirQtdeNegociadaMixProduto) {
            a.PESO = 0;
            a.QUANTIDADE_PREVISTA = mode_ == OrderMode::Insert ? header(QStringLiteral("QUANTIDADE_PREVISTA"))
                                                                : number(QStringLiteral("TOTAL_QUANTIDADE_ITEM"));
        } else {
            // 10 units of 1.2 kg pass 12 as the weight; for an item sold by weight the quantity
            // already is the weight.
            a.PESO = unitItem() ? (exact(quantidade) * exact(state_.xPeso)).toDouble() : quantidade;
            a.QUANTIDADE_PREVISTA = 0;
        }
        return openPriceFunction(*dm_.Q_PPL_TABELA_PRECO, a);
    }

    // Opens the parameter query on first need and leaves it open, so later items reuse its row.
    double itemBelowTableAllowed() const
    {
        dataset::Query &parametros = *dm_.Q_ParametrosVendas;
        if (!parametros.active()) {
            parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(workingCompany());
            parametros.open();
        }
        return parametros.fieldByName(QStringLiteral("ITEM_PEDIDO_ABAIXO_TABELA")).asFloat();
    }

    // Release in the table and the item's own campaign floor bind first. The company parameter can
    // then end the checks; otherwise either the agreement's rules or the table's apply, not both.
    // With neither CONDICAO_DESCONTO_ACRESCER nor UTILIZA_TABELA_PRECO at 1, no further price
    // limit is tested.
    void priceRules()
    {
        const PriceRow price = priceFunction();
        if (price.VENDA_LIBERADA != 1) {
            framework::showWarning(QStringLiteral("Este produto não está liberado na tabela de preço ! "));
            refuse();
        }
        const double unit = number(QStringLiteral("VALOR_UNITARIO"));

        // The item's own campaign price binds whatever campaign the screen has selected.
        if (code().toDouble() > 0 && number(QStringLiteral("ID_CAMPANHA_FIFO")) > 0 && price.PRECO_FIFO > 0) {
            // Both sides are truncated, so digits past the fourth place cannot raise the floor:
            // 5.12349 counts as 5.1234, and a unit value of 5.1234 meets it.
            const Decimal fifo = R4(T4(price.PRECO_FIFO));
            if (fifo > R4(T4(unit))) {
                framework::showWarning(QStringLiteral("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %1 ) !")
                                           .arg(fourPlaces(fifo)));
                refuse();
            }
        }

        // A non-zero parameter skips the agreement, base, minimum and maximum rules; the item just
        // records the table's minimum price.
        if (itemBelowTableAllowed() != 0) {
            field(QStringLiteral("VALOR_UNITARIO_TABELA")).setValue(price.PRECO_MINIMO_TABELA);
            return;
        }
        if (header(QStringLiteral("CONDICAO_DESCONTO_ACRESCER")) == 1)
            agreementRules(price, unit);
        else if (ValidaTabelaPreco())
            tableRules(price, unit);
    }

    // The agreement adds to the table's prices: the agreement price (or a released one) is the floor.
    void agreementRules(const PriceRow &price, double unit)
    {
        const bool released = price.PRECO_LIBERADO > 0;
        if (released)
            field(QStringLiteral("PESO_MINIMO_NEGOCIADO")).setValue(price.PESO_MINIMO_NEGOCIADO);
        // A selected campaign lifts the floor, but the negotiated weight of a released price is
        // stored by then.
        if (campaignSelected())
            return;
        // A released price replaces the agreement price: with 9.00 released and 10.00 agreed, a
        // unit value of 9.50 passes, and without the release it is refused.
        const Decimal floor = R4(released ? price.PRECO_LIBERADO : price.PRECO_ACORDO);
        if (floor > R4(T4(unit))) {
            framework::showWarning(QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(fourPlaces(floor)));
            refuse();
        }
    }

    // Rounds the unit value, where agreementRules truncates it. With a base table, a floor is
    // tested only for a value under the base price; without one, PRECO_MINIMO is the floor. A
    // selected campaign skips floors and maximum, but not the test that the product is in the base
    // table.
    void tableRules(const PriceRow &price, double unit)
    {
        const Decimal value = R4(unit);
        const bool released = price.PRECO_LIBERADO > 0;
        const bool campaign = campaignSelected();
        if (price.TABELA_PRECO_BASE != 0) {
            if (!price.hasProdutoBase) {
                framework::showWarning(QStringLiteral("O Produto ") + code() + QStringLiteral(" não está informado na Tabela Base ") +
                                       price.NUMERO_TABELA_BASE + QStringLiteral(" .Verifique!"));
                refuse();
            }
            if (R4(price.PRECO_BASE) > value && !campaign) {
                // Picks one floor: the released price if there is one, else the promotional price,
                // else the minimum. With base 10.00, promotion 8.50 and no release, 9.00 passes
                // and 8.00 is refused.
                if (!released && price.PRECO_PROMOCAO <= 0)
                    refuseBelow(R4(price.PRECO_MINIMO), value);
                else if (!released)
                    refuseBelow(R4(price.PRECO_PROMOCAO), value);
                else {
                    field(QStringLiteral("PESO_MINIMO_NEGOCIADO")).setValue(price.PESO_MINIMO_NEGOCIADO);
                    refuseBelow(R4(price.PRECO_LIBERADO), value);
                }
            }
        } else if (!campaign) {
            refuseBelow(R4(price.PRECO_MINIMO), value);
        }
        // Written also when a campaign skipped the floors or the value was not below the base
        // price.
        field(QStringLiteral("PESO_MINIMO_NEGOCIADO")).setValue(price.PESO_MINIMO_NEGOCIADO);
        field(QStringLiteral("VALOR_UNITARIO_MINIMO")).setValue(price.PRECO_MINIMO);
        validaValorMaximo(R4(price.PRECO_MAXIMO), R4(price.PRECO_LIBERADO), value, campaign);
    }

    // The product message, when the unit value is below `limit`.
    void refuseBelow(const Decimal &limit, const Decimal &value) const
    {
        if (limit > value) {
            framework::showWarning(QStringLiteral("Valor unitário do produto (") + code() + QStringLiteral(" - ") + description() +
                                   QStringLiteral(") não pode ser menor que %1 !").arg(fourPlaces(limit)));
            refuse();
        }
    }

    // A maximum of 0 is no maximum: a table without one registered must not refuse every price.
    void validaValorMaximo(const Decimal &maximo, const Decimal &liberado, const Decimal &value, bool campaign) const
    {
        const Decimal zero;
        if (value.isZero() || maximo <= zero || maximo >= value || campaign)
            return;
        const QString product = QStringLiteral("O valor máximo permitido do produto (") + code() + QStringLiteral(" - ") + description();
        // Once the maximum is exceeded, a released price becomes the ceiling. With a maximum of 12
        // and a value of 13, a release at 14 lets it pass, one at 12.50 refuses it naming 12.50,
        // and none refuses it naming 12.
        if (liberado <= zero) {
            framework::showSystemWarning(product + QStringLiteral(")  é de ") + currencyFourPlaces(maximo));
            refuse();
        }
        if (liberado < value) {
            framework::showSystemWarning(product + QStringLiteral(") é de ") + currencyFourPlaces(liberado));
            refuse();
        }
    }

    // Resolves the invoicing product's code to its key. A blank code clears the key, so that one
    // from an earlier code does not stay behind.
    void invoicingProduct()
    {
        dataset::Field &target = field(QStringLiteral("SEQUENCIAL_PRODUTO_FATURAMENTO"));
        const dataset::Field &codigo = field(QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"));
        if (codigo.isNull()) {
            target.clear();
            return;
        }
        const QVariant key = Global_Library->DBXConnection.scalar(
            QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"),
            {{QStringLiteral("CODIGO_PRODUTO"), codigo.asString()}});
        target.setValue(key.isValid() ? key : QVariant());
    }

    TDMTelemarketing &dm_;
    DataSet &item_;
    DataSet &pedido_;
    OrderMode mode_;
    ItemRuleState &state_;
};

} // namespace

// The checker is a temporary; its results are the changes made to the item row and to the state.
void checkItem(TDMTelemarketing &dm, DataSet &item, OrderMode mode, ItemRuleState &state)
{
    ItemCheck(dm, item, mode, state).run();
}

bool ValidaTabelaPreco()
{
    // A null value counts as not 1. Exceptions end here, so a failed lookup leads priceRules past
    // tableRules instead of breaking off the save.
    try {
        const QVariant value = F_Config(QStringLiteral("UTILIZA_TABELA_PRECO"));
        return !value.isNull() && value.toDouble() == 1;
    } catch (...) {
        return false;
    }
}

} // namespace orders
