/*
 * Builds the contact and phone queries of a customer and runs customer lookups on the global
 * connection. The two SQL builders only return text, with :CODIGO_CLIENTE still to be bound.
 * customerTexts binds it, runs such a text and keeps the first column, which is why the name or
 * phone is selected first. The suggested date comes from a database function instead.
 */
#include "data/CustomerContacts.h"

#include "db/Connection.h"
#include "host/U_Global_Library.h"

namespace data {

QString sqlContatosCliente(bool entityContact)
{
    QString sql = QStringLiteral(R"(SELECT nome_contato FROM zelta_crm.agenda_callcenter
 WHERE codigo_cliente = :CODIGO_CLIENTE::numeric AND nome_contato IS NOT NULL
UNION
SELECT nome_contato FROM zelta_crm.atendimento_callcenter
 WHERE codigo_cliente = :CODIGO_CLIENTE::numeric AND nome_contato IS NOT NULL)");
    if (entityContact)
        sql += QStringLiteral(R"(
UNION
SELECT contato FROM zelta_ven.entidade
 WHERE codigo_entidade = :CODIGO_CLIENTE::numeric AND contato IS NOT NULL)");
    // The sort goes after the last arm because it applies to the whole union.
    return sql + QStringLiteral("\n ORDER BY 1");
}

QString sqlTelefonesCliente(bool registeredPhones)
{
    // The ddi stands in only when the ddd is null; with neither, the whole phone text is null. A
    // type code not in the list gives a null tipo.
    QString sql = QStringLiteral(R"(SELECT '(' || coalesce(t.ddd, t.ddi) || ')' || t.numero_telefone AS telefone,
       CASE t.tipo_telefone WHEN 'PR' THEN 'Principal' WHEN 'CO' THEN 'Comercial' WHEN 'RS' THEN 'Residencial'
                            WHEN 'CE' THEN 'Celular' WHEN 'OU' THEN 'Outros' WHEN 'RC' THEN 'Recado'
                            WHEN 'FX' THEN 'Fax' END AS tipo
  FROM zelta_ven.telefone_entidade t
  JOIN zelta_fin.cliente c ON c.id_entidade = t.id_entidade
 WHERE c.codigo_cliente = :CODIGO_CLIENTE::numeric)");
    // LATERAL VALUES turns the three phone columns into rows, so that nulls can be filtered out
    // and repeats merged.
    if (registeredPhones)
        sql += QStringLiteral(R"(
UNION
SELECT f.fone, 'Principal'
  FROM zelta_fin.cliente c
  JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
 CROSS JOIN LATERAL (VALUES (e.fone), (c.fone), (c.fone_cobranca)) f (fone)
 WHERE c.codigo_cliente = :CODIGO_CLIENTE::numeric AND f.fone IS NOT NULL)");
    return QStringLiteral("SELECT DISTINCT telefone, tipo FROM (") + sql + QStringLiteral(") f\n ORDER BY 1");
}

QStringList customerTexts(const QString &sql, double codigoCliente)
{
    db::Cursor cursor = Global_Library->DBXConnection.select(sql, {{QStringLiteral("CODIGO_CLIENTE"), codigoCliente}});
    QStringList texts;
    while (cursor.next())
        texts << cursor.value(0).toString();
    return texts;
}

// When the function returns null the result is an invalid QDateTime, so test isValid() before
// using it.
QDateTime dataAgendamentoSugerida(double idTipoOcorrencia, double codigoCliente)
{
    return Global_Library->DBXConnection
        .scalar(QStringLiteral("SELECT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento("
                               ":id_tipo_ocorrencia::numeric, :codigo_cliente::numeric) AS data_agenda"),
                {{QStringLiteral("id_tipo_ocorrencia"), idTipoOcorrencia},
                 {QStringLiteral("codigo_cliente"), codigoCliente}})
        .toDateTime();
}

} // namespace data
