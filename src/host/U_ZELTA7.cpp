#include "host/U_ZELTA7.h"

#include "host/U_Global_Library.h"

#include <stdexcept>

namespace {

db::Connection &connection() { return Global_Library->DBXConnection; }

} // namespace

QString F_Usuario_Atual()
{
    return connection().scalar(QStringLiteral("select zelta.usuario() \"USER\"")).toString();
}

QVariant F_Busca_Valor(const QString &table, const QString &expression, const QString &keyColumn,
                       const QVariant &keyValue, const QString &condition)
{
    QString sql = QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1");
    if (!condition.isEmpty())
        sql += QStringLiteral("\nAND (") + condition + u')';
    const QVariant value = connection().scalar(sql, {{QStringLiteral("1"), keyValue}});
    if (!value.isValid())
        return {};
    return value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value.toString());
}

QVariant F_Config(const QString &column)
{
    return connection().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ZELTA.CONFIG_ZELTA"));
}

int F_Empresa_Atual()
{
    return connection().scalar(QStringLiteral("select zelta.pkg_zelta__get_empresa() EMPRESA")).toInt();
}

double F_Proximo_Sequencial(const QString &sequence)
{
    const QString name = sequence.trimmed();
    try {
        // The name travels as a value: nextval resolves it, so no text can change the statement.
        return connection()
            .scalar(QStringLiteral("SELECT nextval(:NOME::regclass)::numeric SEQUENCIAL"), {{QStringLiteral("NOME"), name}})
            .toDouble();
    } catch (const db::Error &) {
        throw db::Error(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

QDateTime F_Data_Servidor()
{
    return connection().scalar(QStringLiteral("SELECT zelta.sysdate() \"Data\"")).toDateTime();
}

void P_Limpa_Clausula_In(int key)
{
    connection().execute(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :Chave"),
                         {{QStringLiteral("Chave"), key}});
}

void P_Insere_Clausula_In(int key, const QVariant &value)
{
    QString column;
    if (!value.isNull()) {
        switch (value.typeId()) {
        case QMetaType::Short: case QMetaType::Int: case QMetaType::Float: case QMetaType::Double:
        case QMetaType::UChar:
            column = QStringLiteral("NUMERO ) ");
            break;
        case QMetaType::QDateTime: case QMetaType::QDate:
            column = QStringLiteral("DATA )");
            break;
        case QMetaType::QString: case QMetaType::QByteArray:
            column = QStringLiteral("CARACTER ) ");
            break;
        default:
            break;
        }
    }
    if (column.isEmpty())
        throw std::invalid_argument("Tipo de dado inválido!");
    QVariant bound = value;
    if (value.typeId() == QMetaType::QDate)
        bound = value.toDate().startOfDay();
    else if (value.typeId() == QMetaType::QByteArray)
        bound = QString::fromLatin1(value.toByteArray());
    connection().execute(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , \n") + column +
                             QStringLiteral("\nVALUES ( :CHAVE , :DADOS )"),
                         {{QStringLiteral("CHAVE"), key}, {QStringLiteral("DADOS"), bound}});
}

int F_Entidade_Ativa(double entityId)
{
    const QVariant active = connection().scalar(QStringLiteral(" select ativa \n"
                                                               "   from zelta_ven.entidade \n"
                                                               "  where id_entidade = :id_entidade "),
                                                {{QStringLiteral("id_entidade"), entityId}});
    return active.isValid() && !active.isNull() ? active.toInt() : 0;
}
