#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "fakes/event_log.h"
#include "fakes/forwarding_port.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/simulated_run_records.h"
#include "fakes/wizard_operations.h"
#include "link/virtual_clock.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar::testing {

// Forwards to the port a test keeps and logs "open <baud>" and "close" into the test's event
// log, so that the order of port, window and message events can be checked. It can fail the
// Open with a given number (0 = the first) as a port another program took would.
class LoggedPort : public ForwardingPort {
public:
    LoggedPort(SerialPort& port, EventLog& log, int& opens, std::optional<int> failOpen)
        : ForwardingPort(port), log_(log), opens_(opens), failOpen_(failOpen) {}

    bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) override {
        log_.push_back("open " + std::to_string(settings.baudRate));
        if (failOpen_ && *failOpen_ == opens_++) {
            failure->cause = kCauseCannotOpen;
            failure->portName = settings.PortName();
            return false;
        }
        return ForwardingPort::Open(settings, failure);
    }
    void Close() override {
        if (IsOpen()) {
            log_.push_back("close");
        }
        ForwardingPort::Close();
    }

private:
    EventLog& log_;
    int& opens_;
    std::optional<int> failOpen_;
};

// A site's configuration with something in every self-dial field: the COM page at COM3, 19200
// bit/s, 7 data bits, odd parity, 2 stop bits, XON/XOFF.
inline void ConfigureSite(CModemWizardApp& app, int modemType) {
    app.readConfig.modemType = modemType;
    app.comSetup.committed = {
        2, 19200, Parity::kOdd, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
    SelfDialSettings& selfDial = app.selfdialSetup.committed;
    selfDial.phoneNumber1 = "5551234";
    selfDial.phoneNumber2 = "5559876";
    selfDial.enableSelfDial = 1;
    selfDial.dialOrder = DialOrder::kAlternate;
    selfDial.transmitId = 1;
    selfDial.idMessage = "PUMP 7";
    selfDial.ackMessage = "ACK";
    selfDial.blockUntilConnection = 1;
    selfDial.continuousConnection = 1;
}

// A modem operation against a simulated modem on the virtual clock, with recording progress
// windows and message boxes. Every setting page starts with its flags cleared, so a test sees
// whether a run set them.
class ModemRunTest : public ::testing::Test {
protected:
    ModemRunTest() {
        app.ForEachSettingPage([](SettingPage& page) { page.ClearFlags(); });
    }

    void StartModem(SimOptions options) {
        port.reset();
        simulator.emplace(std::move(options));
        port.emplace(*simulator, clock);
    }

    static SimOptions Kind(ModemKind kind) {
        SimOptions options;
        options.kind = kind;
        return options;
    }

    ModemSeams Seams() { return SeamsFor(*port); }
    ModemSeams SeamsFor(SerialPort& target) {
        return {[this, &target] {
                    return std::make_unique<LoggedPort>(target, log, opens, failOpenNumber);
                },
                clock, progress, messages};
    }

    // Each write as "<ms> <bytes>", the time being the virtual clock's at the write.
    Strings TimedWrites() const { return TimedWritesOf(*port); }

    // The writes made at or after fromMs, with their times counted from startMs.
    Strings TimedWritesFrom(int fromMs, int startMs = 0) const {
        return TimedWritesOf(*port, fromMs, startMs);
    }

    Ints WaitsMs() const { return WaitsMsOf(clock); }

    // The progress window's story: captions, ranges and positions set, with each run of single
    // steps shown as "steps <n>".
    Strings ProgressStory() const {
        Strings story;
        int position = 0;
        int steps = 0;
        auto flush = [&] {
            if (steps > 0) {
                story.push_back("steps " + std::to_string(steps));
                steps = 0;
            }
        };
        for (const std::string& event : log) {
            if (event.starts_with("position ")) {
                const int next = std::stoi(event.substr(9));
                if (next == position + 1) {
                    ++steps;
                } else {
                    flush();
                    story.push_back(event);
                }
                position = next;
            } else if (event.starts_with("caption ") || event.starts_with("range ")) {
                flush();
                story.push_back(event);
            }
        }
        flush();
        return story;
    }

    bool AllWritten() {
        bool all = true;
        app.ForEachSettingPage([&](SettingPage& page) { all = all && page.written; });
        return all;
    }
    bool NoneWritten() {
        bool none = true;
        app.ForEachSettingPage([&](SettingPage& page) { none = none && !page.written; });
        return none;
    }

    // The run showed exactly these messages, and was over (port closed, window gone) with
    // nothing left open.
    void ExpectMessages(const Strings& expected) {
        EXPECT_EQ(messages.shown, expected);
        EXPECT_EQ(progress.OpenWindows(), 0);
        if (port) {
            EXPECT_FALSE(port->IsOpen());
        }
    }

    // The last message came after the window went and the port closed (the run's end), or
    // while both were still there (a message of a failing step).
    void ExpectLastMessageAfterClosing(bool afterClosing) {
        ASSERT_FALSE(messages.shown.empty());
        const int shownAt = IndexOf(log, "message " + messages.shown.back());
        const int closedAt = LastIndexOf("close");
        const int destroyedAt = LastIndexOf("destroy");
        EXPECT_EQ(closedAt < shownAt, afterClosing) << ::testing::PrintToString(log);
        EXPECT_EQ(destroyedAt < shownAt, afterClosing) << ::testing::PrintToString(log);
    }

    int LastIndexOf(const std::string& event) const {
        for (int i = static_cast<int>(log.size()) - 1; i >= 0; --i) {
            if (log[static_cast<std::size_t>(i)] == event) {
                return i;
            }
        }
        return -1;
    }

    CModemWizardApp app;
    VirtualClock clock;
    EventLog log;
    RecordingProgressFactory progress{log};
    RecordingMessages messages{log};
    std::optional<ModemSimulator> simulator;
    std::optional<SimulatedSerialPort> port;
    int opens = 0;
    std::optional<int> failOpenNumber;
};

inline int Sum(const Ints& values) {
    int total = 0;
    for (int v : values) {
        total += v;
    }
    return total;
}

// A status reply as a TELVAR-2 sends it: "M=", the unused 4 digits, the two message fields with
// their length bytes, the nine "S" fields given as 24 digits, the version, "\r\n".
inline std::string StatusReplyWith(const std::string& idHex64, const std::string& ackHex64,
                                   const std::string& fields24, const std::string& version4,
                                   const std::string& before = {}) {
    return before + "M=0000" + idHex64 + "00" + ackHex64 + "00" + fields24 + version4 + "\r\n";
}

// A message field: the text's bytes as hex digits, then "00" up to 32 bytes.
inline std::string MessageHex(const std::string& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    hex.resize(64, '0');
    return hex;
}

// A modem reduced to fixed answers for a ScriptedPort, for what the simulator does not do: the
// microcontroller answers its nth call with callAnswers[n] (the last one repeating), "M" with
// status, "X" and "R" with exitAnswer, anything listed in lineAnswers with its answer there; any
// other AT line and "+++" with "OK", anything else (a record) with recordAnswer.
struct ScriptedMicroModem {
    Strings callAnswers;
    std::string status;
    std::string recordAnswer;
    std::string exitAnswer;
    std::vector<std::pair<std::string, std::string>> lineAnswers;

    std::string operator()(std::string_view written) {
        atSigns = written == "@" ? atSigns + 1 : 0;
        if (atSigns == 3) {
            atSigns = 0;
            const std::size_t n = std::min(calls++, callAnswers.size() - 1);
            return callAnswers[n];
        }
        if (written == "@") {
            return {};
        }
        if (written == "M") {
            return status;
        }
        if (written == "X" || written == "R") {
            return exitAnswer;
        }
        for (const auto& [line, answer] : lineAnswers) {
            if (written == line) {
                return answer;
            }
        }
        if (written.starts_with("AT") || written == "+++") {
            return "OK\r\n";
        }
        return recordAnswer;
    }

    int atSigns = 0;
    std::size_t calls = 0;
};

}  // namespace telvar::testing
