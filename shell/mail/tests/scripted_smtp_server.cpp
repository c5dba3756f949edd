/*
 * Plays the server's side of an SMTP conversation, one client at a time, on the thread that runs
 * run(). The constructor waits until that thread has published its port; run() then collects
 * connections and passes each to Serve, which records every command line and answers with the
 * scripted code or the usual one. Commands and mails are shared with the test's thread under
 * lock_; the port, counters and flags are atomic. The destructor sets stop_ and joins the thread,
 * so a session still open can delay it.
 */
#include "build_paths.h"
#include "scripted_smtp_server.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <cctype>

namespace mail_test {
namespace {

constexpr int kWaitMs = 5000;
// File names are appended with nothing between, so the macro must end in a slash.
const std::string kTls = MAIL_TEST_TLS_DIR;

// Keeps the raw descriptor where QTcpServer would make a plain QTcpSocket: Serve needs a
// QSslSocket, which can turn to TLS in mid-session.
class DescriptorServer : public QTcpServer {
public:
    std::vector<qintptr> pending;

protected:
    void incomingConnection(qintptr descriptor) override { pending.push_back(descriptor); }
};

// False when 5 s pass without new bytes or the client has gone. The line ending is cut: two bytes
// for "\r\n", one for a bare "\n".
bool ReadLine(QSslSocket& socket, std::string& line)
{
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kWaitMs))
            return false;
    QByteArray bytes = socket.readLine();
    bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    line = bytes.toStdString();
    return true;
}

void Say(QSslSocket& socket, const std::string& text)
{
    socket.write(text.data(), qint64(text.size()));
    socket.waitForBytesWritten(kWaitMs);
}

// Cuts at the first space or colon and raises the case, so "mail FROM:<a>" gives "MAIL"; a line
// with neither is the verb as a whole.
std::string VerbOf(const std::string& line)
{
    std::string verb = line.substr(0, line.find_first_of(" :"));
    for (char& c : verb)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return verb;
}

} // namespace

std::string TestCaPath()
{
    return kTls + "test_ca.pem";
}

ScriptedSmtpServer::ScriptedSmtpServer(SmtpScript script) : script_(std::move(script))
{
    start();
    while (port_ == 0)
        QThread::msleep(1);
}

ScriptedSmtpServer::~ScriptedSmtpServer()
{
    stop_ = true;
    wait();
}

std::vector<std::string> ScriptedSmtpServer::Commands() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return commands_;
}

std::vector<std::string> ScriptedSmtpServer::Mails() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return mails_;
}

bool ScriptedSmtpServer::WaitForSessions(int count) const
{
    for (int waited = 0; ended_ < count && waited < kWaitMs; ++waited)
        QThread::msleep(1);
    return ended_ >= count;
}

int ScriptedSmtpServer::Reply(const std::string& verb, int fallback) const
{
    auto found = script_.replies.find(verb);
    return found == script_.replies.end() ? fallback : found->second;
}

void ScriptedSmtpServer::run()
{
    DescriptorServer server;
    server.listen(QHostAddress::LocalHost, 0);
    // Port 1 stands for a failed listen: the constructor waits for any value but 0 and would
    // otherwise never return.
    port_ = server.isListening() ? server.serverPort() : 1;
    while (!stop_) {
        // The short wait lets the loop look at stop_ about every 50 ms.
        server.waitForNewConnection(50);
        for (qintptr descriptor : server.pending) {
            Serve(descriptor);
            // Counted here and not in Serve, so that each of its early returns counts as an ended
            // session too.
            ++ended_;
        }
        server.pending.clear();
    }
}

void ScriptedSmtpServer::Serve(qintptr descriptor)
{
    ++connections_;
    QSslSocket socket;
    socket.setSocketDescriptor(descriptor);
    if (script_.silent) {
        while (!stop_ && socket.state() == QAbstractSocket::ConnectedState)
            socket.waitForReadyRead(50);
        return;
    }
    Say(socket, std::to_string(script_.greeting) + " test.example ESMTP\r\n");
    std::string line;
    while (ReadLine(socket, line)) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Recorded before the reply goes out, so a client that has its answer finds the
            // command in Commands().
            commands_.push_back(line);
        }
        const std::string verb = VerbOf(line);
        if (verb == "EHLO") {
            const int code = Reply("EHLO", 250);
            if (code != 250) {
                Say(socket, std::to_string(code) + " no\r\n");
                continue;
            }
            Say(socket, "250-test.example\r\n");
            if (script_.offerStartTls && !socket.isEncrypted())
                Say(socket, "250-STARTTLS\r\n");
            Say(socket, "250 8BITMIME\r\n");
        } else if (verb == "STARTTLS") {
            const int code = Reply("STARTTLS", 220);
            Say(socket, std::to_string(code) + " go ahead\r\n");
            if (code != 220)
                continue;
            QFile certificate(QString::fromStdString(kTls + "server.pem"));
            QFile key(QString::fromStdString(kTls + "server.key"));
            certificate.open(QIODevice::ReadOnly);
            key.open(QIODevice::ReadOnly);
            socket.setLocalCertificate(QSslCertificate(certificate.readAll()));
            socket.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
            socket.startServerEncryption();
            // A client that rejects the certificate ends the session here, with STARTTLS as its
            // last recorded command.
            if (!socket.waitForEncrypted(kWaitMs))
                return;
            encrypted_ = true;
        } else if (verb == "DATA") {
            const int code = Reply("DATA", 354);
            Say(socket, std::to_string(code) + " data\r\n");
            if (code != 354)
                continue;
            std::string mail;
            while (ReadLine(socket, line) && line != ".")
                mail += line + "\r\n";
            {
                std::lock_guard<std::mutex> guard(lock_);
                mails_.push_back(mail);
            }
            // The mail is stored already, so a scripted 554 for "." still leaves it in Mails().
            Say(socket, std::to_string(Reply(".", 250)) + " queued\r\n");
        } else if (verb == "QUIT") {
            Say(socket, std::to_string(Reply("QUIT", 221)) + " bye\r\n");
            socket.disconnectFromHost();
            return;
        } else {
            Say(socket, std::to_string(Reply(verb, 250)) + " ok\r\n");
        }
    }
}

} // namespace mail_test
