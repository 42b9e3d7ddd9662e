#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "link/byte_escape.h"
#include "link/clock.h"
#include "link/modem_seams.h"
#include "serial/serial_port.h"

namespace telvar {

// A port that passes every call on to another one and writes a line into a log for each thing
// that happened on the line, with the time since the log began, in seconds:
//
//      0.000 open COM1 9600 8N1 flow 0
//      0.000 note tcp://10.1.2.3:4001 is raw TCP: the line settings cannot be set; ...
//      0.000 > "+++"
//      2.450 < "OKSD\r\n"
//      2.700 purge
//      9.100 ! COM1: I/O Error !
//      9.300 link round trip 310 ms, margin 48 ms
//     17.600 confirm delivery
//     17.601 close
//
// ">" is what the program wrote, "<" what it read; bytes outside printable ASCII are C-escaped.
// The open line names the port as its failures do (the COM name, or the device or server the
// user named). What the port has to say about the line ("note") is logged once per log, however
// often the port opens. A failed call is logged with "!" and the failure's message and then
// thrown on as it was. The link's round trip and margin are logged each time the figure the
// exchange waits by changes, at the step that uses it; a local line has none.
class TranscriptPort : public SerialPort {
public:
    // The notices already in the log; ports that share a log share it, so that each notice
    // stands in the log once.
    using LoggedNotices = std::set<std::string>;

    TranscriptPort(std::unique_ptr<SerialPort> port, std::ostream& log, const Clock& clock,
                   std::chrono::milliseconds start,
                   std::shared_ptr<LoggedNotices> notices = std::make_shared<LoggedNotices>());

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override;
    void Close() override;
    bool IsOpen() const override { return port_->IsOpen(); }
    void Write(const char* bytes, std::size_t count) override;
    std::size_t Read(char* buffer, std::size_t count) override;
    std::size_t BytesWaiting() override;
    void PurgeReceive() override;
    void PurgeTransmit() override;
    void ConfirmDelivery() override;
    std::string Notice() const override { return port_->Notice(); }
    LinkTiming Link() const override;
    void Attend() override { port_->Attend(); }
    std::optional<bool> DataSetReady() override { return port_->DataSetReady(); }

private:
    void Log(std::string_view event) const;
    template <class Call>
    auto Logged(Call call) -> decltype(call());

    std::unique_ptr<SerialPort> port_;
    std::ostream& log_;
    const Clock& clock_;
    std::chrono::milliseconds start_;
    std::shared_ptr<LoggedNotices> notices_;
    mutable LinkTiming loggedLink_;
};

// A port and its line settings as the log shows them: "COM1 9600 8N1 flow 0".
std::string LineSettingsText(std::string_view portName, const COXSerialCommConfig& settings);

// Every port made by inner, wrapped so that it records into log; times count from the call.
SerialPortFactory TranscriptPortFactory(SerialPortFactory inner, std::ostream& log,
                                        const Clock& clock);

}  // namespace telvar
