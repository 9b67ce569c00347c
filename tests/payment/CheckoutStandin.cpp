#include "CheckoutStandin.h"

#include <QProcessEnvironment>
#include <QUuid>
#include <gtest/gtest.h>
#include <stdexcept>

namespace paytest {

namespace {

// A certificate for 127.0.0.1 made for this run only, signed by itself (no client trusts it).
void makeSelfSignedCertificate(const QString &folder)
{
    QProcess openssl;
    // The -nodes option leaves the key unencrypted, so nothing asks for a passphrase. The address
    // is also given as subjectAltName because clients match an IP address there.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), folder + QStringLiteral("/key.pem"),
                   QStringLiteral("-out"), folder + QStringLiteral("/cert.pem"), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // waitForFinished also returns false when openssl couldn't be started; the error text is then
    // empty.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make the test certificate: "
                                 + openssl.readAllStandardError().toStdString());
}

} // namespace

// The secret is new for each instance. If the constructor throws, the destructor doesn't run, and
// the QProcess member kills a started process as it is destroyed.
CheckoutStandin::CheckoutStandin(Transport transport)
    : transport_(transport), clientId_(QStringLiteral("cliente-teste")),
      clientSecret_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QStringList arguments;
    if (transport == Transport::HttpsSelfSigned) {
        // Held in a member because QTemporaryDir deletes its folder when destroyed, and the
        // process is given paths inside it.
        certificateDir_ = std::make_unique<QTemporaryDir>();
        makeSelfSignedCertificate(certificateDir_->path());
        arguments << QStringLiteral("--https") << certificateDir_->filePath(QStringLiteral("cert.pem"))
                  << certificateDir_->filePath(QStringLiteral("key.pem"));
    }
    // Starts from the system environment because setProcessEnvironment replaces the whole set,
    // PATH included.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CHECKOUT_CLIENT_ID"), clientId_);
    environment.insert(QStringLiteral("CHECKOUT_CLIENT_SECRET"), clientSecret_);
    process_.setProcessEnvironment(environment);
    // Error output goes straight to the test's own, which keeps standard output free for the
    // answers.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(TM_CHECKOUT_STANDIN), arguments);
    if (!process_.waitForStarted(10000))
        throw std::runtime_error("the checkout stand-in did not start");
    const QString first = readLine();
    if (!first.startsWith(QStringLiteral("listening ")))
        throw std::runtime_error(("the checkout stand-in said: " + first).toStdString());
    // The prefix is 10 characters long, so "listening 8080" gives 8080.
    port_ = QStringView(first).mid(10).toInt();
}

CheckoutStandin::~CheckoutStandin()
{
    process_.closeWriteChannel(); // the stand-in ends when its input closes
    if (!process_.waitForFinished(5000))
        process_.kill();
    process_.waitForFinished(1000);
}

QString CheckoutStandin::address() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(transport_ == Transport::Http ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(port_);
}

QString CheckoutStandin::readLine()
{
    // Loops because data may arrive with only part of a line. Each wait allows ten seconds, and a
    // process that has ended also leads to the exception.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(10000))
            throw std::runtime_error("the checkout stand-in stopped answering");
    }
    return QString::fromUtf8(process_.readLine()).trimmed();
}

QStringList CheckoutStandin::command(const QString &line)
{
    process_.write((line + u'\n').toUtf8());
    process_.waitForBytesWritten(5000);
    QStringList lines;
    for (;;) {
        const QString answer = readLine();
        if (answer == u"ok")
            return lines;
        // An error answer marks the test as failed without stopping it, and the lines gathered so
        // far are returned.
        if (answer.startsWith(QStringLiteral("error"))) {
            ADD_FAILURE() << "stand-in command \"" << line.toStdString() << "\": " << answer.toStdString();
            return lines;
        }
        lines << answer;
    }
}

std::vector<payment::Json> CheckoutStandin::requests()
{
    std::vector<payment::Json> result;
    for (const QString &line : command(QStringLiteral("requests")))
        result.push_back(payment::Json::parse(line.toStdString()));
    return result;
}

QString CheckoutStandin::pay(const QString &linkId, const QString &status)
{
    const QStringList lines = command(QStringLiteral("pay %1 - %2").arg(linkId, status));
    // "order 42" gives "42"; after a refused command without lines the result is empty.
    return lines.isEmpty() ? QString() : lines.first().mid(6); // "order NUMBER"
}

} // namespace paytest
