#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "serial/tcp_connector.h"

namespace telvar::testing {

// One step of a device server's script: once the client has sent awaited (after what the
// previous steps awaited), the server sends answer. An empty awaited answers at once.
struct ServerStep {
    std::string awaited;
    std::string answer;
};

// A device server played by a script at the far end of a socket pair, on a thread of its own,
// so that the port under test runs its real reads, writes and waits against it.
class ScriptedServer {
public:
    // closeAtEnd: the server closes the connection once the script has run.
    explicit ScriptedServer(std::vector<ServerStep> script, bool closeAtEnd = false);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // Hands the port the client end of the pair (once).
    NetworkConnector Connector();
    // Sends bytes to the client now, outside the script.
    void Send(const std::string& bytes);
    // Closes the server's end, as a server that goes away does.
    void Close();
    // Waits until the client has sent bytes that contain text, at most timeout; whether it has.
    bool AwaitReceived(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until the client has closed its end, at most timeout; whether it has.
    bool AwaitClientClosed(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Everything the client has sent so far.
    std::string Received();

private:
    void Serve();
    void RunScript();

    std::vector<ServerStep> script_;
    bool closeAtEnd_;
    std::size_t nextStep_ = 0;
    std::size_t searchFrom_ = 0;
    int server_ = -1;
    int client_ = -1;
    int stop_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string received_;
    bool clientClosed_ = false;
    std::thread thread_;
};

// What a server sends in answer to a COM-PORT-OPTION command: the command + 100 and the value.
std::string ComPortAnswerBytes(std::uint8_t command, std::uint32_t value);

}  // namespace telvar::testing
