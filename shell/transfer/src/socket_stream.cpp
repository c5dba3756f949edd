/*
 * Moves exact byte counts over a connected socket that it owns. Reads and writes loop until the
 * full size has passed, since one call to the system may move less, and report failure as a plain
 * false.
 */
#include "transfer/socket_stream.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace transfer {

SocketStream::SocketStream(int fd, int timeoutSeconds) : fd_(fd)
{
    // The limit holds for a single recv or send, not for a whole Read or Write.
    timeval timeout{timeoutSeconds, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

SocketStream::~SocketStream()
{
    ::close(fd_);
}

bool SocketStream::Read(void* out, size_t size)
{
    char* at = static_cast<char*>(out);
    while (size > 0) {
        const ssize_t got = ::recv(fd_, at, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // 0 means the peer closed; a time-out arrives as -1 with an errno other than EINTR.
        if (got <= 0)
            return false;
        at += got;
        size -= size_t(got);
    }
    return true;
}

bool SocketStream::Write(const void* data, size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which ends the
        // process by default.
        const ssize_t sent = ::send(fd_, at, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        at += sent;
        size -= size_t(sent);
    }
    return true;
}

void SocketStream::ShutdownAndDrain()
{
    ::shutdown(fd_, SHUT_WR);
    char buffer[256];
    for (ssize_t got; (got = ::recv(fd_, buffer, sizeof buffer, 0)) > 0 || (got < 0 && errno == EINTR);) {
    }
}

} // namespace transfer
