// A proxy for the benchmarks that puts a network's latency between a client
// and a database server on this machine: it listens on a socket folder of
// its own and hands every byte on to the server's socket, each way, a fixed
// time after it arrived, as a link with that one-way delay would.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class DelayProxy {
public:
    // Serves the server of `location` (a postgresql:// URI naming its
    // socket folder with host= and its port with port=) with `delayUs`
    // microseconds added each way.
    DelayProxy(const std::string& location, int delayUs);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    // `location` with the proxy's socket folder in place of the server's.
    const std::string& Location() const { return m_location; }

private:
    void Accept();
    // Hands on what `from` sends to `to`, each chunk `m_delayUs` after it arrived.
    void Pump(int from, int to);

    std::string m_folder;
    std::string m_location;
    std::string m_target;  // the server's socket
    int m_delayUs;
    int m_listener = -1;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    std::vector<std::thread> m_pumps;
    std::vector<int> m_sockets;
};

}  // namespace bench
