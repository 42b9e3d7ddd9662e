#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tvs_writer.h"
#include "fakes/event_log.h"
#include "fakes/forwarding_port.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/simulated_kind.h"
#include "fakes/simulated_run_records.h"
#include "fakes/wizard_operations.h"
#include "link/port_failure_text.h"
#include "link/virtual_clock.h"
#include "modem/check/write_check.h"
#include "modem/read/readback_sequence.h"
#include "serial/serial_comm_exception.h"
#include "sim/modem_simulator.h"
#include "sim/simulated_serial_port.h"

namespace telvar {
namespace {

using telvar::testing::ModemTypeOf;
using telvar::testing::Strings;

// The configuration written in every run: COM3 at 19200 bit/s 7O2, both numbers, self-dialing
// with every flag the default microcontroller firmware understands.
void Configure(CModemWizardApp& app, ModemType modemType) {
    app.readConfig.modemType = modemType;
    app.comSetup.committed = {
        2, 19200, Parity::kOdd, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
    SelfDialSettings& selfDial = app.selfdialSetup.committed;
    selfDial.phoneNumber1 = "5551234";
    selfDial.phoneNumber2 = "0W98765";
    selfDial.enableSelfDial = 1;
    selfDial.dialOrder = DialOrder::kAlternate;
    selfDial.transmitId = 1;
    selfDial.idMessage = "PUMP 7\r\nSTATION 2";
    selfDial.ackMessage = "ACK";
    selfDial.blockUntilConnection = 1;
    selfDial.continuousConnection = 1;
}

// A write into a simulated modem on the virtual clock, then the check on the same seams.
class WriteCheckRunTest : public ::testing::Test {
protected:
    void StartModem(ModemKind kind, const std::function<void(SimOptions&)>& alter = {}) {
        SimOptions options;
        options.kind = kind;
        if (alter) {
            alter(options);
        }
        port.reset();
        simulator.emplace(std::move(options));
        port.emplace(*simulator, clock);
        Configure(app, ModemTypeOf(kind));
    }

    ModemSeams Seams() {
        return {[this] { return std::make_unique<telvar::testing::ForwardingPort>(*port); }, clock,
                progress, messages};
    }

    // Writes, then checks; the write must succeed. Remembers where the check's writes begin.
    WriteCheckResult WriteAndCheck() {
        EXPECT_TRUE(testing::WriteFrom(app, Seams()));
        writesBeforeCheck = port->Writes().size();
        checkStart = clock.Now();
        shownBeforeCheck = messages.shown;
        return *RunWriteCheck(app.GetConfiguration(), Seams()).check;
    }

    // The check's writes, each as "<ms from the check's start> <bytes>".
    Strings CheckWrites() const {
        Strings timed;
        const auto& writes = port->Writes();
        for (std::size_t i = writesBeforeCheck; i < writes.size(); ++i) {
            timed.push_back(std::to_string((writes[i].at - checkStart).count()) + " " +
                            writes[i].bytes);
        }
        return timed;
    }

    // Nothing of the check reached the user, the configuration and its flags are as written,
    // and the check left no window or port open.
    void ExpectCheckLeftNoTrace(const std::string& configurationBefore) {
        EXPECT_EQ(messages.shown, shownBeforeCheck);
        EXPECT_EQ(SerializeConfiguration(app.GetConfiguration()), configurationBefore);
        app.ForEachSettingPage([](SettingPage& page) { EXPECT_TRUE(page.written); });
        EXPECT_EQ(progress.OpenWindows(), 0);
        EXPECT_FALSE(port->IsOpen());
    }

    CModemWizardApp app;
    VirtualClock clock;
    telvar::testing::EventLog log;
    telvar::testing::RecordingProgressFactory progress{log};
    telvar::testing::RecordingMessages messages{log};
    std::optional<ModemSimulator> simulator;
    std::optional<SimulatedSerialPort> port;
    std::size_t writesBeforeCheck = 0;
    std::chrono::milliseconds checkStart{0};
    Strings shownBeforeCheck;
};

struct RunCase {
    const char* what;
    ModemKind kind;
    std::function<void(SimOptions&)> alter;
    std::vector<CheckDifference> differences;
    std::vector<UncheckedSetting> notChecked;
};

const std::vector<UncheckedSetting> kNumbers = {
    {"Phone Number1", "First Phone #", Unread::kNotListed},
    {"Phone Number2", "Second Phone #", Unread::kNotListed}};
const CheckDifference kOtherFirstNumber{"Phone Number1", "First Phone #", "\"5551234\"",
                                        "\"5550000\""};
const CheckDifference kOtherSendDelay{"Send Delay", "Send ID Delay", "2 s", "9.9 s"};

const std::vector<CheckDifference> kFactoryStoredProfile = {
    {"Ignore DTR", "stored profile: Ignore DTR (assume ON)", "on", "off"},
    {"Auto-Answer", "stored profile: Enable Auto-Answer", "on", "off"},
    {"Answer Rings", "stored profile: Auto-Answer on", "1 rings", "0 rings"},
    {"Max Speed", "stored profile: Auto-detect Speed to", "9600 bit/s", "33600 bit/s"},
};

TEST_F(WriteCheckRunTest, FindsWhatTheModemStoredOtherwise) {
    const RunCase cases[] = {
        {"faithful TELVAR-1", ModemKind::kTelvar1, {}, {}, {}},
        {"faithful TELVAR-2", ModemKind::kTelvar2, {}, {}, {}},
        {"faithful TELVAR-3", ModemKind::kTelvar3, {}, {}, {}},
        {"TELVAR-1 keeping another first number",
         ModemKind::kTelvar1,
         [](SimOptions& o) { o.faults.storedNumber1 = "5550000"; },
         {kOtherFirstNumber},
         {}},
        {"TELVAR-3 keeping another first number",
         ModemKind::kTelvar3,
         [](SimOptions& o) { o.faults.storedNumber1 = "5550000"; },
         {kOtherFirstNumber},
         {}},
        {"TELVAR-2 keeping another first number and send delay",
         ModemKind::kTelvar2,
         [](SimOptions& o) {
             o.faults.storedNumber1 = "5550000";
             o.faults.storedSendDelay = 99;
         },
         {kOtherFirstNumber, kOtherSendDelay},
         {}},
        {"TELVAR-2 whose firmware cannot block until a connection",
         ModemKind::kTelvar2,
         [](SimOptions& o) { o.microMinor = 5; },
         {{"Block Until Connection", "Block Com Port Until Connected", "on", "off"}},
         {}},
        // The same proof from a listing laid out as other modems print theirs.
        {"TELVAR-1 listing in another layout",
         ModemKind::kTelvar1,
         [](SimOptions& o) { o.faults.listingLayout = ListingLayout::kStoredFirst; },
         {},
         {}},
        {"TELVAR-3 listing in another layout, keeping another number and setting",
         ModemKind::kTelvar3,
         [](SimOptions& o) {
             o.faults.listingLayout = ListingLayout::kStoredFirst;
             o.faults.storedNumber1 = "5550000";
             o.faults.keptSetting = KeptSetting{"S24", 30};
         },
         {{"Power Save", "Save Power", "off", "on"}, kOtherFirstNumber},
         {}},
        {"TELVAR-1 listing no numbers",
         ModemKind::kTelvar1,
         [](SimOptions& o) { o.faults.unlistedNumbers = true; },
         {},
         kNumbers},
        {"TELVAR-2 listing no numbers, another send delay",
         ModemKind::kTelvar2,
         [](SimOptions& o) {
             o.faults.unlistedNumbers = true;
             o.faults.storedSendDelay = 99;
         },
         {kOtherSendDelay},
         kNumbers},
        // The modem's own settings, as its "AT&V" lists them.
        {"TELVAR-1 keeping no flow control",
         ModemKind::kTelvar1,
         [](SimOptions& o) {
             o.faults.keptSetting = KeptSetting{"&K", 0};
         },
         {{"Modem Settings/Flow Control", "Flow Control", "Hardware (RTS/CTS)", "None"}},
         {}},
        {"TELVAR-2 that does not answer calls",
         ModemKind::kTelvar2,
         [](SimOptions& o) {
             o.faults.keptSetting = KeptSetting{"S0", 0};
         },
         {{"Auto-Answer", "Enable Auto-Answer", "on", "off"},
          {"Answer Rings", "Auto-Answer on", "1 rings", "0 rings"}},
         {}},
        {"TELVAR-3 minding DTR",
         ModemKind::kTelvar3,
         [](SimOptions& o) {
             o.faults.keptSetting = KeptSetting{"&D", 2};
         },
         {{"Ignore DTR", "Ignore DTR (assume ON)", "on", "off"}},
         {}},
        // The line loses the "AT&W0" that stores the write: profile 0 keeps the factory values
        // the write began with, and the modem would lose the write at its next power cycle.
        {"TELVAR-1 whose line drops AT&W0",
         ModemKind::kTelvar1,
         [](SimOptions& o) { o.faults.dropStore = true; },
         kFactoryStoredProfile,
         {}},
        {"TELVAR-2 whose line drops AT&W0",
         ModemKind::kTelvar2,
         [](SimOptions& o) { o.faults.dropStore = true; },
         kFactoryStoredProfile,
         {}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartModem(c.kind, c.alter);
        const std::string configuration = SerializeConfiguration(app.GetConfiguration());
        const WriteCheckResult result = WriteAndCheck();
        EXPECT_TRUE(result.readBackSucceeded);
        EXPECT_EQ(result.failure, "");
        EXPECT_EQ(result.check.differences, c.differences);
        EXPECT_EQ(result.check.notChecked, c.notChecked);
        ExpectCheckLeftNoTrace(configuration);
    }
}

TEST_F(WriteCheckRunTest, AsksATelvar1Or3OnlyForItsStoredNumbers) {
    for (ModemKind kind : {ModemKind::kTelvar1, ModemKind::kTelvar3}) {
        StartModem(kind);
        WriteAndCheck();
        EXPECT_EQ(CheckWrites(), (Strings{"0 +++", "1200 AT&V\r\n"}));
        EXPECT_EQ(clock.Now() - checkStart, std::chrono::milliseconds{2200});
        EXPECT_EQ(port->Settings()->baudRate, kind == ModemKind::kTelvar1 ? 19200 : 9600);
    }
}

TEST_F(WriteCheckRunTest, SendsATelvar2WhatAReadBackSendsAndNothingMore) {
    StartModem(ModemKind::kTelvar2);
    WriteAndCheck();
    const Strings checkWrites = CheckWrites();

    StartModem(ModemKind::kTelvar2);
    ASSERT_TRUE(testing::WriteFrom(app, Seams()));
    writesBeforeCheck = port->Writes().size();
    checkStart = clock.Now();
    CModemWizardApp readBackInto;
    Configure(readBackInto, kTelvar2);
    ASSERT_TRUE(ReadBackSelfDialSettings(readBackInto.GetConfiguration(), Seams()).Succeeded());
    EXPECT_EQ(checkWrites, CheckWrites());
}

struct FailureCase {
    const char* what;
    ModemKind kind;
    bool hangUpInCheck;           // else the modem answers "AT&V" with "ERROR"
    std::int32_t failureMessage;  // the port failure's cause, or 0 for the read-back's message
};

TEST_F(WriteCheckRunTest, AFailedReadBackGivesItsMessageAndNoDifferences) {
    const FailureCase cases[] = {
        {"TELVAR-1, dead line", ModemKind::kTelvar1, true, kCauseIoError},
        {"TELVAR-2, dead line", ModemKind::kTelvar2, true, kCauseIoError},
        {"TELVAR-3, dead line", ModemKind::kTelvar3, true, kCauseIoError},
        {"TELVAR-1, ERROR to AT&V", ModemKind::kTelvar1, false, 0},
        {"TELVAR-2, ERROR to AT&V", ModemKind::kTelvar2, false, 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartModem(c.kind);
        ASSERT_TRUE(testing::WriteFrom(app, Seams()));
        const std::size_t writeBytes = simulator->BytesReceived();
        StartModem(c.kind, [&](SimOptions& o) {
            if (c.hangUpInCheck) {
                o.faults.hangUpAfterBytes = writeBytes + 2;
            } else {
                o.faults.errorOn = {"AT&V"};
            }
        });
        const std::string configuration = SerializeConfiguration(app.GetConfiguration());
        const WriteCheckResult result = WriteAndCheck();
        EXPECT_FALSE(result.readBackSucceeded);
        const std::string expected =
            c.failureMessage != 0
                ? PortFailureText(COXSerialCommException(c.failureMessage, "COM3"))
                : std::string(kReadBackUnsuccessfulMessage);
        EXPECT_EQ(result.failure, expected);
        EXPECT_TRUE(result.check.differences.empty());
        ExpectCheckLeftNoTrace(configuration);
    }
}

}  // namespace
}  // namespace telvar
