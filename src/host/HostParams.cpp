/*
 * Turns the host's 8-bit parameter text into Unicode lines and finds values in them by name.
 * Decoding comes first, so splitting and lookup work on Unicode text.
 */
#include "host/HostParams.h"

#include <array>

namespace host {

QString decodeWindows1252(const char *text)
{
    // 0x80-0x9F differ from Latin-1; 0 marks the five codes Windows-1252 leaves undefined.
    static constexpr std::array<char16_t, 32> high = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,
        0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
        0x0153, 0, 0x017E, 0x0178};
    QString out;
    if (!text)
        return out;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        const unsigned char c = *p;
        // Byte 0x80 reads entry 0 and becomes U+20AC; 0x81 finds a 0 and stays U+0081.
        if (c >= 0x80 && c < 0xA0)
            out += QChar(high[c - 0x80] ? high[c - 0x80] : c);
        else
            out += QChar(c);
    }
    return out;
}

QStringList splitHostLines(const char *text)
{
    QString all = decodeWindows1252(text);
    // CR LF has to be folded first, or each pair would yield an extra empty line.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(u'\r', u'\n');
    return all.split(u'\n');
}

QString hostParam(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // Only the first "=" separates, so "A=B=C" gives "B=C" for A.
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

} // namespace host
