#include "provisioning/station/presence_probe.h"

#include <algorithm>
#include <exception>

namespace telvar {
namespace {

constexpr std::chrono::milliseconds kProbeStep{50};

bool AnswersProbe(SerialPort& port, Clock& clock) {
    static constexpr std::string_view kProbe = "AT\r";
    port.PurgeReceive();
    port.Write(kProbe.data(), kProbe.size());
    std::string reply;
    for (auto waited = std::chrono::milliseconds{0}; waited < kProbeAnswerWait;
         waited += kProbeStep) {
        clock.Sleep(kProbeStep);
        // Only what has come: a read waits for as many bytes as it asks for.
        char buffer[256];
        for (std::size_t waiting = port.BytesWaiting(); waiting > 0;
             waiting = port.BytesWaiting()) {
            reply.append(buffer, port.Read(buffer, std::min(waiting, sizeof buffer)));
        }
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
