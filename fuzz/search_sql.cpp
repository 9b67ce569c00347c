// The search button's statement: its parameters read from the text, given values of every kind
// (the first line picks them, one letter per parameter), substituted, titled and wrapped.
//   n NaN  i infinity  h 1e20  m -1e300  z 0  f 2.5  I 7  t a text with quotes  d a date
//   N a typed null  anything else: no value
#include "framework/SearchSql.h"

#include <QDateTime>
#include <cstdint>
#include <limits>

namespace {

void give(dataset::Param &param, QChar kind)
{
    switch (kind.unicode()) {
    case 'n': param.setAsFloat(std::numeric_limits<double>::quiet_NaN()); break;
    case 'i': param.setAsFloat(-std::numeric_limits<double>::infinity()); break;
    case 'h': param.setAsFloat(1e20); break;
    case 'm': param.setAsFloat(-1e300); break;
    case 'z': param.setAsFloat(0); break;
    case 'f': param.setAsFloat(2.5); break;
    case 'I': param.setAsInteger(7); break;
    case 't': param.setAsString(QStringLiteral("O'Brien\" -- :X")); break;
    case 'd': param.setAsDateTime(QDateTime(QDate(2026, 12, 14), QTime(0, 0))); break;
    case 'N': param.setDataType(dataset::Param::Type::Float); param.clear(); break;
    default: break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf(u'\n');
    const QString kinds = lineEnd < 0 ? QString() : input.left(lineEnd);
    const QString sql = lineEnd < 0 ? input : input.mid(lineEnd + 1);
    std::vector<dataset::Param> params;
    for (const QString &name : framework::searchParamNames(sql)) {
        params.emplace_back(name);
        if (params.size() <= std::size_t(kinds.size()))
            give(params.back(), kinds[qsizetype(params.size() - 1)]);
    }
    const framework::SearchStatement statement = framework::substituteSearchParams(sql, params);
    framework::selectAllFrom(framework::extractTitles(statement.text).sql);
    return 0;
}
