// The folder transfer service: listens for peers and, for each connection,
// answers a folder request with the destination's listing or takes the
// files a peer sends into WEB_VRL_DST of the program folder. It listens on
// 127.0.0.1 only, unless the settings name the one peer address allowed.
// Nothing in the program starts it.
#pragma once

#include "transfer/folder_transfer.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace transfer {

struct TransferServiceSettings {
    std::string allowedPeer; // an IPv4 address; empty: this machine only
    uint16_t port = 7150;
};

// [WEB] PEER and PORT of a settings file.
TransferServiceSettings ReadTransferServiceSettings(const std::filesystem::path& settingsFile);

class TransferService {
public:
    // Nothing when the address is not one or the port cannot be bound.
    static std::unique_ptr<TransferService> Start(const std::filesystem::path& programFolder,
                                                  const TransferServiceSettings& settings);
    ~TransferService(); // Stop()
    TransferService(const TransferService&) = delete;
    TransferService& operator=(const TransferService&) = delete;

    uint16_t Port() const { return port_; }
    // Ends the worker; connections still waiting get an empty message
    // (kind -1) and are closed once the peer has closed its side.
    void Stop();
    // The transfer's state; read it after Stop.
    const TransferState& State() const { return state_; }

private:
    TransferService(int listener, uint16_t port, uint32_t allowedPeer, std::filesystem::path programFolder);
    void Run();
    void Serve(class SocketStream& stream);
    void DrainTransferQueue();

    int listener_;
    uint16_t port_;
    uint32_t allowedPeer_; // network order; 0 when only this machine may connect
    std::filesystem::path destinationRoot_;
    TransferState state_;
    std::atomic<bool> stop_{false};
    std::mutex servingLock_;
    int serving_ = -1; // the connection being served, shut down by Stop
    std::thread worker_;
};

} // namespace transfer
