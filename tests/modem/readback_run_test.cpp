#include <gtest/gtest.h>

#include <string>

#include "modem/self_dial_record.h"
#include "modem_run_fixture.h"
#include "pages/write_config.h"

namespace telvar {
namespace {

using testing::Ints;
using testing::Joined;
using testing::Strings;
using testing::Sum;

// The read-back against a simulated TELVAR-2 that a write has just configured.
class ReadBackRunTest : public testing::ModemRunTest {
protected:
    // Writes a configuration from another application into the simulated modem; the read-back
    // then starts at startMs.
    void WriteIntoModem() {
        testing::ConfigureSite(writer, kTelvar2);
        SelfDialSettings& selfDial = writer.selfdialSetup.committed;
        selfDial.idMessage = "PUMP 7\r\nSTATION 4";
        selfDial.sendDelay = 35;
        selfDial.resendDelay = 45;
        selfDial.retryDelay = 3000;
        selfDial.resendCount = 4;
        selfDial.retryCount = 6;
        StartModem(Kind(ModemKind::kTelvar2));
        ASSERT_TRUE(testing::WriteFrom(writer, Seams()));
        startMs = static_cast<int>(clock.Now().count());
        waitsBefore = clock.Waits().size();
        log.clear();
        messages.shown.clear();
    }

    bool ReadBack() { return testing::ReadBackInto(app, Seams()); }

    Ints ReadBackWaits() const {
        const Ints all = WaitsMs();
        return Ints(all.begin() + static_cast<std::ptrdiff_t>(waitsBefore), all.end());
    }

    CModemWizardApp writer;
    int startMs = 0;
    std::size_t waitsBefore = 0;
};

TEST_F(ReadBackRunTest, ReadsBackWhatWasWritten) {
    WriteIntoModem();
    app.comSetup.committed.device = 2;
    app.comSetup.committed.flowControl = FlowControl::kNone;
    app.selfdialSetup.committed.country = "Ireland";
    Strings shown;
    app.selfdialSetup.SetShowControls([&] { log.push_back("show self-dial page"); });
    app.comSetup.SetShowControls([&] { log.push_back("show com page"); });
    EXPECT_TRUE(ReadBack());

    // The modem's record: 0x23, 0x2D, 0x0BB8 tenths, 4 resends, 6 retries, flags C3, ID mode 2,
    // baud code 4 (19200), line format code 12 (7 data bits, odd, 2 stop bits).
    const std::string asRead = FormatSelfDialRecord({35, 45, 3000, 4, 6, 0xC3, 2, 4, 12});
    const std::string cleared = FormatSelfDialRecord({35, 45, 3000, 4, 6, 0x83, 2, 4, 12});
    EXPECT_EQ(TimedWritesFrom(startMs, startMs),
              (Strings{"0 +++", "1200 @", "1700 @", "2200 @", "2700 M", "2950 " + cleared, "3200 X",
                       "5700 +++", "6900 AT&V\r\n", "7900 +++", "9100 @", "9600 @", "10100 @",
                       "10600 " + asRead, "10850 X"}));
    const Ints waits = {1200, 500,  500, 250, 250, 250, 250, 2500, 1200,
                        1000, 1200, 500, 500, 250, 250, 250, 1500, 250};
    EXPECT_EQ(ReadBackWaits(), waits);
    EXPECT_EQ(Sum(waits), 12600);
    EXPECT_EQ(ProgressStory(),
              (Strings{"range 3", "caption Detecting Modem Type...", "steps 4", "position 0",
                       "caption Reading Self-Dial Information...", "range 3", "steps 3",
                       "caption Sending Modem Commands...", "position 0", "range 16", "steps 2",
                       "caption Initializing Self-Dial Command Mode...", "steps 4",
                       "caption Sending Self-Dial Commands...", "steps 2"}));
    ExpectMessages({"Self-Dialing Modem Readback Successful.\nMicrocontroller version: V1.06"});
    ExpectLastMessageAfterClosing(true);
    // The wizard takes the values once the run has ended, its message answered: the self-dial
    // page shows them then; the COM page reloads its working values without showing them.
    EXPECT_GT(testing::IndexOf(log, "show self-dial page"),
              testing::IndexOf(log, "message " + messages.shown[0]));
    EXPECT_EQ(testing::IndexOf(log, "show com page"), -1);
    EXPECT_EQ(app.comSetup.working.baudText, "19200");

    const SelfDialSettings& got = app.selfdialSetup.committed;
    const SelfDialSettings& sent = writer.selfdialSetup.committed;
    EXPECT_EQ(got.phoneNumber1, sent.phoneNumber1);
    EXPECT_EQ(got.phoneNumber2, sent.phoneNumber2);
    EXPECT_EQ(got.idMessage, sent.idMessage);
    EXPECT_EQ(got.ackMessage, sent.ackMessage);
    EXPECT_EQ(got.sendDelay, 35);
    EXPECT_EQ(got.resendDelay, 45);
    EXPECT_EQ(got.retryDelay, 3000);
    EXPECT_EQ(got.resendCount, 4);
    EXPECT_EQ(got.retryCount, 6);
    EXPECT_EQ(got.enableSelfDial, 1);
    EXPECT_EQ(got.dialOrder, DialOrder::kAlternate);
    EXPECT_EQ(got.transmitId, 1);
    EXPECT_EQ(got.blockUntilConnection, 1);
    EXPECT_EQ(got.continuousConnection, 1);
    EXPECT_EQ(got.country, "Ireland");
    EXPECT_EQ(app.comSetup.committed, (ComSettings{2, 19200, Parity::kOdd, DataBits::kSeven,
                                                   StopBits::kTwo, FlowControl::kNone}));
    EXPECT_EQ(app.selfdialSetup.firmwareVersion, 0x0106);
    EXPECT_TRUE(NoneWritten());
    bool anySaved = false;
    app.ForEachSettingPage([&](SettingPage& page) { anySaved = anySaved || page.saved; });
    EXPECT_FALSE(anySaved);
    // Opened once, on the microcontroller's line of the COM page's port.
    EXPECT_EQ(testing::EventsWithPrefix(log, "open "), (Strings{"9600"}));
    EXPECT_EQ(port->Settings()->portIndex, 2);
    EXPECT_EQ(port->Settings()->flowControl, kFlowNone);
    // The modem holds its record exactly as before.
    EXPECT_EQ(simulator->Micro()->SelfDialRecord()[8], 0xC3);
}

TEST_F(ReadBackRunTest, WhateverTheModemTypeTheLineIsTheMicrocontrollers) {
    WriteIntoModem();
    app.readConfig.modemType = kTelvar1;
    app.comSetup.committed = {
        0, 2400, Parity::kEven, DataBits::kSeven, StopBits::kTwo, FlowControl::kHardware};
    EXPECT_TRUE(ReadBack());
    EXPECT_EQ(testing::EventsWithPrefix(log, "open "), (Strings{"9600"}));
    EXPECT_EQ(port->Settings()->dataBits, 8);
    EXPECT_EQ(port->Settings()->parity, kParityNone);
}

}  // namespace
}  // namespace telvar
