// A mail server on 127.0.0.1 for tests: answers each command with the code
// the test asks for, records what the client said, and can offer STARTTLS
// with the test certificate. It serves on a thread of its own.
#pragma once

#include <QThread>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace mail_test {

struct SmtpScript {
    int greeting = 220;
    bool silent = false;        // accepts, never greets
    bool offerStartTls = false;
    // Reply codes by command verb (EHLO, HELO, STARTTLS, MAIL, RCPT, DATA,
    // "." for the end of the data, QUIT); the usual success where absent.
    std::map<std::string, int> replies;

    SmtpScript& Greeting(int code) { greeting = code; return *this; }
    SmtpScript& Silent() { silent = true; return *this; }
    SmtpScript& OfferStartTls() { offerStartTls = true; return *this; }
    SmtpScript& Reply(const std::string& verb, int code) { replies[verb] = code; return *this; }
};

class ScriptedSmtpServer : public QThread {
public:
    explicit ScriptedSmtpServer(SmtpScript script);
    ~ScriptedSmtpServer() override;

    uint16_t Port() const { return port_; }
    int Connections() const { return connections_; }
    // Waits (at most 5 s) until `count` sessions have ended on either side.
    bool WaitForSessions(int count) const;
    // Every line the client sent outside the mail data, as it came.
    std::vector<std::string> Commands() const;
    // The data of each mail up to (without) the "." line, dot-stuffing kept.
    std::vector<std::string> Mails() const;
    // True when a session went over TLS.
    bool Encrypted() const { return encrypted_; }

protected:
    void run() override;

private:
    int Reply(const std::string& verb, int fallback) const;
    void Serve(qintptr descriptor);

    SmtpScript script_;
    std::atomic<uint16_t> port_{0};
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> ended_{0};
    std::atomic<bool> encrypted_{false};
    mutable std::mutex lock_;
    std::vector<std::string> commands_;
    std::vector<std::string> mails_;
};

// The test authority's certificate, for clients that must trust the server.
std::string TestCaPath();

} // namespace mail_test
