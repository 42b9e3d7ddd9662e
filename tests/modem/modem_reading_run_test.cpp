/*
 * Reads a modem's configuration through the wizard's read operation and checks the values taken
 * over, the bytes sent, the ports opened, the progress captions and the messages. In the
 * round-trip tests one application object, writer, configures a simulated modem, and a second one,
 * app, then reads that same modem, so that the two configurations can be compared setting by
 * setting. The helpers mark where the write ends, because port, event log and message list are
 * shared by both operations. Tests of failing reads start a modem without writing to it first, and
 * one test replaces the simulator with scripted answers for a listing in another layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/tvs_writer.h"
#include "fakes/scripted_port.h"
#include "fakes/simulated_kind.h"
#include "fakes/wizard_operations.h"
#include "link/port_failure_text.h"
#include "modem/outcome_texts.h"
#include "modem/read/modem_reading.h"
#include "modem/read/readback_sequence.h"
#include "modem/read/verify_modem_status.h"
#include "modem/self_dial_record.h"
#include "modem_run_fixture.h"
#include "pages/setting_words.h"
#include "serial/forwarding_port.h"
#include "serial/serial_comm_exception.h"

namespace telvar {
namespace {

using testing::ModemTypeOf;
using testing::Strings;

// Modem options away from the factory's in every way the write can send them.
void ConfigureModemOptions(CModemWizardApp& app) {
    ModemSettings& modem = app.modemSetup.committed;
    modem.disableEcho = 1;
    modem.ignoreDtr = 1;
    modem.ignoreCarrier = 1;
    modem.disableCorrection = 1;
    modem.disableCompression = 1;
    modem.flowControl = FlowControl::kSoftware;
    // The ring count is reported as read only while auto-answer is on, and the power-save time
    // below only while power saving is on. Clearing either switch moves its companion to the
    // settings not in use.
    modem.autoAnswer = 1;
    modem.answerRings = 3;
    modem.powerSave = 1;
    modem.powerSaveTime = 2;
    // A fixed speed makes the read report "Speed"; with kAuto it reports "Max Speed" instead, so
    // the expected key lists depend on this line.
    modem.detectSpeed = DetectSpeed::kFixed;
    modem.speed = 14400;
}

// The read of a simulated modem that a write has just configured from another application.
class ModemReadingRunTest : public testing::ModemRunTest {
protected:
    // Leaves a simulated modem holding writer's configuration and the recordings ready for a read.
    // The two callbacks act on different sides: alter changes how the modem behaves, configure
    // changes what is written into it.
    void WriteIntoModem(ModemKind kind, const std::function<void(SimOptions&)>& alter = {},
                        const std::function<void(CModemWizardApp&)>& configure = {}) {
        testing::ConfigureSite(writer, ModemTypeOf(kind));
        ConfigureModemOptions(writer);
        // This has to come after both default helpers, which would overwrite it: an autoAnswer of
        // 0 set earlier would be back at 1. Fields that neither helper assigns, such as maxSpeed,
        // keep their value from one loop case to the next.
        if (configure) {
            configure(writer);
        }
        SimOptions options = Kind(kind);
        // The faults are in the options before the simulator is built, so they are already in
        // force during the write, which must succeed all the same.
        if (alter) {
            alter(options);
        }
        StartModem(options);
        ASSERT_TRUE(testing::WriteFrom(writer, Seams()));
        // Taken after StartModem, which replaces the port, and after the write, so it is the index
        // of the read's first write. The log and the messages are cleared instead and need no such
        // index.
        writesBefore = port->Writes().size();
        log.clear();
        messages.shown.clear();
        // The fixture's constructor clears these flags, so a later check that they are false would
        // prove nothing. Setting them here makes that check show that the read itself cleared
        // them.
        app.ForEachSettingPage([](SettingPage& page) { page.saved = page.written = true; });
    }

    // Reads into app and leaves writer alone, since writer is what the result is compared with.
    ModemReading Read() { return testing::ReadInto(app, Seams()); }

    // Gives one entry for each write call from writesBefore on, so the expected lists pin how the
    // bytes are split into writes as well as their order. A test that starts a modem without
    // WriteIntoModem has to set writesBefore itself.
    Strings ReadWrites() const {
        Strings writes;
        for (std::size_t i = writesBefore; i < port->Writes().size(); ++i) {
            writes.push_back(port->Writes()[i].bytes);
        }
        return writes;
    }

    // Works from the event log, where LoggedPort records "open <baud>" before it tries to open. An
    // attempt that fails is therefore listed too.
    Strings Opens() const {
        Strings opens;
        for (const std::string& event : log) {
            if (event.starts_with("open ")) {
                opens.push_back(event);
            }
        }
        return opens;
    }

    CModemWizardApp writer;
    std::size_t writesBefore = 0;
};

// Keeps the order of the settings, so comparing the result with a list also checks the order in
// which the read reports them.
std::vector<std::string> Keys(const std::vector<ReadSetting>& settings) {
    std::vector<std::string> keys;
    for (const ReadSetting& setting : settings) {
        keys.push_back(setting.key);
    }
    return keys;
}

// The "@" signs are three separate writes. ScriptedMicroModem counts them one at a time and
// answers at the third in a row; a single "@@@" would be taken for a record.
const Strings kCall = {"+++", "@", "@", "@"};
// In the order the read reports them. "Speed" has to stay last, because SpeedDetectedReadKeys
// replaces the last element.
const Strings kModemReadKeys = {
    "Modem Type",   "Ignore DTR",          "Ignore Carrier",  "Auto-Answer",
    "Answer Rings", "Power Save",          "Power Save Time", "Disable Correction",
    "Disable Echo", "Disable Compression", "Flow Control",    "Detect Speed",
    "Speed"};
// Expected from a TELVAR-1 and a TELVAR-2; a TELVAR-3 does not report its COM line.
const Strings kComLineKeys = {"Baud Rate", "Parity", "Data Bits", "Stop Bits"};
// For the kinds that give only the numbers out of the self-dial settings; kSelfDialKeys already
// contains both.
const Strings kNumberKeys = {"Phone Number1", "Phone Number2"};
const Strings kSelfDialKeys = {"Enable Self-Dial",
                               "Phone Number1",
                               "Phone Number2",
                               "Dial Order",
                               "Transmit ID",
                               "ID Message",
                               "Send Delay",
                               "ACK Message",
                               "Resend Count",
                               "Resend Delay",
                               "Retry Count",
                               "Retry Delay",
                               "Continuous Connection",
                               "Block Until Connection"};

// The modem's "S" record as the read-back gives it back: first with "Block Until Connection"
// cleared, then as read.
const std::string kSiteRecordCleared = FormatSelfDialRecord({20, 20, 1200, 0, 2, 0x83, 2, 4, 12});
// Differs from the cleared record in one bit of the sixth field: 0xC3 is 0x83 with 0x40 added, the
// bit for "Block Until Connection". The TELVAR-2 read sends this record last, so the modem ends up
// with the setting it had.
const std::string kSiteRecord = FormatSelfDialRecord({20, 20, 1200, 0, 2, 0xC3, 2, 4, 12});

// With the speed detected the modem reports its highest speed in place of a fixed one.
Strings SpeedDetectedReadKeys() {
    // A copy, so the shared list stays as it is for the other cases.
    Strings keys = kModemReadKeys;
    keys.back() = "Max Speed";
    return keys;
}

// A read sends nothing that changes the modem, so its phases say that they read; the read-back
// keeps its own captions (ReadBackRunTest).
TEST_F(ModemReadingRunTest, NamesItsPhasesAsReading) {
    const std::pair<ModemKind, Strings> cases[] = {
        {ModemKind::kTelvar1, {"Reading Modem Settings..."}},
        {ModemKind::kTelvar2, {"Reading Modem Settings...", "Reading Self-Dial Settings..."}},
        {ModemKind::kTelvar3, {"Reading Modem Settings..."}},
    };
    for (const auto& [kind, reading] : cases) {
        SCOPED_TRACE(ModemTypeOf(kind));
        WriteIntoModem(kind);
        // Gives app the line that writer configured, which a TELVAR-1 needs in order to be read.
        app.comSetup.committed = writer.comSetup.committed;
        ASSERT_TRUE(Read().succeeded);
        Strings captions;
        for (const std::string& event : ProgressStory()) {
            if (event.starts_with("caption ")) {
                // "caption " is 8 characters long, so "caption Reading Modem Settings..." gives
                // "Reading Modem Settings...". The log was cleared after the write, so only the
                // read's captions are collected.
                captions.push_back(event.substr(8));
            }
        }
        // Looks for each caption instead of comparing whole lists, because the read-back may show
        // captions of its own in between.
        for (const std::string& caption : reading) {
            EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end())
                << caption;
        }
        EXPECT_TRUE(std::none_of(captions.begin(), captions.end(), [](const std::string& caption) {
            return caption.starts_with("Sending");
        })) << ::testing::PrintToString(captions);
    }
}

// What a read of one kind must do: the exact writes in order, the baud rates the port is opened
// at, and the keys reported as read, also in order.
struct KindCase {
    ModemKind kind;
    Strings writes;
    Strings opens;
    Strings readKeys;
    // How the written configuration differs from ConfigureModemOptions', when it does.
    std::function<void(CModemWizardApp&)> configure = {};
};

// A configuration written and then read back gives the same value for every setting the read
// says it read, on every kind, and the read sends nothing that changes what the modem holds.
TEST_F(ModemReadingRunTest, ReadsBackWhatAWriteSentAndSendsOnlyReads) {
    // The microcontroller call comes first here too, and AT lines follow. The cases expect two
    // opens, at 9600 and then at 19200, the rate ConfigureSite puts into the COM settings.
    const Strings telvar1Writes = testing::Joined(kCall, {"\r\n", "ATI3\r\n", "+++", "AT&V\r\n"});
    const KindCase cases[] = {
        {ModemKind::kTelvar1,
         telvar1Writes,
         {"open 9600", "open 19200"},
         testing::Joined(testing::Joined(kModemReadKeys, kComLineKeys), kNumberKeys)},
        // A highest speed other than the factory's shows that it is read from the listing.
        {ModemKind::kTelvar1,
         telvar1Writes,
         {"open 9600", "open 19200"},
         testing::Joined(testing::Joined(SpeedDetectedReadKeys(), kComLineKeys), kNumberKeys),
         [](CModemWizardApp& writer) {
             writer.modemSetup.committed.detectSpeed = DetectSpeed::kAuto;
             writer.modemSetup.committed.maxSpeed = 28800;
         }},
        {ModemKind::kTelvar2,
         testing::Joined(kCall, testing::Joined({"M", kSiteRecordCleared, "X", "+++", "AT&V\r\n"},
                                                testing::Joined(kCall, {kSiteRecord, "X"}))),
         {"open 9600"},
         testing::Joined(testing::Joined(kModemReadKeys, kComLineKeys), kSelfDialKeys)},
        {ModemKind::kTelvar3,
         testing::Joined(kCall, {"M", "X", "ATI3\r\n", "+++", "AT&V\r\n", "@", "@", "@", "R"}),
         {"open 9600"},
         testing::Joined(kModemReadKeys, kNumberKeys)},
    };
    for (const KindCase& c : cases) {
        // Two cases share the TELVAR-1's name, so the suffix tells them apart in a failure
        // message.
        SCOPED_TRACE(::testing::Message()
                     << ModemTypeOf(c.kind) << (c.configure ? ", speed detected" : ""));
        WriteIntoModem(c.kind, {}, c.configure);
        // A TELVAR-1 is read on the line the technician names; the others start from factory.
        app.comSetup.committed = CModemWizardApp().comSetup.committed;
        // Since app is reused, the factory line set just before keeps a TELVAR-1 case's COM
        // settings from reaching the next kind. Otherwise a TELVAR-2's baud rate could match
        // writer's without having been read.
        if (c.kind == ModemKind::kTelvar1) {
            app.comSetup.committed = writer.comSetup.committed;
        }
        const ModemReading reading = Read();

        ASSERT_TRUE(reading.succeeded) << reading.failure;
        EXPECT_EQ(ReadWrites(), c.writes);
        for (const std::string& write : ReadWrites()) {
            // A search within each write, so a command is found in the middle of a longer line as
            // well. It covers AT commands only; the records sent to a TELVAR-2 are held to their
            // exact text by the comparison above.
            for (const char* changing : {"AT&F", "&W", "&Z", "+MS", "S24="}) {
                EXPECT_EQ(write.find(changing), std::string::npos) << write;
            }
        }
        EXPECT_EQ(Opens(), c.opens);
        EXPECT_EQ(Keys(reading.read), c.readKeys);
        // Compares only the settings reported as read, in the wording the pages show. Those in
        // notRead keep app's starting value and may well differ from writer's.
        for (const ReadSetting& read : reading.read) {
            const SettingDescriptor* words = FindSetting(read.section, read.key);
            ASSERT_NE(words, nullptr);
            EXPECT_EQ(ShownValue(*words, app.GetConfiguration()),
                      ShownValue(*words, writer.GetConfiguration()))
                << read.key;
        }
        // Every setting has to be accounted for: one that is missing from both lists leaves the
        // sum short.
        EXPECT_EQ(reading.read.size() + reading.notRead.size(), AllSettings().size());
        ExpectMessages({ModemReadingSummary(reading)});
        ExpectLastMessageAfterClosing(true);
        app.ForEachSettingPage([](SettingPage& page) {
            EXPECT_FALSE(page.saved);
            EXPECT_FALSE(page.written);
        });
    }
}

// The fault makes the modem hold &K5 whatever the write sends, so "Flow Control" moves from the
// read settings to the others. The summary uses the names on the pages, not the keys ("Fixed
// Speed" for the key "Speed"), and groups the settings not read by reason, with the reason in
// parentheses after each group.
TEST_F(ModemReadingRunTest, SaysWhatWasReadAndWhatWasNotWithWhy) {
    WriteIntoModem(ModemKind::kTelvar3, [](SimOptions& o) {
        o.faults.keptSetting = KeptSetting{"&K", 5};
    });
    const ModemReading reading = Read();
    EXPECT_EQ(
        ModemReadingSummary(reading),
        "Industrial Modem Plus (TELVAR-3) Detected.\n"
        "Modem Firmware version: V3.21 TELVAR 33600 INDUSTRIAL Rev 1\n"
        "Microcontroller version: V1.06\n"
        "Read from the modem: Modem Type, Ignore DTR (assume ON), Ignore Carrier Detect (force "
        "ON), "
        "Enable Auto-Answer, Auto-Answer on, Save Power, Save Power After, Disable Error "
        "Correction, Disable Command Echo, Disable Data Compression, Modem to Modem Speed, Fixed "
        "Speed, First Phone #, Second Phone #.\n"
        "Not read: Description, Device, Country, Self-Dial Retry (not kept by the modem); Flow "
        "Control (the modem "
        "holds &K5); Auto-detect Speed to (not in use on the modem); User-Defined \"AT\" String "
        "(the user's own command); COM Port Flow Control, Baud Rate, Parity, Data Bits, Stop "
        "Bits, Enable Self-Dial, Phone Number to Use, Transmit an ID, ID Message, Send ID Delay, "
        "ACK Message, Resend ID Count, Resend ID Delay, Self-Dial Retry Count, "
        "Self-Dial Retry Delay, Continuous Connection Option, Block Com Port Until Connected, "
        "Communication Mode, End Station on Network, Master Station on Network (not reported by "
        "this model).");
}

// One setting that a read must leave alone, with the reason and detail it must report. In these
// cases alter leads to kHeldOtherwise or kNotListed, and configure to kNotInUse.
struct UnreadCase {
    const char* what;
    ModemKind kind;
    std::function<void(SimOptions&)> alter;
    std::function<void(CModemWizardApp&)> configure;
    UnreadSetting expected;
};

// A setting the modem does not hold in a form the configuration can take keeps the value the
// read started from.
TEST_F(ModemReadingRunTest, KeepsWhatItCouldNotRead) {
    const UnreadCase cases[] = {
        {"a flow control no page offers",
         ModemKind::kTelvar1,
         [](SimOptions& o) {
             o.faults.keptSetting = KeptSetting{"&K", 5};
         },
         {},
         {"Modem Settings", "Flow Control", "Flow Control", Unread::kHeldOtherwise, "&K5"}},
        {"a power-save time off the list",
         ModemKind::kTelvar3,
         [](SimOptions& o) {
             // The register's number comes back as the detail "7 s", whereas the flow control
             // above is quoted as the command, "&K5".
             o.faults.keptSetting = KeptSetting{"S24", 7};
         },
         {},
         {"Modem Settings", "Power Save Time", "Save Power After", Unread::kHeldOtherwise, "7 s"}},
        {"rings without auto-answer",
         ModemKind::kTelvar1,
         {},
         [](CModemWizardApp& w) { w.modemSetup.committed.autoAnswer = 0; },
         {"Modem Settings", "Answer Rings", "Auto-Answer on", Unread::kNotInUse, ""}},
        {"a power-save time without power saving",
         ModemKind::kTelvar2,
         {},
         [](CModemWizardApp& w) { w.modemSetup.committed.powerSave = 0; },
         {"Modem Settings", "Power Save Time", "Save Power After", Unread::kNotInUse, ""}},
        {"a fixed speed of an automatic one",
         ModemKind::kTelvar1,
         {},
         [](CModemWizardApp& w) {
             w.modemSetup.committed.detectSpeed = DetectSpeed::kAuto;
             w.modemSetup.committed.maxSpeed = 300;
         },
         {"Modem Settings", "Speed", "Fixed Speed", Unread::kNotInUse, ""}},
        {"numbers not listed",
         ModemKind::kTelvar2,
         [](SimOptions& o) { o.faults.unlistedNumbers = true; },
         {},
         {"Self-Dial Settings", "Phone Number2", "Second Phone #", Unread::kNotListed, ""}},
        {"a dial order with self-dialing off",
         ModemKind::kTelvar2,
         {},
         [](CModemWizardApp& w) { w.selfdialSetup.committed.enableSelfDial = 0; },
         {"Self-Dial Settings", "Dial Order", "Phone Number to Use", Unread::kNotInUse, ""}},
    };
    for (const UnreadCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIntoModem(c.kind, c.alter, c.configure);
        const SettingDescriptor* words = FindSetting(c.expected.section, c.expected.key);
        ASSERT_NE(words, nullptr);
        // Taken from app between the write and the read. Earlier cases have already read into app,
        // so the value to keep is whatever it holds now and not necessarily the factory's.
        const std::string valueBefore = ShownValue(*words, app.GetConfiguration());
        const ModemReading reading = Read();
        ASSERT_TRUE(reading.succeeded) << reading.failure;
        // Found by key alone, so that a wrong reason or detail fails in the comparison below,
        // which prints both, and not as a missing entry.
        const auto found =
            std::find_if(reading.notRead.begin(), reading.notRead.end(),
                         [&](const UnreadSetting& s) { return s.key == c.expected.key; });
        ASSERT_NE(found, reading.notRead.end());
        EXPECT_EQ(*found, c.expected);
        EXPECT_EQ(ShownValue(*words, app.GetConfiguration()), valueBefore);
    }
}

// A modem a link away, where the simulated one stands: the exchange waits for its replies as it
// would over the link.
class PortOverALink : public ForwardingPort {
public:
    // Holds only a reference to the wrapped port. The operation destroys this wrapper when it is
    // done, while the fixture's port lives on for the next open.
    PortOverALink(SerialPort& port, LinkTiming link) : ForwardingPort(port), link_(link) {}
    // The one call not forwarded: it gives the exchange the link's timing in place of the wrapped
    // port's.
    LinkTiming Link() const override { return link_; }

private:
    LinkTiming link_;
};

// Over a link, a modem that never answers is said to be so in the link's terms, after the text a
// local line gives: by verify and by a read alike.
TEST_F(ModemReadingRunTest, NoAnswerOverALinkNamesTheWindowAndTheRoundTrip) {
    SimOptions options = Kind(ModemKind::kTelvar1);
    options.faults.silent = true;
    StartModem(options);
    const LinkTiming link{std::chrono::milliseconds{900}, std::chrono::milliseconds{50}};
    // Built by hand, since SeamsFor would wrap the port in LoggedPort. The link is captured by
    // value, so each port made gets its own copy.
    const ModemSeams seams{[this, link] { return std::make_unique<PortOverALink>(*port, link); },
                           clock, progress, messages};
    const std::string local = "No response from a modem.";
    const std::string overLink = "\nNo answer from the modem within ";
    // The number of seconds stands between overLink and this text. Checking only the start and the
    // end leaves that figure free, while the 900 ms must match the link above.
    const std::string roundTrip = " s (the link's round trip is 900 ms)";

    const ModemReading reading = *ReadModemConfiguration(app.GetConfiguration(), seams).reading;
    VerifyModemStatus(app.GetConfiguration(), seams);

    EXPECT_TRUE(reading.failure.starts_with(local + overLink)) << reading.failure;
    EXPECT_TRUE(reading.failure.ends_with(roundTrip)) << reading.failure;
    // One message from the read and one from verify. With an empty list the loop below would pass
    // without checking anything.
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const std::string& shown : messages.shown) {
        EXPECT_TRUE(shown.starts_with(local + overLink)) << shown;
        EXPECT_TRUE(shown.ends_with(roundTrip)) << shown;
    }
}

// The last write shows how far the exchange got and how it was ended. A TELVAR-3 refusing AT&V
// still gets "R" and a TELVAR-2 whose call fails gets "X", while a dropped line ends in the middle
// of the call.
struct FailureCase {
    const char* what;
    ModemKind kind;
    std::function<void(SimOptions&)> alter;
    std::string message;
    std::string lastWrite;
};

// A read that fails says why in its one message and leaves the configuration as it was.
TEST_F(ModemReadingRunTest, AFailedReadChangesNothingAndSaysWhy) {
    // In the dropped line's case the limit is 4 bytes: "+++" makes three and the first "@" the
    // fourth, which agrees with "@" as the last write.
    const FailureCase cases[] = {
        {"no modem", ModemKind::kTelvar1, [](SimOptions& o) { o.faults.silent = true; },
         "No response from a modem.", "ATI3\r\n"},
        {"a TELVAR-1 refusing AT&V", ModemKind::kTelvar1,
         [](SimOptions& o) { o.faults.errorOn = {"AT&V"}; },
         std::string(kReadBackUnsuccessfulMessage), "AT&V\r\n"},
        {"a TELVAR-3 without its status", ModemKind::kTelvar3,
         [](SimOptions& o) { o.faults.status = StatusFault::kNoReply; },
         "Industrial Modem Plus (TELVAR-3) Detected.\nError reading version information.", "R"},
        {"a TELVAR-3 refusing AT&V", ModemKind::kTelvar3,
         [](SimOptions& o) { o.faults.errorOn = {"AT&V"}; },
         std::string(kReadBackUnsuccessfulMessage), "R"},
        {"a TELVAR-2 answering its call with ERRORSD", ModemKind::kTelvar2,
         [](SimOptions& o) { o.faults.callAnswer = CallAnswer::kError; },
         std::string(kReadBackUnsuccessfulMessage), "X"},
        {"a line that drops", ModemKind::kTelvar2,
         [](SimOptions& o) { o.faults.hangUpAfterBytes = 4; },
         PortFailureText(COXSerialCommException(kCauseIoError, "COM1")), "@"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartModem([&] {
            SimOptions options = Kind(c.kind);
            c.alter(options);
            return options;
        }());
        // Fills the COM and self-dial pages with values of their own, so that a failed read that
        // reset them would show up in the comparison.
        testing::ConfigureSite(app, kTelvar1);
        // ConfigureSite selects COM3 as device 2; device 0 is COM1, the port named in the expected
        // text for the dropped line.
        app.comSetup.committed.device = 0;
        // No write went before, so every write on the new port belongs to the read. The log and
        // messages still hold the previous case's entries and have to be emptied.
        writesBefore = 0;
        log.clear();
        messages.shown.clear();
        // The serialized text takes in the whole configuration, so a change on any page it covers
        // is noticed.
        const std::string before = SerializeConfiguration(app.GetConfiguration());
        const ModemReading reading = Read();
        EXPECT_FALSE(reading.succeeded);
        EXPECT_EQ(reading.failure, c.message);
        EXPECT_TRUE(reading.read.empty());
        EXPECT_EQ(SerializeConfiguration(app.GetConfiguration()), before);
        ExpectMessages({c.message});
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(ReadWrites().empty());
        EXPECT_EQ(ReadWrites().back(), c.lastWrite);
        app.ForEachSettingPage([](SettingPage& page) { EXPECT_FALSE(page.saved); });
    }
}

// A general purpose modem of another maker, whose listing has no profile heading and gives its
// settings as records and its numbers in a section of their own.
TEST_F(ModemReadingRunTest, ReadsAListingInAnotherMakersLayout) {
    testing::ScriptedPort scripted(log);
    // The fields are the call answers, the status, the record answer, the exit answer and the
    // answers to single lines. The call answers need at least one entry, because the last one is
    // repeated for later calls. Listed lines are matched before the general "OK" for AT commands.
    scripted.responder = testing::ScriptedMicroModem{
        {""},
        "",
        "",
        "",
        {{"ATI3\r\n", "\r\nV2.40 FIELDLINE 336\r\nOK\r\n"},
         {"AT&V\r\n",
          "AT&V\r\n&C: 0; &D: 0; &K: 4;\r\nE: 0; S0: 3; S24: 0;\r\n"
          "TELEPHONE NUMBERS:\r\n0 = 5551111   1 = 0W5552222\r\nOK\r\n"}}};
    const ModemReading reading = testing::ReadInto(app, SeamsFor(scripted));
    ASSERT_TRUE(reading.succeeded) << reading.failure;
    EXPECT_EQ(scripted.writes, testing::Joined(kCall, {"\r\n", "ATI3\r\n", "+++", "AT&V\r\n"}));
    // Only what the listing gives is reported. It has no entry for correction, compression or
    // speed, and with S24 at 0 power saving is off, so "Power Save Time" is missing as well.
    EXPECT_EQ(Keys(reading.read),
              (Strings{"Modem Type", "Ignore DTR", "Ignore Carrier", "Auto-Answer", "Answer Rings",
                       "Power Save", "Disable Echo", "Flow Control", "Baud Rate", "Parity",
                       "Data Bits", "Stop Bits", "Phone Number1", "Phone Number2"}));
    const ModemSettings& modem = app.modemSetup.committed;
    EXPECT_EQ(app.ModemType(), kTelvar1);
    // From the listing: &D: 0 sets ignoreDtr, &C: 0 ignoreCarrier and E: 0 disableEcho. S0: 3
    // gives two settings, auto-answer on and 3 rings, and &K: 4 is software flow control.
    EXPECT_EQ(modem.ignoreDtr, 1);
    EXPECT_EQ(modem.ignoreCarrier, 1);
    EXPECT_EQ(modem.autoAnswer, 1);
    EXPECT_EQ(modem.answerRings, 3);
    EXPECT_EQ(modem.powerSave, 0);
    EXPECT_EQ(modem.disableEcho, 1);
    EXPECT_EQ(modem.flowControl, FlowControl::kSoftware);
    // The listing counts its numbers from 0, so entry 0 becomes phoneNumber1 and entry 1
    // phoneNumber2. The second keeps its leading "0W" as part of the number.
    EXPECT_EQ(app.selfdialSetup.committed.phoneNumber1, "5551111");
    EXPECT_EQ(app.selfdialSetup.committed.phoneNumber2, "0W5552222");
    // Looks for this part only, as the summary goes on with the lists of settings. "Rev 1" is not
    // in the ATI3 answer above but is added to the version shown.
    EXPECT_NE(ModemReadingSummary(reading).find("General purpose modem detected.\nModem Firmware "
                                                "version: V2.40 FIELDLINE 336 Rev 1\n"),
              std::string::npos);
}

TEST_F(ModemReadingRunTest, APortThatDoesNotOpenIsTheMessage) {
    StartModem(Kind(ModemKind::kTelvar1));
    // Number 0 is the first open. LoggedPort refuses it without passing it on to the simulated
    // port, so nothing can have been written. The modem is started all the same because Seams()
    // needs a port to wrap.
    failOpenNumber = 0;
    const ModemReading reading = Read();
    EXPECT_FALSE(reading.succeeded);
    EXPECT_EQ(reading.failure, PortFailureText(COXSerialCommException(kCauseCannotOpen, "COM1")));
    ExpectMessages({reading.failure});
    EXPECT_TRUE(port->Writes().empty());
}

}  // namespace
}  // namespace telvar
