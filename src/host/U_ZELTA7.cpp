/*
 * Wraps short SQL calls on the session connection as free functions that hand back plain Qt
 * values. Nothing is cached here, so Global_Library must point to a session whenever one of them
 * runs. Database errors pass through to the caller, except in the sequence lookup, which rewords
 * them. The IN-list writers share one path: the value's type picks a column, an unsupported type
 * throws, and only then is the value converted and sent.
 */
#include "host/U_ZELTA7.h"

#include "host/U_Global_Library.h"

#include <QLocale>
#include <stdexcept>
#include <vector>

namespace {

db::Connection &connection() { return Global_Library->DBXConnection; }

} // namespace

// The alias is quoted because USER is a reserved word in PostgreSQL.
QString F_Usuario_Atual()
{
    return connection().scalar(QStringLiteral("select zelta.usuario() \"USER\"")).toString();
}

// Only keyValue is bound; the other arguments become part of the statement text and must be valid
// SQL fragments.
QVariant F_Busca_Valor(const QString &table, const QString &expression, const QString &keyColumn,
                       const QVariant &keyValue, const QString &condition)
{
    QString sql = QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1");
    // The parentheses keep an OR inside the condition from bypassing the key test: key = :1 AND (a
    // OR b).
    if (!condition.isEmpty())
        sql += QStringLiteral("\nAND (") + condition + u')';
    const QVariant value = connection().scalar(sql, {{QStringLiteral("1"), keyValue}});
    // An invalid variant means no row, while a row holding null gives a valid but null text
    // variant, so isValid() tells the two apart.
    if (!value.isValid())
        return {};
    return value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value.toString());
}

// There is no WHERE or LIMIT, so this relies on the table having one row. Unlike F_Busca_Valor,
// the value keeps its database type.
QVariant F_Config(const QString &column)
{
    return connection().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ZELTA.CONFIG_ZELTA"));
}

int F_Empresa_Atual()
{
    return connection().scalar(QStringLiteral("select zelta.pkg_zelta__get_empresa() EMPRESA")).toInt();
}

// A number drawn here is used up even if the surrounding transaction rolls back, so gaps are
// normal.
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

// The insert routines only add rows, so a key that is used again must be cleared first or its old
// elements stay in the list.
void P_Limpa_Clausula_In(int key)
{
    connection().execute(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :Chave"),
                         {{QStringLiteral("Chave"), key}});
}

namespace {

// The column of a keyed IN-list that holds a value of this type; none for a type a list cannot hold.
enum class InListColumn { None, Numero, Data, Caracter };

// Types not named in the switch are refused, among them bool and 64-bit integers; callers convert
// those first.
InListColumn inListColumn(const QVariant &value)
{
    if (value.isNull())
        return InListColumn::None;
    switch (value.typeId()) {
    case QMetaType::Short: case QMetaType::Int: case QMetaType::Float: case QMetaType::Double:
    case QMetaType::UChar:
        return InListColumn::Numero;
    case QMetaType::QDateTime: case QMetaType::QDate:
        return InListColumn::Data;
    case QMetaType::QString: case QMetaType::QByteArray:
        return InListColumn::Caracter;
    default:
        return InListColumn::None;
    }
}

InListColumn checkedInListColumn(const QVariant &value)
{
    const InListColumn column = inListColumn(value);
    if (column == InListColumn::None)
        throw std::invalid_argument("Tipo de dado inválido!");
    return column;
}

// A value as the list's column stores it: dates at midnight, 8-bit text as Latin-1.
QVariant inListValue(const QVariant &value)
{
    // startOfDay turns the date into a date-time, the form the DATA branch of arrayElement
    // formats.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray());
    return value;
}

// One element of a PostgreSQL array literal: a value of the column, else NULL (another column's row).
QString arrayElement(const QVariant &value, InListColumn column, InListColumn wanted)
{
    // Unquoted, NULL is an array null; a text that reads NULL is quoted further down and stays
    // text.
    if (column != wanted)
        return QStringLiteral("NULL");
    const QVariant stored = inListValue(value);
    switch (column) {
    case InListColumn::Numero:
        // The shortest form that reads back to the same double is sent, so 0.1 travels as 0.1
        // without binary noise.
        return QString::number(stored.toDouble(), 'g', QLocale::FloatingPointShortest);
    case InListColumn::Data:
        // Milliseconds are sent, but the timestamp(0) cast rounds them: 10:00:00.600 is stored as
        // 10:00:01.
        return u'"' + stored.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u'"';
    default: {
        QString text = stored.toString();
        // Backslashes are doubled before quotes are escaped. In the other order the backslash
        // added for a quote would itself be doubled, and the quote would end the element early.
        text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        return u'"' + text + u'"';
    }
    }
}

} // namespace

void P_Insere_Clausula_In(int key, const QVariant &value)
{
    // Indexed by InListColumn, so the order must match the enum; entry 0 is not reached because
    // checkedInListColumn throws for None.
    static const QString columnText[] = {{}, QStringLiteral("NUMERO ) "), QStringLiteral("DATA )"),
                                         QStringLiteral("CARACTER ) ")};
    const InListColumn column = checkedInListColumn(value);
    connection().execute(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , \n") + columnText[int(column)] +
                             QStringLiteral("\nVALUES ( :CHAVE , :DADOS )"),
                         {{QStringLiteral("CHAVE"), key}, {QStringLiteral("DADOS"), inListValue(value)}});
}

void P_Insere_Clausula_In(int key, const QVariantList &values)
{
    std::vector<InListColumn> columns;
    columns.reserve(values.size());
    // Every value is checked before any SQL runs, so a bad third value leaves no trace of the
    // first two.
    for (const QVariant &value : values)
        columns.push_back(checkedInListColumn(value));
    if (values.isEmpty())
        return;
    // Three arrays of equal length, one element per value: the value in its column's array, NULL in the others.
    QStringList numeros, datas, caracteres;
    // For 5 and "ab" the arrays are {5,NULL}, {NULL,NULL} and {NULL,"ab"}; unnest pairs them by
    // position into one row per value.
    for (qsizetype i = 0; i < values.size(); ++i) {
        numeros << arrayElement(values[i], columns[i], InListColumn::Numero);
        datas << arrayElement(values[i], columns[i], InListColumn::Data);
        caracteres << arrayElement(values[i], columns[i], InListColumn::Caracter);
    }
    const auto array = [](const QStringList &elements) { return u'{' + elements.join(u',') + u'}'; };
    connection().execute(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER)"
                                        " SELECT :CHAVE, x.numero, x.data, x.caracter"
                                        " FROM unnest(:NUMEROS::numeric[], :DATAS::timestamp(0)[], :CARACTERES::varchar[])"
                                        " AS x (numero, data, caracter)"),
                         {{QStringLiteral("CHAVE"), key},
                          {QStringLiteral("NUMEROS"), array(numeros)},
                          {QStringLiteral("DATAS"), array(datas)},
                          {QStringLiteral("CARACTERES"), array(caracteres)}});
}

int F_Entidade_Ativa(double entityId)
{
    const QVariant active = connection().scalar(QStringLiteral(" select ativa \n"
                                                               "   from zelta_ven.entidade \n"
                                                               "  where id_entidade = :id_entidade "),
                                                {{QStringLiteral("id_entidade"), entityId}});
    return active.isValid() && !active.isNull() ? active.toInt() : 0;
}
