#include "PaymentFixture.h"

#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

namespace paytest {

namespace {
// Null until SetUpTestSuite fills it. Returning the pointer by reference lets set-up and tear-down
// replace the instance itself.
std::unique_ptr<CheckoutStandin> &sharedStandin()
{
    static std::unique_ptr<CheckoutStandin> instance;
    return instance;
}
} // namespace

void PaymentTest::SetUpTestSuite() { sharedStandin() = std::make_unique<CheckoutStandin>(); }

void PaymentTest::TearDownTestSuite() { sharedStandin().reset(); }

// Dereferences without a check, so call it only between SetUpTestSuite and TearDownTestSuite.
CheckoutStandin &PaymentTest::standin() { return *sharedStandin(); }

// The undo given for the resources deletes their log rows in the same statement. PostgreSQL runs
// the WITH part although nothing reads it, and both deletes see the same snapshot, so the
// subselect still finds the resources.
void PaymentTest::SetUp()
{
    tmtest::moduleSession();
    standin().command(QStringLiteral("mode normal"));
    standin().clear();

    api_ = AddedRows::newKey();
    // This row goes in first because the resources and the species carry its key. The undo runs in
    // reverse: species, then resources with their logs, then this row.
    rows.insert(QStringLiteral("zelta_mat.integracao_api"), QStringLiteral("id_integracao_api"),
                {{QStringLiteral("id_integracao_api"), api_},
                 {QStringLiteral("nome"), QStringLiteral("CHECKOUT DE TESTE")},
                 {QStringLiteral("url"), standin().address() + u'/'},
                 {QStringLiteral("usuario"), standin().clientId()},
                 {QStringLiteral("senha"), standin().clientSecret()}});
    // The demo's resources and paths; the log rows they collect go with them.
    rows.change(QStringLiteral("INSERT INTO zelta_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure) "
                               "SELECT :API, nome_recurso, stored_procedure FROM zelta_mat.integracao_recurso "
                               "WHERE id_integracao_api = 1"),
                QStringLiteral("WITH log AS (DELETE FROM zelta_mat.integracao_log WHERE id_integracao_recurso IN "
                               "(SELECT id_integracao_recurso FROM zelta_mat.integracao_recurso WHERE id_integracao_api = :API)) "
                               "DELETE FROM zelta_mat.integracao_recurso WHERE id_integracao_api = :API"),
                {{QStringLiteral("API"), api_}});
    // The surcharge of 5 is a percentage: an order of 30.00 paid with this species comes to 31.50.
    especie_ = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_fin.especie_cobranca"), QStringLiteral("id_especie_cobranca"),
                {{QStringLiteral("id_especie_cobranca"), especie_},
                 {QStringLiteral("descricao"), QStringLiteral("CARTÃO DE TESTE")},
                 {QStringLiteral("tipo"), QStringLiteral("CT")},
                 {QStringLiteral("id_integracao_api"), api_},
                 {QStringLiteral("tipo_integracao_api"), 1},
                 {QStringLiteral("prec_acresc_pre_autorizado"), 5},
                 {QStringLiteral("ativo"), 1}});
}

// A null string is bound as a database null, an empty but non-null one as itself. No undo is
// needed, since the row is deleted with the test.
void PaymentTest::setApiUrl(const QString &url)
{
    tmtest::admin().execute(QStringLiteral("UPDATE zelta_mat.integracao_api SET url = :URL WHERE id_integracao_api = :API"),
                            {{QStringLiteral("URL"), url.isNull() ? db::nullText() : QVariant(url)},
                             {QStringLiteral("API"), api_}});
}

// Touches this API's copy only; the demo's resource stays. Call it before the resource has logged
// anything, because the undo in SetUp finds log rows through their resource.
void PaymentTest::removeResource(const QString &name)
{
    tmtest::admin().execute(QStringLiteral("DELETE FROM zelta_mat.integracao_recurso WHERE id_integracao_api = :API "
                                           "AND nome_recurso = :NOME"),
                            {{QStringLiteral("API"), api_}, {QStringLiteral("NOME"), name}});
}

// Writes token and validity together; a null token or an invalid moment clears its column.
void PaymentTest::setStoredToken(const QString &token, const QDateTime &validUntil)
{
    tmtest::admin().execute(QStringLiteral("UPDATE zelta_mat.integracao_api SET token = :T, validade_token = :V "
                                           "WHERE id_integracao_api = :API"),
                            {{QStringLiteral("T"), token.isNull() ? db::nullText() : QVariant(token)},
                             {QStringLiteral("V"), validUntil.isValid() ? QVariant(validUntil) : db::nullDateTime()},
                             {QStringLiteral("API"), api_}});
}

QString PaymentTest::storedToken() const
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT token FROM zelta_mat.integracao_api WHERE id_integracao_api = :API"),
                {{QStringLiteral("API"), api_}})
        .toString();
}

// A null column converts to an invalid QDateTime, so check isValid() before comparing.
QDateTime PaymentTest::storedTokenValidity() const
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT validade_token FROM zelta_mat.integracao_api WHERE id_integracao_api = :API"),
                {{QStringLiteral("API"), api_}})
        .toDateTime();
}

// A log row knows its resource but not its API, hence the join to filter by api_.
std::vector<LogRow> PaymentTest::logRows() const
{
    db::Cursor cursor = tmtest::admin().select(
        QStringLiteral("SELECT l.id_integracao_log, r.nome_recurso, l.identificador, l.chave, l.situacao, l.json_envio, "
                       "l.json_retorno, l.mensagem_retorno, l.resolve_integracao, l.id_resolve_integracao "
                       "FROM zelta_mat.integracao_log l JOIN zelta_mat.integracao_recurso r USING (id_integracao_recurso) "
                       "WHERE r.id_integracao_api = :API ORDER BY l.id_integracao_log"),
        {{QStringLiteral("API"), api_}});
    std::vector<LogRow> result;
    while (cursor.next()) {
        // The positions follow the SELECT list, so a column added there must keep both in step.
        LogRow row;
        row.id = cursor.value(0).toDouble();
        row.recurso = cursor.value(1).toString();
        row.identificador = cursor.value(2).toString();
        row.chave = cursor.value(3).toString();
        row.situacao = cursor.value(4).toString();
        row.envio = cursor.value(5).toString();
        row.retorno = cursor.value(6).toString();
        row.mensagem = cursor.value(7).toString();
        row.resolve = cursor.value(8).toInt();
        // A null converts to 0 here, as it does for resolve.
        row.resolvidoPor = cursor.value(9).toDouble();
        result.push_back(row);
    }
    return result;
}

// SetUp copies the resource names from the demo's API, so a name alone would match several rows;
// the API key picks this test's.
QString PaymentTest::ultimaMensagem(const QString &resource) const
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT ultima_mensagem FROM zelta_mat.integracao_recurso WHERE id_integracao_api = :API "
                               "AND nome_recurso = :NOME"),
                {{QStringLiteral("API"), api_}, {QStringLiteral("NOME"), resource}})
        .toString();
}

// SetUp does not copy this column from the demo, so a new resource starts with the column's
// default.
QDateTime PaymentTest::ponteiroIntegracao(const QString &resource) const
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT ponteiro_integracao FROM zelta_mat.integracao_recurso WHERE id_integracao_api = :API "
                               "AND nome_recurso = :NOME"),
                {{QStringLiteral("API"), api_}, {QStringLiteral("NOME"), resource}})
        .toDateTime();
}

} // namespace paytest
