#include "host/ModuleSettings.h"

#include "db/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace host {

QString configurationPath()
{
    const QString configured = qEnvironmentVariable("TELEMARKETING_CONFIG");
    if (!configured.isEmpty())
        return configured;
    return QDir::homePath() + QStringLiteral("/.config/telemarketing/telemarketing.conf");
}

QString rolePassword()
{
    const QByteArray fromEnvironment = qgetenv("TELEMARKETING_ROLE_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);

    const QString path = configurationPath();
    QFile file(path);
    if (!file.exists())
        throw db::Error(QStringLiteral("Senha do papel ZELTA_USER não configurada: defina "
                                       "TELEMARKETING_ROLE_PASSWORD ou crie %1 com a linha role_password=...")
                            .arg(path));
    const auto permissions = QFileInfo(path).permissions();
    if (permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        throw db::Error(QStringLiteral("O arquivo %1 pode ser lido por outros usuários; "
                                       "deixe-o legível só pelo dono (chmod 600).")
                            .arg(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw db::Error(QStringLiteral("Não foi possível ler %1: %2").arg(path, file.errorString()));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QStringLiteral("role_password=")))
            return line.mid(int(sizeof("role_password=")) - 1);
    }
    throw db::Error(QStringLiteral("%1 não tem a linha role_password=...").arg(path));
}

} // namespace host
