#include "db/SqlText.h"

namespace db {

namespace {

// PostgreSQL's lexical classes: any character outside ASCII may start or continue a name, and
// "$" may continue one (so "a$x$" is a name, not the start of a dollar quote).
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isIdentifierStart(QChar c) { return isAsciiLetter(c) || c == u'_' || c.unicode() >= 0x80; }
bool isIdentifierPart(QChar c) { return isIdentifierStart(c) || isDigit(c) || c == u'$'; }

// What may follow the colon of a parameter, and what its name runs over (as Qt's driver reads them).
bool isNameStart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Length of a dollar-quote tag ("$$" or "$tag$") starting at i, or 0 when there is none.
qsizetype dollarTagLength(const QString &s, qsizetype i)
{
    qsizetype j = i + 1;
    if (j < s.size() && isDigit(s[j]))
        return 0; // "$1" is a positional parameter
    while (j < s.size() && (isIdentifierStart(s[j]) || isDigit(s[j])))
        ++j;
    return j < s.size() && s[j] == u'$' ? j - i + 1 : 0;
}

// End of a quoted text or name opened at i: a doubled quote stands for one; with `backslashes`
// (E'...' strings) a backslash escapes the next character.
qsizetype quotedEnd(const QString &s, qsizetype i, bool backslashes)
{
    const QChar quote = s[i];
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (backslashes && s[j] == u'\\') {
            j += 2;
        } else if (s[j] == quote) {
            if (j + 1 < s.size() && s[j + 1] == quote)
                j += 2;
            else
                return j + 1;
        } else {
            ++j;
        }
    }
    return s.size();
}

// End of a block comment opened at i; comments nest, as the server reads them.
qsizetype blockCommentEnd(const QString &s, qsizetype i)
{
    int depth = 0;
    qsizetype j = i;
    while (j + 1 < s.size()) {
        if (s[j] == u'/' && s[j + 1] == u'*') {
            ++depth;
            j += 2;
        } else if (s[j] == u'*' && s[j + 1] == u'/') {
            j += 2;
            if (--depth == 0)
                return j;
        } else {
            ++j;
        }
    }
    return s.size();
}

} // namespace

PositionalSql toPositional(const QString &sql)
{
    PositionalSql out;
    out.text.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            copyUntil(quotedEnd(sql, i, false));
        } else if ((c == u'e' || c == u'E') && i + 1 < n && sql[i + 1] == u'\'') {
            copyUntil(i + 1);
            copyUntil(quotedEnd(sql, i, true));
        } else if (isIdentifierStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentifierPart(sql[j]))
                ++j;
            copyUntil(j);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i);
            copyUntil(eol < 0 ? n : eol);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            copyUntil(blockCommentEnd(sql, i));
        } else if (c == u'$' && dollarTagLength(sql, i) > 0) {
            const qsizetype len = dollarTagLength(sql, i);
            const qsizetype end = sql.indexOf(QStringView(sql).mid(i, len), i + len);
            copyUntil(end < 0 ? n : end + len);
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            copyUntil(i + 2);
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            qsizetype index = out.names.indexOf(name);
            if (index < 0) {
                out.names << name;
                index = out.names.size() - 1;
            }
            out.text += u'$' + QString::number(index + 1);
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace db
