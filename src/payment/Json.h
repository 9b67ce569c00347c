#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace payment {

// JSON documents keep their pairs in the order written: the service and the log see them so.
using Json = nlohmann::ordered_json;

QString jsonText(const Json &document);

// Reading the service's answers; every failure is a payment::Falha telling what was wrong.
// The answer as a JSON object.
Json answerObject(const QString &answer);
// A pair's value as text: strings as they are, numbers and booleans written out, null as empty;
// nothing when the pair is absent.
std::optional<QString> pairText(const Json &object, const char *name);
QString requiredText(const Json &object, const char *name);
const Json &requiredObject(const Json &object, const char *name);
// An integer written as a JSON number or as text.
qint64 integerValue(const QString &text, const char *name);
// An ISO 8601 date-time in the workstation's time (an offset or "Z" is converted).
QDateTime isoDateTime(const QString &text, const char *name);

} // namespace payment
