/*
 * Turns a stream of framed JSON messages into handler calls and writes the framed answers. Serve
 * reads one body at a time and passes it to Handle, which checks nesting, parses it and gives the
 * value to Dispatch. Dispatch looks the method up in one of two handler maps, for requests or
 * notifications, and answers a request through Respond or Fail. The flags for initialized, shut
 * down and exited are shared across messages and decide what is accepted next, so handlers have to
 * be registered before their messages arrive.
 */
#include "host/cli/lsp/Connection.h"

#include "host/cli/lsp/MessageReader.h"

namespace lsp {
namespace {

// Whether the nesting of arrays and objects outside strings stays within
// `limit`; a cheap look before parsing, so that no input can make the
// parser or the value go deep.
bool NestingWithin(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so the escaped quote in "a\"[" does not
            // end the string and the bracket is not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" fails at the third bracket, when depth becomes 3.
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // Unbalanced brackets pass here too; rejecting them is left to the parser.
    return true;
}

bool IsValidId(const Json& id) { return id.is_string() || id.is_number_integer() || id.is_number_unsigned(); }

}  // namespace

std::string Frame(const std::string& body)
{
    // The length counts bytes, not characters: a body holding one two-byte UTF-8 letter between
    // quotes gives 4.
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void Connection::OnRequest(const std::string& method, RequestHandler handler)
{
    m_requests[method] = std::move(handler);
}

void Connection::OnNotification(const std::string& method, NotificationHandler handler)
{
    m_notifications[method] = std::move(handler);
}

void Connection::Send(const Json& message)
{
    // Invalid UTF-8 from a client's text comes back replaced, never as an exception.
    m_writer(Frame(message.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

void Connection::Notify(const std::string& method, Json params)
{
    Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void Connection::Respond(const Json& id, Json result)
{
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Connection::Fail(const Json& id, int code, const std::string& message)
{
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Connection::Handle(std::string_view body)
{
    // The id is still unread at this point, so the error carries a null id.
    if (!NestingWithin(body, kMaxDepth)) {
        Fail(nullptr, error::kParseError, "the message nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    // The last argument turns exceptions off: bad input yields a discarded value, which has to be
    // tested before use.
    Json message = Json::parse(body.begin(), body.end(), nullptr, false);
    if (message.is_discarded()) {
        Fail(nullptr, error::kParseError, "the message is no JSON");
        return;
    }
    Dispatch(message);
}

void Connection::Dispatch(const Json& message)
{
    const bool isObject = message.is_object();
    const Json id = isObject && message.contains("id") ? message["id"] : Json();
    // The presence of the key decides, not its value: a message with "id": null counts as a
    // request and is then refused for its invalid id.
    const bool isRequest = isObject && message.contains("id");
    if (!isObject || !message.contains("method") || !message["method"].is_string() ||
        (isRequest && !IsValidId(id))) {
        // A response from the client (to a request we never send) is no fault.
        if (isObject && !message.contains("method") && (message.contains("result") || message.contains("error")))
            return;
        Fail(isRequest && IsValidId(id) ? id : Json(), error::kInvalidRequest, "not a request or a notification");
        return;
    }
    const std::string& method = message["method"].get_ref<const std::string&>();
    const Json params = message.contains("params") ? message["params"] : Json::object();
    if (!isRequest) {
        // Tested before the initialized check, so a client can end the conversation at any stage.
        if (method == "exit") {
            m_exited = true;
            return;
        }
        const auto handler = m_notifications.find(method);
        if (!m_initialized || handler == m_notifications.end())
            return;
        try {
            handler->second(params);
        } catch (const std::exception&) {
            // A notification has no answer: a malformed one changes nothing.
        }
        return;
    }
    // This comes before the shutdown branch, so a shutdown sent before initialize is refused and
    // leaves m_shutDown unset.
    if (method != "initialize" && !m_initialized) {
        Fail(id, error::kServerNotInitialized, "the server is not initialized");
        return;
    }
    if (m_shutDown) {
        Fail(id, error::kInvalidRequest, "the server is shut down");
        return;
    }
    if (method == "shutdown") {
        m_shutDown = true;
        Respond(id, nullptr);
        return;
    }
    if (method == "initialize" && m_initialized) {
        Fail(id, error::kInvalidRequest, "the server is initialized already");
        return;
    }
    const auto handler = m_requests.find(method);
    if (handler == m_requests.end()) {
        Fail(id, error::kMethodNotFound, "no such method: " + method);
        return;
    }
    try {
        Json result = handler->second(params);
        // Set only once the handler has returned; if it throws, the client may send initialize
        // again.
        if (method == "initialize")
            m_initialized = true;
        Respond(id, std::move(result));
    } catch (const RpcError& e) {
        Fail(id, e.Code(), e.what());
    } catch (const Json::exception& e) {
        // Must precede the std::exception clause, its base class, or wrongly typed params would be
        // reported as internal errors.
        Fail(id, error::kInvalidParams, std::string("invalid params: ") + e.what());
    } catch (const std::exception& e) {
        Fail(id, error::kInternalError, e.what());
    }
}

int Connection::Serve(std::istream& in)
{
    MessageReader reader(in);
    std::string body;
    while (!m_exited) {
        const MessageReader::Status status = reader.Next(body);
        if (status == MessageReader::Status::End)
            break;
        if (status == MessageReader::Status::BrokenHeader)
            Fail(nullptr, error::kParseError, "a header without a sound Content-Length");
        else
            Handle(body);
    }
    // Input that ends without an exit notification gives 1, even after a shutdown.
    return m_shutDown && m_exited ? 0 : 1;
}

}  // namespace lsp
