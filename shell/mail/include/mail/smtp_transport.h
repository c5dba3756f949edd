// The byte stream under an SMTP conversation. The Qt layer provides one
// over QSslSocket; every call gives up after the transport's time-out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mail {

class SmtpTransport {
public:
    virtual ~SmtpTransport() = default;
    virtual bool Open(const std::string& host, uint16_t port) = 0;
    // True when the connected peer is this machine.
    virtual bool IsLoopbackPeer() const = 0;
    virtual bool Write(std::string_view bytes) = 0;
    // One line without its line end; nothing on time-out, close or a line
    // longer than a reply can be.
    virtual std::optional<std::string> ReadLine() = 0;
    // The TLS handshake, the server's certificate verified for `host`.
    virtual bool StartTls(const std::string& host) = 0;
    virtual void Close() = 0;
};

// Makes the transport of one conversation.
using TransportFactory = std::function<std::unique_ptr<SmtpTransport>()>;

} // namespace mail
