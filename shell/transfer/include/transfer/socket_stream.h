// A connected socket as the transfer's byte stream. Each send and receive
// gives up after the time-out (60 s).
#pragma once

#include "transfer/transfer_archive.h"

namespace transfer {

class SocketStream : public ByteStream {
public:
    static constexpr int kTimeoutSeconds = 60;

    // Takes over the socket and closes it at the end.
    explicit SocketStream(int fd, int timeoutSeconds = kTimeoutSeconds);
    ~SocketStream() override;
    SocketStream(const SocketStream&) = delete;
    SocketStream& operator=(const SocketStream&) = delete;

    bool Read(void* out, size_t size) override;
    bool Write(const void* data, size_t size) override;
    // Ends the sending side and reads until the peer closes (or times out).
    void ShutdownAndDrain();
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

} // namespace transfer
