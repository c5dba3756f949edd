/*
 * Gives the SMTP code a blocking byte stream by starting each socket operation and then waiting
 * for its result. A false or an empty optional covers time-out, closed connection and error alike.
 * The stream starts in the clear after Open, and StartTls switches the same socket to TLS.
 */
#include "mail/qt_smtp_transport.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace mail {
namespace {

// No reply line of a sane server comes near this; a longer one ends the talk.
constexpr qint64 kMaxLine = 4096;

} // namespace

QtSmtpTransport::QtSmtpTransport(int timeoutMs) : socket_(std::make_unique<QSslSocket>()), timeoutMs_(timeoutMs)
{
    socket_->setPeerVerifyMode(QSslSocket::VerifyPeer);
}

QtSmtpTransport::~QtSmtpTransport() = default;

void QtSmtpTransport::AddCaCertificates(const QList<QSslCertificate>& certificates)
{
    // The socket hands out a copy of its configuration, so the change counts only once it is set
    // back, and it must be there before the handshake.
    QSslConfiguration configuration = socket_->sslConfiguration();
    configuration.addCaCertificates(certificates);
    socket_->setSslConfiguration(configuration);
}

bool QtSmtpTransport::Open(const std::string& host, uint16_t port)
{
    socket_->connectToHost(QString::fromStdString(host), port);
    return socket_->waitForConnected(timeoutMs_);
}

bool QtSmtpTransport::IsLoopbackPeer() const
{
    return socket_->peerAddress().isLoopback();
}

bool QtSmtpTransport::Write(std::string_view bytes)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return false;
    if (socket_->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        return false;
    // write() only queues the bytes and one wait may send just a part of them, so the loop runs
    // until the queue is empty. The time-out starts afresh with each wait.
    while (socket_->bytesToWrite() > 0)
        if (!socket_->waitForBytesWritten(timeoutMs_))
            return false;
    return true;
}

std::optional<std::string> QtSmtpTransport::ReadLine()
{
    while (!socket_->canReadLine()) {
        // Stops a peer that keeps sending without a line end from filling memory.
        if (socket_->bytesAvailable() > kMaxLine)
            return std::nullopt;
        if (!socket_->waitForReadyRead(timeoutMs_))
            return std::nullopt;
    }
    QByteArray line = socket_->readLine(kMaxLine + 1);
    // A long line can arrive whole, past the check above; readLine then cuts it after 4097 bytes,
    // and the missing "\n" gives it away.
    if (!line.endsWith('\n'))
        return std::nullopt;
    line.chop(line.endsWith("\r\n") ? 2 : 1);
    return line.toStdString();
}

bool QtSmtpTransport::StartTls(const std::string& host)
{
    // The certificate is matched against this name, so it has to be set before encryption starts.
    socket_->setPeerVerifyName(QString::fromStdString(host));
    socket_->startClientEncryption();
    return socket_->waitForEncrypted(timeoutMs_) && socket_->isEncrypted();
}

void QtSmtpTransport::Close()
{
    // Drops the connection at once without a further wait; a Write that succeeded has already
    // emptied the queue.
    socket_->abort();
}

} // namespace mail
