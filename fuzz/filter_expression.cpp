// Local filter texts as screens build them from what the agent types: parsed, bound to a
// dataset with a field of every type and applied to its rows.
#include "dataset/DataSet.h"
#include "dataset/Error.h"

#include <QDateTime>
#include <cstdint>
#include <utility>

namespace {

// Serves four fixed rows from memory through one dataset that all inputs share. Each call takes
// the input bytes as UTF-8 filter text, switches filtering on, walks from the first row to the end
// and switches filtering off again. A dataset::Error is an accepted outcome and ends the walk
// quietly; any other exception leaves the function.
class Rows : public dataset::DataSet {
protected:
    dataset::RowSet fetch() override
    {
        using db::FieldType;
        dataset::RowSet set;
        const std::pair<const char *, FieldType> columns[] = {
            {"NOME", FieldType::Text},      {"VALOR", FieldType::Float},  {"QTD", FieldType::Int32},
            {"CODIGO", FieldType::Int64},   {"DATA", FieldType::DateTime}, {"ATIVO", FieldType::Boolean},
            {"FOTO", FieldType::Blob},      {"Razão Social", FieldType::Text}};
        for (const auto &[name, type] : columns) {
            db::ColumnInfo column;
            column.name = QString::fromUtf8(name);
            column.type = type;
            set.columns << column;
        }
        const QDateTime day(QDate(2026, 12, 15), QTime(9, 30));
        // Values stand in the order of the columns above, so a new column needs a value in every
        // row. The third row holds a typed null for each column; the fourth has extremes, such as
        // 9007199254740993 (2^53 + 1), which a double cannot hold exactly.
        const std::vector<std::vector<QVariant>> values = {
            {QStringLiteral("ALFA LTDA"), 1500.5, 3, qint64(1), day, true, QByteArray("x"), QStringLiteral("Alfa")},
            {QStringLiteral("O'Brien %1"), -5.25, 0, qint64(-2), day.addDays(1), false, QByteArray(), QString()},
            {QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<double>()),
             QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<qint64>()),
             QVariant(QMetaType::fromType<QDateTime>()), QVariant(QMetaType::fromType<bool>()),
             QVariant(QMetaType::fromType<QByteArray>()), QVariant(QMetaType::fromType<QString>())},
            {QString(), 1e300, 2147483647, qint64(9007199254740993), QDateTime(QDate(1, 1, 1), QTime(0, 0)), true,
             QByteArray(), QStringLiteral("%")}};
        for (const auto &row : values) {
            auto r = std::make_unique<dataset::Row>(row.size());
            r->values = row;
            set.rows.push_back(std::move(r));
        }
        return set;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built and opened on the first input only, then kept for the life of the process.
    static Rows *rows = [] {
        auto *r = new Rows;
        r->open();
        return r;
    }();
    try {
        rows->setFilter(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
        rows->setFiltered(true);
        for (rows->first(); !rows->eof(); rows->next())
            ;
    } catch (const dataset::Error &) {
    }
    // Outside the try, so it also runs after a caught error and the next input starts with
    // filtering off.
    rows->setFiltered(false);
    return 0;
}
