#include "provisioning/station/presence_probe.h"

#include <algorithm>
#include <exception>

namespace telvar {
namespace {

constexpr std::chrono::milliseconds kProbeStep{50};

constexpr std::size_t kLongestProbeReply = 64;

// Only what has come: a read waits for as many bytes as it asks for. A line that talks without
// end is read a buffer at a time, and only the reply's end is kept.
void TakeArrived(SerialPort& port, std::string& reply) {
    char buffer[256];
    if (const std::size_t waiting = port.BytesWaiting(); waiting > 0) {
        reply.append(buffer, port.Read(buffer, std::min(waiting, sizeof buffer)));
    }
    if (reply.size() > kLongestProbeReply) {
        reply.erase(0, reply.size() - kLongestProbeReply);
    }
}

bool AnswersProbe(SerialPort& port, Clock& clock) {
    static constexpr std::string_view kProbe = "AT\r";
    port.PurgeReceive();
    port.Write(kProbe.data(), kProbe.size());
    // Over a network link the answer comes a round trip later than on a cable.
    const std::chrono::milliseconds answerWait = kProbeAnswerWait + port.Link().ReplyDelay();
    std::string reply;
    for (auto waited = std::chrono::milliseconds{0}; waited < answerWait; waited += kProbeStep) {
        clock.Sleep(kProbeStep);
        TakeArrived(port, reply);
        if (reply.find("OK") != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

Presence LookForModem(const SerialPortFactory& makePort, const COXSerialCommConfig& settings,
                      Clock& clock, bool probe) {
    std::unique_ptr<SerialPort> port = makePort();
    COXSerialCommException failure;
    if (!port || !port->Open(settings, &failure)) {
        return {};
    }
    Presence presence;
    try {
        const std::optional<bool> ready = port->DataSetReady();
        presence.reportsLines = ready.has_value();
        presence.present = ready.value_or(false);
        if (!presence.present && probe) {
            presence.probed = true;
            presence.present = AnswersProbe(*port, clock);
        }
    } catch (const std::exception&) {
        presence = {};  // the line failed under the probe: nothing there to talk to
    }
    port->Close();
    return presence;
}

}  // namespace telvar
