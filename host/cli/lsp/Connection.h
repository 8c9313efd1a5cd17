// JSON-RPC 2.0 over the protocol's framing, with the server's life cycle:
// requests before "initialize" are refused, "shutdown" ends the serving of
// requests and "exit" ends the loop. Every request gets one response: its
// handler's result, or the protocol's error (parse error, invalid request,
// method not found, invalid params, server not initialized). Nothing here
// knows the language; the handlers do.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lsp {

using Json = nlohmann::json;

namespace error {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
inline constexpr int kRequestFailed = -32803;  // a valid request the server cannot carry out
}  // namespace error

// Thrown by a handler: answered as an error response with this code.
class RpcError : public std::runtime_error {
public:
    RpcError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

class Connection {
public:
    using RequestHandler = std::function<Json(const Json& params)>;
    using NotificationHandler = std::function<void(const Json& params)>;
    // Takes one framed message, body and header, for the client.
    using Writer = std::function<void(const std::string& framed)>;

    // The deepest nesting of arrays and objects a message may have.
    static constexpr int kMaxDepth = 64;

    explicit Connection(Writer writer) : m_writer(std::move(writer)) {}

    // "initialize" is a request like any other; the connection only keeps
    // the others back until it has been answered.
    void OnRequest(const std::string& method, RequestHandler handler);
    void OnNotification(const std::string& method, NotificationHandler handler);

    void Notify(const std::string& method, Json params);

    // Serves the messages of `in` until "exit" or the end of the input;
    // answers the exit status: 0 after "shutdown" then "exit", else 1.
    int Serve(std::istream& in);
    // One message's body.
    void Handle(std::string_view body);
    bool Exited() const { return m_exited; }

private:
    void Respond(const Json& id, Json result);
    void Fail(const Json& id, int code, const std::string& message);
    void Send(const Json& message);
    void Dispatch(const Json& message);

    Writer m_writer;
    std::map<std::string, RequestHandler, std::less<>> m_requests;
    std::map<std::string, NotificationHandler, std::less<>> m_notifications;
    bool m_initialized = false;
    bool m_shutDown = false;
    bool m_exited = false;
};

// Frames a body with its Content-Length header.
std::string Frame(const std::string& body);

}  // namespace lsp
