// SMTP over QSslSocket, blocking: each connect, write, read and handshake
// gives up after the time-out (60 s a step). Certificates are checked
// against the system's authorities and the server's name.
#pragma once

#include "mail/smtp_transport.h"

#include <QList>
#include <QSslCertificate>
#include <memory>

class QSslSocket;

namespace mail {

class QtSmtpTransport : public SmtpTransport {
public:
    static constexpr int kStepTimeoutMs = 60000;

    explicit QtSmtpTransport(int timeoutMs = kStepTimeoutMs);
    ~QtSmtpTransport() override;

    // Authorities trusted besides the system's (a private mail server's own).
    void AddCaCertificates(const QList<QSslCertificate>& certificates);

    bool Open(const std::string& host, uint16_t port) override;
    bool IsLoopbackPeer() const override;
    bool Write(std::string_view bytes) override;
    std::optional<std::string> ReadLine() override;
    bool StartTls(const std::string& host) override;
    void Close() override;

private:
    std::unique_ptr<QSslSocket> socket_;
    int timeoutMs_;
};

} // namespace mail
