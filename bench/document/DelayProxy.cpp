/*
 * Relays Unix socket connections to a PostgreSQL server and holds back the bytes of both
 * directions by a fixed delay. The constructor listens in a folder of its own and derives a
 * location that leads clients there; one thread accepts, and a connection gets two pumps, one for
 * each direction. The lists of sockets and pumps have no lock: the accepting thread alone fills
 * them, and the destructor reads them only after joining it.
 */
#include "bench/document/DelayProxy.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <cstdlib>
#include <stdexcept>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace bench {
namespace {

// The value of `key=` in the query of `uri`, and where it stands.
std::string QueryValue(const std::string& uri, const std::string& key, std::size_t& at, std::size_t& length)
{
    at = uri.find(key + "=");
    if (at == std::string::npos)
        throw std::runtime_error("the location names no " + key);
    // From here `at` is the start of the value: in "?host=/tmp/pg&port=5433" the host has length
    // 7, up to the '&'.
    at += key.size() + 1;
    const std::size_t end = uri.find('&', at);
    length = (end == std::string::npos ? uri.size() : end) - at;
    return uri.substr(at, length);
}

sockaddr_un Address(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as the array is refused too, as the zero that ends it needs a place.
    if (path.size() >= sizeof(address.sun_path))
        throw std::runtime_error("socket path too long: " + path);
    path.copy(address.sun_path, path.size());
    return address;
}

bool WriteAll(int socket, const char* data, ssize_t size)
{
    // A stream socket may take only part of the data, so the rest is offered again until nothing
    // is left.
    while (size > 0) {
        const ssize_t written = write(socket, data, static_cast<std::size_t>(size));
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

DelayProxy::DelayProxy(const std::string& location, int delayUs) : m_delayUs(delayUs)
{
    std::size_t hostAt = 0;
    std::size_t hostLength = 0;
    std::size_t portAt = 0;
    std::size_t portLength = 0;
    const std::string host = QueryValue(location, "host", hostAt, hostLength);
    // PostgreSQL clients look for this file name in the host folder. The proxy's socket bears the
    // same name, so replacing the host alone redirects them and the port stays as it is.
    const std::string socketName = "/.s.PGSQL." + QueryValue(location, "port", portAt, portLength);
    m_target = host + socketName;
    char folder[] = "/tmp/quill-proxy.XXXXXX";
    if (mkdtemp(folder) == nullptr)
        throw std::runtime_error("cannot make the proxy's folder");
    m_folder = folder;
    m_location = location;
    m_location.replace(hostAt, hostLength, m_folder);

    m_listener = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = Address(m_folder + socketName);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_listener, 16) != 0)
        throw std::runtime_error("the proxy cannot listen at " + m_folder);
    m_acceptor = std::thread([this] { Accept(); });
}

DelayProxy::~DelayProxy()
{
    // The order matters: the acceptor ends first so that no pump is added any more, the shutdown
    // wakes pumps blocked in read, and the descriptors are closed only when no pump can still use
    // them. The socket file goes before its folder, which rmdir removes only when empty.
    m_stopping = true;
    m_acceptor.join();
    for (int socket : m_sockets)
        shutdown(socket, SHUT_RDWR);
    for (std::thread& pump : m_pumps)
        pump.join();
    for (int socket : m_sockets)
        close(socket);
    close(m_listener);
    unlink((m_folder + m_target.substr(m_target.rfind('/'))).c_str());
    rmdir(m_folder.c_str());
}

void DelayProxy::Accept()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The wait ends after 50 ms at the latest, so that m_stopping is noticed without a new
        // client.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        const int server = socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = Address(m_target);
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            close(client);
            if (server >= 0)
                close(server);
            continue;
        }
        m_sockets.push_back(client);
        m_sockets.push_back(server);
        m_pumps.emplace_back([this, client, server] { Pump(client, server); });
        m_pumps.emplace_back([this, client, server] { Pump(server, client); });
    }
}

// The reader takes each chunk as it arrives and the writer hands it on at
// its own time, so that chunks that follow each other closely are delayed
// once each, not one after the other.
void DelayProxy::Pump(int from, int to)
{
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        Clock::time_point due;
        std::string bytes;
    };
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Chunk> chunks;
    bool ended = false;
    std::thread writer([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // After the end of input the writer still hands on what is queued; it stops only when
            // the queue is empty too.
            arrived.wait(lock, [&] { return ended || !chunks.empty(); });
            if (chunks.empty())
                break;
            Chunk chunk = std::move(chunks.front());
            chunks.pop_front();
            // Unlocked while sleeping and writing, so that the reader can go on stamping new
            // chunks with their arrival.
            lock.unlock();
            std::this_thread::sleep_until(chunk.due);
            const bool written = WriteAll(to, chunk.bytes.data(), static_cast<ssize_t>(chunk.bytes.size()));
            lock.lock();
            if (!written)
                break;
        }
        // Passes the end of the stream on, while the opposite direction can still carry data.
        shutdown(to, SHUT_WR);
    });
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got <= 0)
            break;
        // With a delay of 500 us, chunks read at 0 and 100 us are due at 500 and 600 us, not at
        // 500 and 1000.
        const Clock::time_point due = Clock::now() + std::chrono::microseconds(m_delayUs);
        std::lock_guard<std::mutex> lock(mutex);
        chunks.push_back({due, std::string(buffer.data(), static_cast<std::size_t>(got))});
        arrived.notify_one();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        arrived.notify_one();
    }
    // The writer uses this call's locals by reference, so it must end before they do.
    writer.join();
}

}  // namespace bench
