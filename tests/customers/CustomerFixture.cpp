/*
 * Gives each test a customer that really exists on the server and makes it the customer of the
 * open call, which is where the windows find it. The rows go in through the shared AddedRows
 * member, which keeps an undo step for each change and runs the later ones first, so whatever
 * depends on a row must be registered after it. The reading helpers query the server directly
 * instead of the windows' datasets, so they show what was really saved. They all use the key
 * chosen in SetUp and have no meaning before it has run.
 */
#include "CustomerFixture.h"

#include "data/OpenCall.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

namespace custest {

// gtest calls this once before the first test of the suite, so the session is there before any
// SetUp adds rows.
void CustomerTest::SetUpTestSuite() { tmtest::moduleSession(); }

void CustomerTest::SetUp()
{
    // One new key serves as entity id, entity code and customer code. That is why a single :C
    // parameter finds the customer's rows in every table used here.
    codigoCliente = tmtest::AddedRows::newKey();
    const QVariant c = codigoCliente;
    // Added before the customer row, which refers to it through id_entidade. Both start with the
    // same address, so a test can tell which columns of the entity follow a saved customer.
    rows.insert(QStringLiteral("zelta_ven.entidade"), QStringLiteral("id_entidade"),
                {{QStringLiteral("id_entidade"), c},
                 {QStringLiteral("codigo_entidade"), c},
                 {QStringLiteral("nome"), QStringLiteral("MERCADO DAS PALMEIRAS LTDA")},
                 {QStringLiteral("fantasia"), QStringLiteral("MERCADO DAS PALMEIRAS")},
                 {QStringLiteral("cpf_cnpj"), QString::fromLatin1(Cnpj)},
                 {QStringLiteral("cep"), QString::fromLatin1(CepPrincipal)},
                 {QStringLiteral("endereco"), QStringLiteral("Rua das Palmeiras")},
                 {QStringLiteral("numero"), QStringLiteral("120")},
                 {QStringLiteral("bairro"), QStringLiteral("Asa Sul")},
                 {QStringLiteral("cidade"), QStringLiteral("Brasília")},
                 {QStringLiteral("uf"), QStringLiteral("DF")},
                 {QStringLiteral("fone"), QStringLiteral("6133224455")},
                 {QStringLiteral("e_mail"), QStringLiteral("compras@palmeiras.com.br")},
                 {QStringLiteral("contato"), QStringLiteral("SRA. LUCIANA")},
                 {QStringLiteral("ativa"), 1}});
    // Main and billing address start out identical. Tests that change one of them rely on this to
    // show that the other kept its values.
    rows.insert(QStringLiteral("zelta_fin.cliente"), QStringLiteral("codigo_cliente"),
                {{QStringLiteral("codigo_cliente"), c},
                 {QStringLiteral("id_entidade"), c},
                 {QStringLiteral("razao_social"), QStringLiteral("MERCADO DAS PALMEIRAS LTDA")},
                 {QStringLiteral("nome_fantazia"), QStringLiteral("MERCADO DAS PALMEIRAS")},
                 {QStringLiteral("tipo_pessoa"), QStringLiteral("J")},
                 {QStringLiteral("cgc"), QString::fromLatin1(Cnpj)},
                 {QStringLiteral("inscricao_estadual"), QStringLiteral("0731234500119")},
                 {QStringLiteral("cep"), QString::fromLatin1(CepPrincipal)},
                 {QStringLiteral("endereco"), QStringLiteral("Rua das Palmeiras")},
                 {QStringLiteral("numero"), QStringLiteral("120")},
                 {QStringLiteral("bairro"), QStringLiteral("Asa Sul")},
                 {QStringLiteral("cidade"), QStringLiteral("Brasília")},
                 {QStringLiteral("uf"), QStringLiteral("DF")},
                 {QStringLiteral("fone"), QStringLiteral("6133224455")},
                 {QStringLiteral("e_mail"), QStringLiteral("compras@palmeiras.com.br")},
                 {QStringLiteral("cep_cobranca"), QString::fromLatin1(CepPrincipal)},
                 {QStringLiteral("endereco_cobranca"), QStringLiteral("Rua das Palmeiras")},
                 {QStringLiteral("numero_cobranca"), QStringLiteral("120")},
                 {QStringLiteral("bairro_cobranca"), QStringLiteral("Asa Sul")},
                 {QStringLiteral("cidade_cobranca"), QStringLiteral("Brasília")},
                 {QStringLiteral("uf_cobranca"), QStringLiteral("DF")},
                 {QStringLiteral("cnpj_cobranca"), QString::fromLatin1(Cnpj)}});
    // What the windows add for the customer goes before the customer.
    rows.change(QStringLiteral("SELECT :C::numeric"),
                QStringLiteral("DELETE FROM zelta_fin.local_entrega WHERE codigo_cliente = :C"),
                {{QStringLiteral("C"), c}});
    // The DELETE registered just above already covers this row, so its own undo step does nothing.
    // Street and CNPJ differ from the customer's, which lets tests tell this place from one copied
    // from the main address.
    rows.change(QStringLiteral("INSERT INTO zelta_fin.local_entrega (codigo_cliente, codigo_local, endereco, bairro, "
                               "cidade, uf, cep, telefone, cnpj_cobranca, itinerario) VALUES (:C, 'L1', "
                               "'Avenida Brasil', 'Asa Norte', 'Brasília', 'DF', '00108222', '6133001122', "
                               "'11222333000262', 'ROTA 01 - CENTRO')"),
                QStringLiteral("SELECT :C::numeric"), {{QStringLiteral("C"), c}});
    // The first phone is the customer's main number split up: 61 and 33224455 make 6133224455.
    rows.change(QStringLiteral("INSERT INTO zelta_ven.telefone_entidade (id_entidade, tipo_telefone, ddi, ddd, "
                               "numero_telefone) VALUES (:C, 'PR', '55', '61', '33224455'), "
                               "(:C, 'CE', '55', '61', '991234567')"),
                QStringLiteral("SELECT :C::numeric"), {{QStringLiteral("C"), c}});

    // The open call is state shared by the whole process. It is reset completely before the keys
    // are set, so nothing from an earlier test's call reaches the window.
    data::OpenCall &call = data::openCall();
    call = data::OpenCall{};
    call.codigo_cliente = codigoCliente;
    call.idEntidade = codigoCliente;
}

// A column name cannot be bound as a parameter, so it is put into the SQL text; pass only fixed
// names. A null column comes back as an empty string, so the result does not tell null from empty.
QString CustomerTest::clienteNoServidor(const QString &column) const
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT %1::text FROM zelta_fin.cliente WHERE codigo_cliente = :C").arg(column),
                {{QStringLiteral("C"), codigoCliente}})
        .toString();
}

// The entity is found with the customer's code because SetUp gave both the same key.
QString CustomerTest::entidadeNoServidor(const QString &column) const
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT %1::text FROM zelta_ven.entidade WHERE id_entidade = :C").arg(column),
                {{QStringLiteral("C"), codigoCliente}})
        .toString();
}

// The query has to return a single number and name the customer as :C.
int CustomerTest::count(const QString &sql) const
{
    return tmtest::admin().scalar(sql, {{QStringLiteral("C"), codigoCliente}}).toInt();
}

// Reads the present value first and writes it into the undo statement: with 0 in the column,
// setting 1 registers an UPDATE back to 0. The value passes through toInt, so this suits integer
// columns only. There is no WHERE, as the table is taken to hold a single configuration row.
void CustomerTest::configura(const QString &column, int value)
{
    const int before = tmtest::admin().scalar(QStringLiteral("SELECT %1 FROM zelta.config_zelta").arg(column)).toInt();
    rows.change(QStringLiteral("UPDATE zelta.config_zelta SET %1 = :V").arg(column),
                QStringLiteral("UPDATE zelta.config_zelta SET %1 = %2").arg(column).arg(before),
                {{QStringLiteral("V"), value}});
}

} // namespace custest
