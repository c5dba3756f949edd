/*
 * Runs the real service and talks to it over loopback sockets, then judges it by the files it
 * leaves and the bytes it answers. Each test works in its own temporary folder and starts the
 * service with port 0, connecting to whatever Port() reports. Helpers open a connection, build a
 * message with one file behind it, and wait for the service to close, so that the disk can be
 * examined without sleeping. The last test goes through the start and shutdown hooks and watches
 * the settings file instead.
 */
#include "transfer/transfer_service.h"

#include "platform/ini_file.h"
#include "platform/temporary_folder.h"
#include "transfer/file_checksum.h"
#include "transfer/socket_stream.h"
#include "transfer/transfer_hooks.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace transfer {
namespace {

// Answers null when the connection fails. The descriptor is closed here only in that case;
// otherwise the returned stream owns it.
std::unique_ptr<SocketStream> Connect(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SocketStream>(fd, 5);
}

// Sends the bytes, ends the sending side and waits until the service closes.
void SendAndWaitForClose(SocketStream& peer, const std::string& bytes)
{
    // The result is not looked at, because a peer that is turned away may find the connection
    // already closed.
    peer.Write(bytes.data(), bytes.size());
    peer.ShutdownAndDrain();
}

// The message carries the name and the checksum of the content; the content follows in the same
// archive as a count and the raw bytes. The writer's scope ends before the collected bytes are
// returned.
std::string FilesMessage(const std::string& name, const std::string& bytes)
{
    struct Collect : ByteStream {
        std::string bytes;
        bool Read(void*, size_t) override { return false; }
        bool Write(const void* data, size_t size) override
        {
            bytes.append(static_cast<const char*>(data), size);
            return true;
        }
    } stream;
    {
        ArchiveWriter out(stream);
        CMessage message;
        message.names = {name};
        message.values = {FileChecksum(bytes)};
        message.Serialize(out);
        out.Count(uint32_t(bytes.size()));
        out.Bytes(bytes.data(), bytes.size());
    }
    return stream.bytes;
}

TEST(TransferService, TakesFilesFromAPeerOnThisMachineIntoItsFolderOnly)
{
    platform::TemporaryFolder program;
    auto service = TransferService::Start(program.Path(), {"", 0});
    ASSERT_TRUE(service);
    // One plain name, one that climbs out of the folder with "..", and one absolute path. Each
    // goes over a connection of its own, so a refused name cannot affect the next.
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"a.txt", "from peer"},
                                      {"..\\escaped.txt", "x"}, {"/tmp/ambrel-service-abs.txt", "x"}}) {
        auto peer = Connect(service->Port());
        ASSERT_TRUE(peer);
        SendAndWaitForClose(*peer, FilesMessage(name, bytes));
    }
    EXPECT_EQ(program.Read("WEB_VRL_DST/a.txt"), "from peer");
    EXPECT_FALSE(std::filesystem::exists(program / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/ambrel-service-abs.txt"));

    auto peer = Connect(service->Port());
    // A kind with all bits set, one name "dst" and no values: 4 + 2 + 4 + 2 = 12 bytes. The
    // sending side stays open, since the answer comes back on the same connection.
    const std::string request = std::string("\xff\xff\xff\xff\x01\x00\x03" "dst" "\x00\x00", 12);
    peer->Write(request.data(), request.size());
    ArchiveReader in(*peer);
    CMessage listing;
    ASSERT_TRUE(listing.Load(in));
    EXPECT_EQ(listing.kind, CMessage::kFolderListing);
    // The exact list also shows that neither of the other two names was stored in the folder in
    // some altered form.
    EXPECT_EQ(listing.names, std::vector<std::string>{"a.txt"});
}

TEST(TransferService, APeerOtherThanTheAllowedOneIsTurnedAway)
{
    platform::TemporaryFolder program;
    EXPECT_FALSE(TransferService::Start(program.Path(), {"not an address", 0}));
    // This address is from a block reserved for documentation, so a loopback peer cannot match it.
    // Connecting still succeeds below; the refusal shows only in what the service does with the
    // data.
    auto service = TransferService::Start(program.Path(), {"192.0.2.7", 0});
    ASSERT_TRUE(service);
    auto peer = Connect(service->Port());
    ASSERT_TRUE(peer);
    SendAndWaitForClose(*peer, FilesMessage("a.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists(program / "WEB_VRL_DST"));
}

TEST(TransferService, StoppingSendsWaitingPeersAnEmptyMessage)
{
    platform::TemporaryFolder program;
    auto service = TransferService::Start(program.Path(), {"", 0});
    ASSERT_TRUE(service);
    auto silent = Connect(service->Port()); // taken first, says nothing
    ASSERT_TRUE(silent);
    auto waiting = Connect(service->Port());
    ASSERT_TRUE(waiting);
    // Stop runs on its own thread because it does not finish while the waiting peer is connected,
    // and this thread must first read the farewell and then close.
    std::thread stopping([&] { service->Stop(); });
    char bytes[8];
    ASSERT_TRUE(waiting->Read(bytes, sizeof bytes));
    // The kind with all bits set and two zero counts: 4 + 2 + 2 = 8 bytes.
    EXPECT_EQ(std::string(bytes, 8), std::string("\xff\xff\xff\xff\x00\x00\x00\x00", 8));
    waiting.reset(); // closes: the drain ends
    stopping.join();
}

TEST(TransferService, ShutdownWithoutARunningServiceWritesNothing)
{
    platform::TemporaryFolder program;
    const std::string state = "[WEB]\r\nPORT=0\r\n[INI]\r\nEDIT_X=8\r\n";
    program.Write("VARLO40K.IN2", state);
    StartTransferService(program / "VARLO40K.IN2");
    ShutdownTransferService();
    // The whole text is compared, so even a rewrite that kept the values but changed the layout
    // would fail.
    EXPECT_EQ(program.Read("VARLO40K.IN2"), state);
    // The settings file must still be the only entry: no folder for received files was made.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program.Path()), {}), 1);

    ASSERT_TRUE(RunTransferService(program / "VARLO40K.IN2", program.Path()));
    ShutdownTransferService();
    EXPECT_EQ(platform::IniFile(program / "VARLO40K.IN2").ReadString("WEB", "SERVICE"), "YES");
    const std::string after = program.Read("VARLO40K.IN2");
    ShutdownTransferService(); // the service is gone: nothing more is written
    EXPECT_EQ(program.Read("VARLO40K.IN2"), after);
}

} // namespace
} // namespace transfer
