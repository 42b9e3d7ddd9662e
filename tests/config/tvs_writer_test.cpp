/*
 * Puts settings into a wizard app, directly or by opening a file, and checks the text that saving
 * produces. SerializeConfiguration gives the text of a fresh file, while SaveTo goes through the
 * wizard to disk and merges with a file already there. The tests cover the escaping and quoting of
 * values, round trips through the reader, and which sections are moved or updated in place. They
 * also check that a save sets only the "saved" flags, and that a failed one reports its reason and
 * leaves those flags unset.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include <string>

#include "app/modem_wizard_app.h"
#include "config/tvs_reader.h"
#include "config/tvs_writer.h"
#include "temp_folder.h"
#include "wizard_files.h"

namespace telvar {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::TestData;
using test::WriteBytes;

class TvsWriterTest : public testing::Test {
protected:
    // The wizard saves to its current file name, so the path has to be stored in the app before
    // the save starts. It stays there even if the save fails.
    SaveResult SaveTo(const std::filesystem::path& path) {
        app_.currentFileName = path.string();
        return test::SaveFromWizard(app_);
    }
    // The line the writer leaves for a key.
    static std::string LineOf(const std::string& bytes, const std::string& key) {
        // The leading line break and the trailing "=" make the whole key match, so looking for
        // "Speed" does not stop at "Max Speed". A key that occurs in two sections, such as "Flow
        // Control", gives the line of the first.
        const std::size_t begin = bytes.find("\r\n" + key + "=");
        if (begin == std::string::npos) {
            // An expected line holds at least the key and "=", so an empty result for a missing
            // key cannot pass for a key with an empty value.
            return {};
        }
        // Skips the two characters of the line break that was found. In "[COM
        // Settings]\r\nDevice=3\r\n" begin is 14, the line starts at 16 and the next break is at
        // 24, so 24 - 14 - 2 = 8 characters are returned. Without a closing break the count is
        // huge and substr stops at the end.
        return bytes.substr(begin + 2, bytes.find("\r\n", begin + 2) - begin - 2);
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "out.tvs";
    CModemWizardApp app_;
};

TEST_F(TvsWriterTest, ReproducesTheExampleFileByteForByte) {
    const std::filesystem::path example = TestData("pump_station.tvs");
    // Opening a missing file succeeds and loads defaults, so the next line alone would not notice
    // that the example is absent.
    ASSERT_TRUE(std::filesystem::is_regular_file(example)) << example;
    ASSERT_TRUE(test::OpenInWizard(app_, example).ok);
    // Nothing exists at file_ yet. Saving over an earlier file would merge with it and could
    // change the order of the sections, and the bytes would then differ.
    ASSERT_EQ(SaveTo(file_).status, SaveStatus::kSaved);
    EXPECT_EQ(ReadBytes(file_), ReadBytes(example));
    EXPECT_EQ(SerializeConfiguration(app_.GetConfiguration()), ReadBytes(example));
}

// A file from a Windows installation, whose backslashes nothing doubled, saves as it was read.
TEST_F(TvsWriterTest, WindowsPathInTheDescriptionSavesByteForByte) {
    std::string bytes = ReadBytes(TestData("pump_station.tvs"));
    const std::size_t line = bytes.find("Description=");
    // replace throws if its position is npos, so the test stops here with a clear message if the
    // example has no description.
    ASSERT_NE(line, std::string::npos);
    // The count ends before the line break, which stays in place. A backslash before d or q starts
    // no escape, so the reader leaves it alone and the writer has no reason to double it.
    bytes.replace(line, bytes.find("\r\n", line) - line, "Description=C:\\data\\q");
    const std::filesystem::path opened = folder_ / "windows.tvs";
    WriteBytes(opened, bytes);
    ASSERT_TRUE(test::OpenInWizard(app_, opened).ok);
    EXPECT_EQ(app_.description, "C:\\data\\q");
    ASSERT_EQ(SaveTo(file_).status, SaveStatus::kSaved);
    EXPECT_EQ(ReadBytes(file_), bytes);
}

// Known sections come back at the end; unknown sections, and unknown keys of the RS422/RS485
// section, stay where they were; unknown keys of the other three sections go.
TEST_F(TvsWriterTest, ReplacesThreeSectionsAndUpdatesTheFourthInPlace) {
    // The app never opens this file and holds defaults when it saves over it. That is why "End
    // Station" turns from TRUE to FALSE and the old description disappears.
    WriteBytes(file_,
               "[Other]\r\na=1\r\n"
               "[Modem Settings]\r\nLegacy=1\r\nDescription=old\r\n"
               "[RS422/RS485 Settings]\r\nEnd Station=TRUE\r\nExtra=keep\r\n;comment\r\n"
               "[COM Settings]\r\nBogus=1\r\n"
               "[Tail]\r\nb=2\r\n");
    ASSERT_EQ(SaveTo(file_).status, SaveStatus::kSaved);

    const std::string fresh = SerializeConfiguration(app_.GetConfiguration());
    // The RS422/RS485 section comes last in a fresh text, so cutting there leaves exactly the
    // three sections that a save removes from the old file and appends at its end.
    const std::string threeSections = fresh.substr(0, fresh.find("[RS422/RS485 Settings]"));
    // "End Station" is changed where it stands. The two keys the section lacked are added after
    // its last key, "Extra", and before the comment line.
    EXPECT_EQ(ReadBytes(file_),
              "[Other]\r\na=1\r\n"
              "[RS422/RS485 Settings]\r\nEnd Station=FALSE\r\nExtra=keep\r\n"
              "RS422/RS485 Mode=RS422/RS485 Port Disabled\r\nMaster Station=FALSE\r\n;comment\r\n"
              "[Tail]\r\nb=2\r\n" +
                  threeSections);
}

// The first save creates the file with the RS422/RS485 section last. The second removes the other
// three sections and appends them again, while that section stays, so it ends up in front.
TEST_F(TvsWriterTest, SecondSaveLeavesTheRs485SectionFirst) {
    ASSERT_EQ(SaveTo(file_).status, SaveStatus::kSaved);
    const std::string first = ReadBytes(file_);
    ASSERT_TRUE(first.starts_with("[Modem Settings]\r\n"));
    ASSERT_EQ(SaveTo(file_).status, SaveStatus::kSaved);
    const std::string second = ReadBytes(file_);
    const std::size_t rs485 = first.find("[RS422/RS485 Settings]");
    // Swapping the two parts of the first file gives the second, so the move must not alter a
    // single byte inside the sections.
    EXPECT_EQ(second, first.substr(rs485) + first.substr(0, rs485));
}

// One row of the form table: a change to the app, the key to look up and the complete line
// expected for it.
struct LineCase {
    const char* name;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
    // Sets the committed values directly, past the corrections that opening a file makes. This
    // lets a row check how the writer treats values such as a send delay of -5.
    std::function<void(CModemWizardApp&)> set;
    std::string key;
    std::string line;
};

class TvsWrittenLineTest : public TvsWriterTest, public testing::WithParamInterface<LineCase> {};

// Works on the text alone, without a file. The power save index is written as seconds, (index + 1)
// * 5: 50 gives 255 and -1 gives 0. For 858993458 the product is 4294967295, which is written as
// the 32-bit integer -1.
TEST_P(TvsWrittenLineTest, WritesTheValueForm) {
    GetParam().set(app_);
    EXPECT_EQ(LineOf(SerializeConfiguration(app_.GetConfiguration()), GetParam().key),
              GetParam().line);
}

// The ID message and the description keep line breaks as \r and \n, and a backslash is doubled
// only where it could be misread: before the n in C:\new, but not before x or at the end. In other
// texts each break character becomes one space, so \r\n leaves two. Text with an outer blank is
// quoted, and so is text already in quotes, because the reader takes one pair off.
INSTANTIATE_TEST_SUITE_P(
    Forms, TvsWrittenLineTest,
    testing::Values(
        LineCase{"IdMessageEscaped",
                 [](CModemWizardApp& a) { a.selfdialSetup.committed.idMessage = "A\r\nB"; },
                 "ID Message", "ID Message=A\\r\\nB"},
        LineCase{"IdMessageBackslashBeforeOtherTextKept",
                 [](CModemWizardApp& a) { a.selfdialSetup.committed.idMessage = "C:\\x\\n"; },
                 "ID Message", "ID Message=C:\\x\\\\n"},
        LineCase{"DescriptionEscaped", [](CModemWizardApp& a) { a.description = "one\ntwo"; },
                 "Description", "Description=one\\ntwo"},
        LineCase{"DescriptionBackslashDoubled",
                 [](CModemWizardApp& a) { a.description = "C:\\new\\"; }, "Description",
                 "Description=C:\\\\new\\"},
        LineCase{"UserStringBackslashUnchanged",
                 [](CModemWizardApp& a) { a.modemSetup.committed.userString = "AT\\N0"; },
                 "User String", "User String=AT\\N0"},
        LineCase{"UserStringBreaksBecomeSpaces",
                 [](CModemWizardApp& a) { a.modemSetup.committed.userString = "AT\r\nZ"; },
                 "User String", "User String=AT  Z"},
        LineCase{"PhoneNumberBreakBecomesSpace",
                 [](CModemWizardApp& a) { a.selfdialSetup.committed.phoneNumber1 = "555\n1"; },
                 "Phone Number1", "Phone Number1=555 1"},
        LineCase{"AckMessageBreakBecomesSpace",
                 [](CModemWizardApp& a) { a.selfdialSetup.committed.ackMessage = "OK\r"; },
                 "ACK Message", "ACK Message=\"OK \""},
        LineCase{"CountryBreakBecomesSpace",
                 [](CModemWizardApp& a) { a.selfdialSetup.committed.country = "Fi\nji"; },
                 "Country", "Country=Fi ji"},
        LineCase{"LeadingBlankQuoted",
                 [](CModemWizardApp& a) { a.modemSetup.committed.userString = " ATZ"; },
                 "User String", "User String=\" ATZ\""},
        LineCase{"QuotedTextQuotedAgain", [](CModemWizardApp& a) { a.description = "\"Main\""; },
                 "Description", "Description=\"\"Main\"\""},
        LineCase{
            "LongTextWhole",
            [](CModemWizardApp& a) { a.modemSetup.committed.userString = std::string(3000, 'u'); },
            "User String", "User String=" + std::string(3000, 'u')},
        LineCase{"PowerSaveTimeUnselected",
                 [](CModemWizardApp& a) { a.modemSetup.committed.powerSaveTime = -1; },
                 "Power Save Time", "Power Save Time=0"},
        LineCase{"PowerSaveTimeSeconds",
                 [](CModemWizardApp& a) { a.modemSetup.committed.powerSaveTime = 50; },
                 "Power Save Time", "Power Save Time=255"},
        LineCase{"PowerSaveTimeWrapsLikeAnInteger",
                 [](CModemWizardApp& a) { a.modemSetup.committed.powerSaveTime = 858993458; },
                 "Power Save Time", "Power Save Time=-1"},
        LineCase{"ModemTypeText", [](CModemWizardApp& a) { a.readConfig.modemType = kTelvar3; },
                 "Modem Type", "Modem Type=TELVAR-3 (Modem with RS485 Port)"},
        LineCase{"NegativeNumber",
                 [](CModemWizardApp& a) { a.selfdialSetup.committed.sendDelay = -5; }, "Send Delay",
                 "Send Delay=-5"},
        LineCase{"ListTextOfParity",
                 [](CModemWizardApp& a) { a.comSetup.committed.parity = Parity::kMark; }, "Parity",
                 "Parity=Mark"},
        LineCase{"BooleanTrue",
                 [](CModemWizardApp& a) { a.rs485Setup.committed.masterStation = 1; },
                 "Master Station", "Master Station=TRUE"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The stored text is a whole file, while savedLine is the one line to look for after saving.
struct ReloadCase {
    const char* name;
    friend void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }
    std::string stored;
    std::string savedLine;
};

class TvsReloadTest : public TvsWriterTest, public testing::WithParamInterface<ReloadCase> {};

// What a file holds after it is opened and saved again.
TEST_P(TvsReloadTest, OpenThenSave) {
    const std::filesystem::path in = folder_ / "in.tvs";
    WriteBytes(in, GetParam().stored);
    ASSERT_TRUE(test::OpenInWizard(app_, in).ok);
    // The key is the part of the expected line before "=": "Power Save Time=0" gives "Power Save
    // Time". A row therefore cannot name a key that contradicts its line.
    const std::string key = GetParam().savedLine.substr(0, GetParam().savedLine.find('='));
    EXPECT_EQ(LineOf(SerializeConfiguration(app_.GetConfiguration()), key), GetParam().savedLine);
}

// Rows whose value changes show corrections made on opening that reach the next save. 12 seconds
// become index 1 and are written as 10; 3 seconds become index -1 and are written as 0. The other
// rows must come back exactly as stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, TvsReloadTest,
    testing::Values(ReloadCase{"PowerSaveTimeThree", "[Modem Settings]\r\nPower Save Time=3\r\n",
                               "Power Save Time=0"},
                    ReloadCase{"PowerSaveTimeTwelve", "[Modem Settings]\r\nPower Save Time=12\r\n",
                               "Power Save Time=10"},
                    ReloadCase{"IdMessageSurvives",
                               "[Self-Dial Settings]\r\nID Message=A\\r\\nB\r\n",
                               "ID Message=A\\r\\nB"},
                    ReloadCase{"WindowsPathInTheIdMessage",
                               "[Self-Dial Settings]\r\nID Message=C:\\data\\q\\\\n\r\n",
                               "ID Message=C:\\data\\q\\\\n"},
                    ReloadCase{"SecondNumberLostWithoutFirst",
                               "[Self-Dial Settings]\r\nPhone Number2=555\r\n", "Phone Number2="},
                    ReloadCase{"SendDelayRaised", "[Self-Dial Settings]\r\nSend Delay=abc\r\n",
                               "Send Delay=10"},
                    ReloadCase{"QuotedBlanksSurvive",
                               "[Modem Settings]\r\nUser String=\" ATZ \"\r\n",
                               "User String=\" ATZ \""}),
    [](const testing::TestParamInfo<ReloadCase>& info) { return info.param.name; });

TEST_F(TvsWriterTest, EveryNonDefaultValueSurvivesSaveAndOpen) {
    // Mixes a real line break with backslashes before n and r, the places where a path and an
    // escape could be confused.
    app_.description = "Line one\r\nC:\\new\\readme";
    app_.readConfig.modemType = kTelvar2;
    app_.comSetup.committed = {
        4, 57600, Parity::kOdd, DataBits::kSeven, StopBits::kTwo, FlowControl::kSoftware};
    app_.modemSetup.committed = {false,
                                 7,
                                 false,
                                 true,
                                 true,
                                 true,
                                 true,
                                 FlowControl::kNone,
                                 true,
                                 11,
                                 DetectSpeed::kFixed,
                                 33600,
                                 14400,
                                 " AT&K3 "};
    SelfDialSettings& s = app_.selfdialSetup.committed;
    // These values are picked so that opening corrects none of them: there is a first number for
    // the second number and the dial order, an acknowledgement text for the resend count of 9, and
    // the delays 35, 45 and 3000 lie above their floors of 10, 10 and 600. The ID holds two
    // backslashes before an n, followed by a real line break.
    s = {true,      "5551234",
         "5559876", DialOrder::kSecondAfterRetries,
         true,      "ID\\\\n\r\n",
         35,        "***Any Acknowledgement***",
         9,         45,
         true,      7,
         3000,      "New Zealand",
         true,      true};
    app_.rs485Setup.committed = {Rs485Mode::kFourWireRs485, true, true};
    ASSERT_EQ(SaveTo(file_).status, SaveStatus::kSaved);

    // A second app starts from defaults, so a value can match only if it came through the file.
    CModemWizardApp loaded;
    ASSERT_TRUE(test::OpenInWizard(loaded, file_).ok);
    EXPECT_EQ(loaded.description, app_.description);
    EXPECT_EQ(loaded.ModemType(), kTelvar2);
    EXPECT_EQ(loaded.comSetup.committed, app_.comSetup.committed);
    EXPECT_EQ(loaded.modemSetup.committed, app_.modemSetup.committed);
    EXPECT_EQ(loaded.selfdialSetup.committed, app_.selfdialSetup.committed);
    EXPECT_EQ(loaded.rs485Setup.committed, app_.rs485Setup.committed);
}

TEST_F(TvsWriterTest, SaveSetsTheSavedFlagsOnly) {
    app_.ForEachSettingPage([](SettingPage& page) { page.ClearFlags(); });
    // One page starts with "written" set and the others with it cleared, so a save that either
    // sets or clears the flag is caught.
    app_.modemSetup.written = true;
    ASSERT_EQ(SaveTo(file_).status, SaveStatus::kSaved);
    app_.ForEachSettingPage([](const SettingPage& page) { EXPECT_TRUE(page.saved); });
    EXPECT_FALSE(app_.comSetup.written);
    EXPECT_TRUE(app_.modemSetup.written);
    EXPECT_FALSE(app_.selfdialSetup.written);
    EXPECT_EQ(app_.currentFileName, file_.string());
}

// A new app has no current file name, and SaveTo is avoided here because it would supply one. The
// result has its own status, so a caller can tell this apart from a failed write.
TEST_F(TvsWriterTest, WithoutAFileNameNothingIsWritten) {
    app_.comSetup.ClearFlags();
    const SaveResult result = test::SaveFromWizard(app_);
    EXPECT_EQ(result.status, SaveStatus::kNoFileName);
    EXPECT_FALSE(app_.comSetup.saved);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

// One row per reason a save can fail. The prepare function sets up the target in the test's folder
// and returns its path; the reason is the system's error text that ends the message.
struct FailureCase {
    const char* name;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
    std::function<std::filesystem::path(const TempFolder&)> prepare;
    std::string reason;
    // Set for rows that rely on permission bits. The superuser ignores these, so the save would
    // succeed and the test is skipped.
    bool needsUnprivileged;
};

class TvsSaveFailureTest : public TvsWriterTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(TvsSaveFailureTest, ReportsTheReasonAndKeepsTheFlags) {
    if (GetParam().needsUnprivileged && ::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    const std::filesystem::path target = GetParam().prepare(folder_);
    // Has to be read after prepare has made the target and before the save, as it is the reference
    // for the check that a failed save changes nothing.
    const std::string before = ReadBytes(target);
    // Pages start out marked as saved, so without clearing them the check after the save could not
    // tell whether it had set the flag.
    app_.ForEachSettingPage([](SettingPage& page) { page.ClearFlags(); });

    const SaveResult result = SaveTo(target);

    EXPECT_EQ(result.status, SaveStatus::kFailed);
    EXPECT_EQ(result.error,
              "Could not save the configuration to " + target.string() + ": " + GetParam().reason);
    app_.ForEachSettingPage([](const SettingPage& page) { EXPECT_FALSE(page.saved); });
    EXPECT_EQ(ReadBytes(target), before);
}

// The MissingFolder row also shows that a save does not create the folders leading to its target.
INSTANTIATE_TEST_SUITE_P(
    Targets, TvsSaveFailureTest,
    testing::Values(
        FailureCase{"MissingFolder", [](const TempFolder& f) { return f / "absent" / "x.tvs"; },
                    "No such file or directory", false},
        FailureCase{"Folder",
                    [](const TempFolder& f) {
                        std::filesystem::create_directory(f / "dir.tvs");
                        return f / "dir.tvs";
                    },
                    "Is a directory", false},
        FailureCase{"ReadOnlyFile",
                    [](const TempFolder& f) {
                        WriteBytes(f / "ro.tvs", "[Tail]\r\nb=2\r\n");
                        // The bits are changed after the content is written, because the file
                        // refuses writing from here on. It can still be read, so it is the writing
                        // that fails.
                        std::filesystem::permissions(f / "ro.tvs", std::filesystem::perms(0444));
                        return f / "ro.tvs";
                    },
                    "Permission denied", true},
        FailureCase{"UnreadableFile",
                    [](const TempFolder& f) {
                        WriteBytes(f / "wo.tvs", "[Tail]\r\nb=2\r\n");
                        // This file could be written but not read. The save must still fail, since
                        // it needs the old content to keep the sections it does not own.
                        std::filesystem::permissions(f / "wo.tvs", std::filesystem::perms(0200));
                        return f / "wo.tvs";
                    },
                    "Permission denied", true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace telvar
