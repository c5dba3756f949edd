/*
 * Runs a listening socket and one worker thread that serves connections one after another. The
 * worker polls, accepts, checks the peer's address and handles a single message per connection,
 * either a listing request or incoming files. Stop wakes the worker, joins it and then answers the
 * connections still waiting on the listener, which it closes last. The transfer state has no lock
 * of its own: the worker changes it, so others may read it only after the join.
 */
#include "transfer/transfer_service.h"

#include "platform/ini_file.h"
#include "transfer/socket_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace transfer {
namespace {

constexpr int kPollMs = 100;

} // namespace

TransferServiceSettings ReadTransferServiceSettings(const std::filesystem::path& settingsFile)
{
    const platform::IniFile settings(settingsFile);
    TransferServiceSettings result;
    result.allowedPeer = settings.ReadString("WEB", "PEER");
    // A port out of range, such as 70000, leaves the default of 7150 in place.
    const long port = settings.ReadInt("WEB", "PORT", result.port);
    // 0: a free port the system picks.
    if (port >= 0 && port <= 65535)
        result.port = uint16_t(port);
    return result;
}

std::unique_ptr<TransferService> TransferService::Start(const std::filesystem::path& programFolder,
                                                        const TransferServiceSettings& settings)
{
    // Stays 0 when no peer is named, which Run reads as this machine only.
    in_addr peer{};
    if (!settings.allowedPeer.empty() && ::inet_pton(AF_INET, settings.allowedPeer.c_str(), &peer) != 1)
        return nullptr;
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return nullptr;
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(settings.port);
    address.sin_addr.s_addr = settings.allowedPeer.empty() ? htonl(INADDR_LOOPBACK) : htonl(INADDR_ANY);
    // getsockname writes the bound address back, so with port 0 in the settings the port picked by
    // the system reaches Port().
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 8) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener);
        return nullptr;
    }
    return std::unique_ptr<TransferService>(
        new TransferService(listener, ntohs(address.sin_port), peer.s_addr, programFolder / kDestinationFolderName));
}

TransferService::TransferService(int listener, uint16_t port, uint32_t allowedPeer, std::filesystem::path destination)
    : listener_(listener), port_(port), allowedPeer_(allowedPeer), destinationRoot_(std::move(destination))
{
    // Started in the body, once every member is initialised, because Run uses them at once.
    worker_ = std::thread([this] { Run(); });
}

TransferService::~TransferService()
{
    Stop();
}

void TransferService::Stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!worker_.joinable())
        return;
    {
        // Setting the flag and reading serving_ under one lock leaves no gap: either Run sees the
        // flag before it serves, or the connection is already recorded here and gets shut down.
        std::lock_guard<std::mutex> guard(servingLock_);
        stop_ = true;
        if (serving_ >= 0)
            ::shutdown(serving_, SHUT_RDWR); // a peer that says nothing does not hold up the end
    }
    // The join comes before the drain, so two threads do not accept from the listener at once.
    worker_.join();
    DrainTransferQueue();
    ::close(listener_);
}

void TransferService::Run()
{
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The time-out bounds how long an idle worker takes to notice stop_, about 100 ms.
        if (::poll(&waiting, 1, kPollMs) <= 0)
            continue;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int connection = ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const bool allowed = allowedPeer_ == 0 ? peer.sin_addr.s_addr == htonl(INADDR_LOOPBACK)
                                               : peer.sin_addr.s_addr == allowedPeer_;
        if (!allowed) {
            ::close(connection);
            continue;
        }
        // From here the stream owns the descriptor and closes it on each way out of this pass, the
        // break included.
        SocketStream stream(connection);
        {
            std::lock_guard<std::mutex> guard(servingLock_);
            if (stop_)
                break;
            serving_ = connection;
        }
        Serve(stream);
        std::lock_guard<std::mutex> guard(servingLock_);
        // Cleared before `stream` closes the descriptor at the end of the pass. Otherwise Stop
        // could shut down a number the system had already given to something else.
        serving_ = -1;
    }
}

// One message per connection: a request for a folder's listing, or the
// files of a peer's folder.
void TransferService::Serve(SocketStream& stream)
{
    ArchiveReader in(stream);
    CMessage message;
    if (!message.Load(in))
        return;
    // One name without values is a request; everything else is applied as a transfer, whose file
    // bytes follow on the same stream.
    if (message.names.size() == 1 && message.values.empty()) {
        ArchiveWriter out(stream);
        AnswerFolderRequest(out, message, destinationRoot_, state_);
        return;
    }
    ReceiveFolderFiles(in, message, destinationRoot_, state_);
}

void TransferService::DrainTransferQueue()
{
    // Non-blocking, so accept4 fails once the queue is empty instead of waiting for another peer.
    const int flags = ::fcntl(listener_, F_GETFL);
    ::fcntl(listener_, F_SETFL, flags | O_NONBLOCK);
    std::vector<std::unique_ptr<SocketStream>> queue;
    for (int connection; (connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        queue.push_back(std::make_unique<SocketStream>(connection, 5));
    // Every waiting peer gets its empty message before any drain, which may
    // wait out a peer that stays silent.
    CMessage empty;
    for (const auto& connection : queue) {
        // The writer's destructor sends the message at the end of each pass: 8 bytes, the kind -1
        // and two zero counts.
        ArchiveWriter out(*connection);
        empty.Serialize(out);
    }
    for (const auto& connection : queue)
        connection->ShutdownAndDrain();
}

} // namespace transfer
