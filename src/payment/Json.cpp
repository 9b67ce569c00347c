/*
 * Parses the service's answers and pulls typed values out of them, turning a missing or malformed
 * pair into a Falha that names it. Callers start with answerObject(), fetch texts or nested
 * objects by name, and pass texts on to the integer or date conversions.
 */
#include "payment/Json.h"

#include "payment/Falha.h"

#include <QTimeZone>

namespace payment {

QString jsonText(const Json &document) { return QString::fromStdString(document.dump()); }

Json answerObject(const QString &answer)
{
    // With exceptions turned off, bad input gives a discarded value. Valid JSON that isn't an
    // object, such as [] or 42, is refused too.
    Json document = Json::parse(answer.toStdString(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw Falha(QStringLiteral("Retorno da API não é um documento JSON válido. Por favor verifique."));
    return document;
}

std::optional<QString> pairText(const Json &object, const char *name)
{
    const auto it = object.find(name);
    if (it == object.end())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    if (it->is_null())
        return QString();
    // An object or array has no text form here, so it counts as absent and requiredText() reports
    // the field as missing.
    if (it->is_object() || it->is_array())
        return std::nullopt;
    return QString::fromStdString(it->dump());
}

// Null and blank strings fail like an absent pair. The text returned is not trimmed.
QString requiredText(const Json &object, const char *name)
{
    const std::optional<QString> text = pairText(object, name);
    if (!text || text->trimmed().isEmpty())
        throw Falha(QStringLiteral("Retorno da API sem o campo \"%1\". Por favor verifique.").arg(QLatin1String(name)));
    return *text;
}

// The reference points into the caller's document, which must outlive it.
const Json &requiredObject(const Json &object, const char *name)
{
    const auto it = object.find(name);
    if (it == object.end() || !it->is_object())
        throw Falha(QStringLiteral("Retorno da API sem o objeto \"%1\". Por favor verifique.").arg(QLatin1String(name)));
    return *it;
}

// Surrounding blanks are accepted, but "15.0", an empty text or a value beyond 64 bits fails.
qint64 integerValue(const QString &text, const char *name)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Falha(QStringLiteral("Retorno da API com \"%1\" que não é um número inteiro: \"%2\". Por favor verifique.")
                        .arg(QLatin1String(name), text));
    return value;
}

QDateTime isoDateTime(const QString &text, const char *name)
{
    const QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Falha(QStringLiteral("Retorno da API com \"%1\" que não é uma data: \"%2\". Por favor verifique.")
                        .arg(QLatin1String(name), text));
    // Text without an offset is already read as local time; 12:00Z on a workstation at UTC-3
    // becomes 09:00.
    return moment.timeSpec() == Qt::LocalTime ? moment : moment.toLocalTime();
}

} // namespace payment
