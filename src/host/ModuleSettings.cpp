/*
 * Reads the module's settings, looking in the environment first and in an owner-only configuration
 * file second. Both public getters go through setting(), which opens the file anew on each call,
 * so an edited file counts from the next call. A missing password is an error, while a missing
 * timeout has a default.
 */
#include "host/ModuleSettings.h"

#include "db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace host {

namespace {

// The value of the setting: from the environment, else the file's "key=" line. Nothing when the
// file or the line is missing; a file others can read is refused, whatever it holds.
std::optional<QString> setting(const char *environment, const QString &key)
{
    const QByteArray fromEnvironment = qgetenv(environment);
    // An empty variable counts as unset; a filled one wins without the file being looked at.
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);

    const QString path = configurationPath();
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    const auto permissions = QFileInfo(path).permissions();
    // Either read bit is enough to refuse: mode 0640 throws, 0600 passes. This also reaches
    // httpTimeoutSeconds, which then throws instead of using its default.
    if (permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        throw db::Error(QStringLiteral("O arquivo %1 pode ser lido por outros usuários; "
                                       "deixe-o legível só pelo dono (chmod 600).")
                            .arg(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw db::Error(QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString()));
    // The "=" belongs to the prefix, so a longer key that merely begins alike does not match. The
    // first matching line wins, and blanks after the "=" stay in the value.
    const QString prefix = key + u'=';
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return std::nullopt;
}

} // namespace

QString configurationPath()
{
    QString configured = qEnvironmentVariable("TELEMARKETING_CONFIG");
    if (!configured.isEmpty())
        return configured;
    return QDir::homePath() + QStringLiteral("/.config/telemarketing/telemarketing.conf");
}

QString rolePassword()
{
    if (const auto password = setting("TELEMARKETING_ROLE_PASSWORD", QStringLiteral("role_password")))
        return *password;
    const QString path = configurationPath();
    // No value can mean no file or no such line; the check picks the message that fits.
    if (!QFile::exists(path))
        throw db::Error(QStringLiteral("Senha do papel ZELTA_USER não configurada: defina "
                                       "TELEMARKETING_ROLE_PASSWORD ou crie %1 com a linha role_password=...")
                            .arg(path));
    throw db::Error(QStringLiteral("%1 não tem a linha role_password=...").arg(path));
}

int httpTimeoutSeconds()
{
    constexpr int fallback = 30;
    const auto configured = setting("TELEMARKETING_HTTP_TIMEOUT", QStringLiteral("http_timeout_seconds"));
    bool ok = false;
    const int seconds = configured ? configured->trimmed().toInt(&ok) : 0;
    // "45" with blanks around it gives 45; "abc", "0" and "-5" give 30. A bad environment value
    // also gives 30, without a look at the file.
    return ok && seconds > 0 ? seconds : fallback;
}

} // namespace host
