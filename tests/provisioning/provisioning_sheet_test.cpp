#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/file_changes.h"
#include "app/modem_wizard_app.h"
#include "config/tvs_reader.h"
#include "provisioning/provisioning_sheet.h"
#include "temp_folder.h"

namespace telvar {
namespace {

// A TELVAR-2 that dials 5551234 from the United States and retries twice.
constexpr std::string_view kBase =
    "[Modem Settings]\r\n"
    "Modem Type=TELVAR-2 (PLC Self-Dialing Modem)\r\n"
    "[COM Settings]\r\n"
    "Data Bits=8\r\nParity=None\r\nStop Bits=1\r\n"
    "[Self-Dial Settings]\r\n"
    "Country=United States of America\r\n"
    "Enable Self-Dial=TRUE\r\nPhone Number1=5551234\r\nID Message=BASE\r\nRetry Count=2\r\n";

// A TELVAR-1 with its own description, for rows that name their file.
constexpr std::string_view kOther =
    "[Modem Settings]\r\nDescription=Other site\r\nModem Type=TELVAR-1 (Industrial Modem)\r\n";

class SheetFixture {
public:
    SheetFixture() {
        test::WriteBytes(folder / "base.tvs", kBase);
        test::WriteBytes(folder / "other.tvs", kOther);
    }

    ProvisioningSheet Parse(std::string_view text, bool withBase = true) const {
        return ParseProvisioningSheet(
            text, folder.path(),
            withBase ? std::optional<std::filesystem::path>(folder / "base.tvs") : std::nullopt);
    }

    test::TempFolder folder;
};

std::vector<std::string> Problems(const ProvisioningSheet& sheet) {
    return FormatSheetProblems("sheet.csv", sheet.problems);
}

// The configuration Open gives for a row.
void Load(const SheetRow& row, CModemWizardApp& app) {
    TakeOpenedConfiguration(app, OpenedConfiguration(row.configuration));
}

struct TakenCase {
    const char* name;
    std::string sheet;
    std::function<void(const CModemWizardApp&)> expect;  // on the first row's configuration
};

const TakenCase kTaken[] = {
    {"BareKey", "Port,ID Message\nCOM1,PUMP 7\n",
     [](const CModemWizardApp& a) { EXPECT_EQ(a.selfdialSetup.committed.idMessage, "PUMP 7"); }},
    {"SectionAndKey", "Port,Self-Dial Settings/Phone Number1\nCOM1,5550001\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.selfdialSetup.committed.phoneNumber1, "5550001");
     }},
    {"NamesInAnyCase", "port,self-dial settings/id message,ANSWER RINGS\nCOM1,X,4\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.selfdialSetup.committed.idMessage, "X");
         EXPECT_EQ(a.modemSetup.committed.answerRings, 4);
     }},
    {"EmptyCellKeepsTheBase", "Port,ID Message,Answer Rings\nCOM1,,3\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.selfdialSetup.committed.idMessage, "BASE");
         EXPECT_EQ(a.modemSetup.committed.answerRings, 3);
     }},
    {"EscapesAsInTheFile", "Port,ID Message\nCOM1,STATION 4\\r\\n\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.selfdialSetup.committed.idMessage, "STATION 4\r\n");
     }},
    {"DoubledBackslashAsInTheFile", "Port,Description\nCOM1,C:\\\\new\n",
     [](const CModemWizardApp& a) { EXPECT_EQ(a.description, "C:\\new"); }},
    {"LineBreakInAnEscapedKey", "Port,ID Message\nCOM1,\"A\r\nB\"\n",
     [](const CModemWizardApp& a) { EXPECT_EQ(a.selfdialSetup.committed.idMessage, "A\r\nB"); }},
    {"QuotesAsInTheFile", "Port,ID Message\nCOM1,\"\"\"  PUMP  \"\"\"\n",
     [](const CModemWizardApp& a) { EXPECT_EQ(a.selfdialSetup.committed.idMessage, "  PUMP  "); }},
    {"QuotedEmptyClearsTheBase", "Port,ID Message\nCOM1,\"\"\"\"\"\"\n",
     [](const CModemWizardApp& a) { EXPECT_EQ(a.selfdialSetup.committed.idMessage, ""); }},
    {"Utf8BecomesLatin1", "Port,Description\nCOM1,Z\xC3\xBCrich\n",
     [](const CModemWizardApp& a) { EXPECT_EQ(a.description, "Z\xFCrich"); }},
    {"ByteOrderMarkAndCrLf", "\xEF\xBB\xBFPort,Answer Rings\r\nCOM1,7\r\n",
     [](const CModemWizardApp& a) { EXPECT_EQ(a.modemSetup.committed.answerRings, 7); }},
    {"KeyWithASlash",
     "Port,RS422/RS485 Settings/RS422/RS485 Mode,End Station\nCOM1,2 Wire RS485,TRUE\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.rs485Setup.committed.mode, Rs485Mode::kTwoWireRs485);
         EXPECT_EQ(a.rs485Setup.committed.endStation, 1);
     }},
    {"FlowControlBySection",
     "Port,Modem Settings/Flow Control,COM Settings/Flow Control\nCOM1,None,Software (Xon/Xoff)\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.modemSetup.committed.flowControl, FlowControl::kNone);
         EXPECT_EQ(a.comSetup.committed.flowControl, FlowControl::kSoftware);
     }},
    {"RowsOwnFileFromTheSheetsFolder", "Port,File,Answer Rings\nCOM1,other.tvs,2\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.description, "Other site");
         EXPECT_EQ(a.ModemType(), kTelvar1);
         EXPECT_EQ(a.modemSetup.committed.answerRings, 2);
     }},
    {"MissingTrailingCells", "Port,Answer Rings,ID Message\nCOM1,5\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.modemSetup.committed.answerRings, 5);
         EXPECT_EQ(a.selfdialSetup.committed.idMessage, "BASE");
     }},
    // The pages' labels name the columns as well as the keys do.
    {"PageLabels",
     "Port,First Phone #,send id delay,Communication Mode\nCOM1,5550002,30,4 Wire RS485\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.selfdialSetup.committed.phoneNumber1, "5550002");
         EXPECT_EQ(a.selfdialSetup.committed.sendDelay, 30);
         EXPECT_EQ(a.rs485Setup.committed.mode, Rs485Mode::kFourWireRs485);
     }},
    // A value with the page's unit is the page's; a bare number stays the file's tenths.
    {"UnitsOfThePages",
     "Port,Send Delay,Resend Delay,Retry Delay,Baud Rate,Answer Rings,Save Power After\n"
     "COM1,2.5 s,40,10 min,9600 bit/s,3 rings,60s\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.selfdialSetup.committed.sendDelay, 25);
         EXPECT_EQ(a.selfdialSetup.committed.resendDelay, 40);
         EXPECT_EQ(a.selfdialSetup.committed.retryDelay, 6000);
         EXPECT_EQ(a.comSetup.committed.baudRate, 9600);
         EXPECT_EQ(a.modemSetup.committed.answerRings, 3);
         EXPECT_EQ(a.modemSetup.committed.powerSaveTime, 11);
     }},
    {"DecimalCommaWithAUnit", "Port,Send Delay,Retry Delay\nCOM1,\"1,5 S\",1.5 min\n",
     [](const CModemWizardApp& a) {
         EXPECT_EQ(a.selfdialSetup.committed.sendDelay, 15);
         EXPECT_EQ(a.selfdialSetup.committed.retryDelay, 900);
     }},
    // The speeds a TELVAR-1 offers, once the row makes the modem one.
    {"BoundsOfTheRowsModemType", "Port,Modem Type,Speed\nCOM1,TELVAR-1 (Industrial Modem),300\n",
     [](const CModemWizardApp& a) { EXPECT_EQ(a.modemSetup.committed.speed, 300); }},
};

class SheetTakenTest : public ::testing::TestWithParam<TakenCase> {};

TEST_P(SheetTakenTest, TheRowGetsWhatOpenGivesForTheFileWithItsLines) {
    const SheetFixture fixture;
    const ProvisioningSheet sheet = fixture.Parse(GetParam().sheet);
    EXPECT_EQ(Problems(sheet), std::vector<std::string>{});
    ASSERT_EQ(sheet.rows.size(), 1u);
    EXPECT_EQ(sheet.rows[0].port, "COM1");
    CModemWizardApp app;
    Load(sheet.rows[0], app);
    GetParam().expect(app);
}

INSTANTIATE_TEST_SUITE_P(Grammar, SheetTakenTest, ::testing::ValuesIn(kTaken),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string sheet;
    std::vector<std::string> problems;
    bool withBase = true;
};

const RefusedCase kRefused[] = {
    {"UnknownColumn",
     "Port,Colour\nCOM1,red\n",
     {"sheet.csv:1: column Colour: unknown column: a column is Port, File, or a configuration "
      "key written \"Section/Key\" or as the bare key, or the label of its page; telvar-cli "
      "keys lists them"}},
    {"KeyNotInThatSection",
     "Port,COM Settings/ID Message\nCOM1,X\n",
     {"sheet.csv:1: column COM Settings/ID Message: the section \"COM Settings\" has no key "
      "\"ID Message\""}},
    {"AmbiguousKey",
     "Port,Flow Control\nCOM1,None\n",
     {"sheet.csv:1: column Flow Control: the key stands in more than one section; write "
      "\"Modem Settings/Flow Control\" or \"COM Settings/Flow Control\""}},
    {"DuplicateColumn",
     "Port,ID Message,Self-Dial Settings/id message\nCOM1,A,B\n",
     {"sheet.csv:1: column Self-Dial Settings/id message: the same column as column 2 (ID "
      "Message)"}},
    {"DuplicatePort",
     "Port,Port\nCOM1,COM2\n",
     {"sheet.csv:1: column Port: the same column as column 1 (Port)"}},
    {"NoPortColumn", "ID Message\nA\n", {"sheet.csv:1: column Port: missing from the header"}},
    {"DeviceColumn",
     "Port,Device\nCOM1,2\n",
     {"sheet.csv:1: column Device: the Port column names each row's port; a Device column "
      "cannot"}},
    {"UnnamedColumn",
     "Port,,ID Message\nCOM1,,A\n",
     {"sheet.csv:1: column #2: the column has no name"}},
    {"NoPortInARow", "Port,ID Message\n,A\n", {"sheet.csv:2: column Port: no port given"}},
    {"MoreCellsThanColumns",
     "Port,ID Message\nCOM1,A,B\n",
     {"sheet.csv:2: column #3: the header has only 2 columns"}},
    {"NoRows", "Port,ID Message\n", {"sheet.csv:1: column Port: the sheet names no port"}},
    {"MalformedCsv",
     "Port,ID Message\nCOM1,A\"B\n",
     {"sheet.csv:2: malformed CSV: a quote stands inside a field that is not quoted, or after a "
      "quoted one"}},
    {"MissingFile", "Port,File\nCOM1,gone.tvs\n", {}},  // the message names the full path
    // The wizard's fields refuse control characters; so does the cell of the same key.
    {"TabInAOneLineKey",
     "Port,Phone Number1\nCOM1,555\t1234\n",
     {"sheet.csv:2: column Phone Number1: the wizard's fields take no control character (U+0009 "
      "here)"}},
    {"EscapeCharacterInAnAtString",
     "Port,User String\nCOM1,AT\x1B\n",
     {"sheet.csv:2: column User String: the wizard's fields take no control character (U+001B "
      "here)"}},
    {"C1ControlInTheIdMessage",
     "Port,ID Message\nCOM1,PUMP\xC2\x85\n",
     {"sheet.csv:2: column ID Message: the wizard's fields take no control character (U+0085 "
      "here)"}},
    {"NoFileAndNoBase",
     "Port,ID Message\nCOM1,A\n",
     {"sheet.csv:2: column File: no file given, and no base file"},
     false},
    {"TooLong",
     "Port,ID Message\nCOM1,123456789012345678901234567890123\n",
     {"sheet.csv:2: column ID Message: Please enter no more than 32 characters."}},
    {"EscapesCountAsTheirCharacters",
     "Port,ID Message\nCOM1,1234567890123456789012345678901\\r\\n\n",
     {"sheet.csv:2: column ID Message: Please enter no more than 32 characters."}},
    {"NotAnInteger",
     "Port,Answer Rings\nCOM1,3x\n",
     {"sheet.csv:2: column Answer Rings: Please enter an integer."}},
    {"OutOfRange",
     "Port,Answer Rings,Send Delay,Resend Count\nCOM1,0,5,256\n",
     {"sheet.csv:2: column Answer Rings: Please enter an integer between 1 and 255.",
      "sheet.csv:2: column Send Delay: Please enter an integer between 10 and 65535.",
      "sheet.csv:2: column Resend Count: Please enter an integer between 1 and 255."}},
    {"NotABoolean",
     "Port,Disable Echo\nCOM1,true\n",
     {"sheet.csv:2: column Disable Echo: must be \"FALSE\" or \"TRUE\""}},
    {"NotAListEntry",
     "Port,Parity\nCOM1,none\n",
     {"sheet.csv:2: column Parity: must be \"Even\", \"Odd\", \"None\", \"Mark\" or \"Space\""}},
    {"NotAPowerSaveTime",
     "Port,Power Save Time\nCOM1,12\n",
     {"sheet.csv:2: column Power Save Time: must be 5, 10, 15, ... or 255"}},
    {"SpeedATelvar2Lacks",
     "Port,Speed\nCOM1,1200\n",
     {"sheet.csv:2: column Speed: must be 2400, 4800, 9600, 14400, 19200, 28800 or 33600"}},
    {"BaudRateATelvar2Lacks",
     "Port,Baud Rate\nCOM1,115200\n",
     {"sheet.csv:2: column Baud Rate: must be 2400, 4800, 9600, 14400, 19200, 38400 or 57600"}},
    {"UnknownCountry",
     "Port,Country\nCOM1,Atlantis\n",
     {"sheet.csv:2: column Country: must be one of the countries the wizard offers, or empty"}},
    // The base dials from the United States and retries.
    {"RetriesTheCountryForbids",
     "Port,Retry Count\nCOM1,15\n",
     {"sheet.csv:2: column Retry Count: Please enter an integer between 0 and 14."}},
    {"RetryDelayTheCountryForbids",
     "Port,Country,Retry Delay\nCOM1,Australia,600\n",
     {"sheet.csv:2: column Retry Delay: Please enter an integer between 9000 and 60000."}},
    {"LineFormatTheMicrocontrollerRefuses",
     "Port,Data Bits,Stop Bits\nCOM1,7,1\n",
     {"sheet.csv:2: column Data Bits: ERROR: When using 7 data bits and no parity, two stop "
      "bits must be specified."}},
    {"SelfDialingWithoutANumber",
     "Port,Phone Number1\nCOM1,\"\"\"\"\"\"\n",
     {"sheet.csv:2: column Phone Number1: When using the modem in Self-Dial mode, at least one "
      "phone number must be specified."}},
    {"CharacterOutsideTheFilesSet",
     "Port,ID Message\nCOM1,10 \xE2\x82\xAC\n",
     {"sheet.csv:2: column ID Message: the file cannot hold the character U+20AC "
      "'\xE2\x82\xAC'"}},
    {"LineBreakWhereNoEscapeHoldsIt",
     "Port,Phone Number1\nCOM1,\"555\n1234\"\n",
     {"sheet.csv:2: column Phone Number1: the file cannot hold a line break in this key (only "
      "Description and ID Message keep them, as \\r and \\n)"}},
    {"LongerThanTheReaderTakes",
     "Port,Description\nCOM1," + std::string(1024, 'D') + "\n",
     {"sheet.csv:2: column Description: longer than the 1023 characters a configuration file's "
      "value may have"}},
    {"FinerThanTheFileHolds",
     "Port,Send Delay,Answer Rings\nCOM1,2.55 s,2.5 rings\n",
     {"sheet.csv:2: column Send Delay: 2.55 s: the file holds this setting in whole tenths of a "
      "second",
      "sheet.csv:2: column Answer Rings: 2.5 rings: the file holds this setting as a whole "
      "number"}},
    // A unit is only the page's own: seconds are no minutes, and a bare number is in tenths.
    {"UnitsThePageDoesNotUse",
     "Port,Retry Delay,Send Delay,Baud Rate\nCOM1,600 s,2.5,9600 baud\n",
     {"sheet.csv:2: column Retry Delay: Please enter an integer.",
      "sheet.csv:2: column Send Delay: Please enter an integer.",
      "sheet.csv:2: column Baud Rate: Please enter an integer."}},
    // Every problem of every row, in the order of lines and columns.
    {"EveryProblemReported",
     "Port,Answer Rings,Colour\n,0,x\nCOM2,abc,y\n",
     {"sheet.csv:1: column Colour: unknown column: a column is Port, File, or a configuration "
      "key written \"Section/Key\" or as the bare key, or the label of its page; telvar-cli "
      "keys lists them",
      "sheet.csv:2: column Port: no port given",
      "sheet.csv:2: column Answer Rings: Please enter an integer between 1 and 255.",
      "sheet.csv:3: column Answer Rings: Please enter an integer."}},
};

class SheetRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SheetRefusedTest, EveryProblemNamesItsLineAndColumn) {
    const SheetFixture fixture;
    const RefusedCase& c = GetParam();
    const ProvisioningSheet sheet = fixture.Parse(c.sheet, c.withBase);
    if (std::string(c.name) == "MissingFile") {
        EXPECT_EQ(Problems(sheet), std::vector<std::string>{"sheet.csv:2: column File: " +
                                                            (fixture.folder / "gone.tvs").string() +
                                                            ": no such file"});
        return;
    }
    EXPECT_EQ(Problems(sheet), c.problems);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SheetRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExportCase {
    const char* name;
    std::string sheet;
    std::vector<std::string> notices;
    std::string description;            // of the first row, as Open gives it
    std::vector<std::string> problems;  // instead of the row
};

// Sheets as spreadsheets save them in other locales, each read with one notice of how.
const ExportCase kExports[] = {
    {"CommasAndUtf8", "Port,Description\nCOM1,Z\xC3\xBCrich\n", {}, "Z\xFCrich", {}},
    {"Semicolons",
     "Port;Description;Send Delay\nCOM1;\"Pump; north\";\"2,5 s\"\n",
     {"the header holds ';' and no ','; read as ';'-separated"},
     "Pump; north",
     {}},
    // Commas in the header keep it comma-separated, whatever the cells hold.
    {"SemicolonsInACommaSheet", "Port,Description\nCOM1,a;b\n", {}, "a;b", {}},
    {"Windows1252",
     "Port,Description\nCOM1,Z\xFCrich\n",
     {"the sheet is not UTF-8; read as Windows-1252"},
     "Z\xFCrich",
     {}},
    // The en dash has no Latin-1 form: the cell is refused as a UTF-8 one with it would be.
    {"Windows1252BeyondLatin1",
     "Port,Description\nCOM1,A \x96 B\n",
     {"the sheet is not UTF-8; read as Windows-1252"},
     {},
     {"sheet.csv:2: column Description: the file cannot hold the character U+2013 '\u2013'"}},
    {"Windows1252WithSemicolons",
     "Port;Description\r\nCOM1;M\xE4rz\r\n",
     {"the sheet is not UTF-8; read as Windows-1252",
      "the header holds ';' and no ','; read as ';'-separated"},
     "M\xE4rz",
     {}},
    // Neither UTF-8 nor Windows-1252: read as it is, and its cells say why not.
    {"NoSetDefinesTheBytes",
     "Port,Description\nCOM1,A\x81\n",
     {},
     {},
     {"sheet.csv:2: column Description: the text is not UTF-8"}},
};

class SheetExportTest : public ::testing::TestWithParam<ExportCase> {};

TEST_P(SheetExportTest, IsReadAsSavedAndSaysHow) {
    const SheetFixture fixture;
    const ExportCase& c = GetParam();
    const ProvisioningSheet sheet = fixture.Parse(c.sheet);
    EXPECT_EQ(sheet.notices, c.notices);
    ASSERT_EQ(Problems(sheet), c.problems);
    if (c.problems.empty()) {
        ASSERT_EQ(sheet.rows.size(), 1u);
        CModemWizardApp app;
        Load(sheet.rows[0], app);
        EXPECT_EQ(app.description, c.description);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, SheetExportTest, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// The port limit: the first row past it is named once, the rows before it are taken, and
// nothing after it is read.
TEST(SheetLimitTest, MoreRowsThanARunTakes) {
    const SheetFixture fixture;
    std::string text = "Port,ID Message\n";
    for (std::size_t row = 0; row <= kMostPortsInARun; ++row) {
        text += "/dev/ttyS" + std::to_string(row) + ",R" + std::to_string(row) + "\n";
    }
    const ProvisioningSheet sheet = fixture.Parse(text + ",\u00e9\u20ac,extra\n\"open\n");
    const int lastLine = static_cast<int>(kMostPortsInARun) + 2;
    EXPECT_EQ(Problems(sheet), std::vector<std::string>{
                                   "sheet.csv:" + std::to_string(lastLine) +
                                   ": column Port: more than 256 ports; a run writes at most 256"});

    text.resize(text.rfind("/dev/ttyS256"));
    EXPECT_EQ(Problems(fixture.Parse(text)), std::vector<std::string>{});
}

// Every row gets its own values over the same base, and the base file stays as it was.
TEST(SheetRowsTest, EachRowHasItsOwnConfiguration) {
    const SheetFixture fixture;
    const ProvisioningSheet sheet =
        fixture.Parse("Port,ID Message,Phone Number1\nCOM1,PUMP 1,5550001\n/dev/ttyUSB0,PUMP 2,\n");
    ASSERT_EQ(Problems(sheet), std::vector<std::string>{});
    ASSERT_EQ(sheet.rows.size(), 2u);
    CModemWizardApp first;
    CModemWizardApp second;
    Load(sheet.rows[0], first);
    Load(sheet.rows[1], second);
    EXPECT_EQ(sheet.rows[1].port, "/dev/ttyUSB0");
    EXPECT_EQ(sheet.rows[1].line, 3);
    EXPECT_EQ(first.selfdialSetup.committed.idMessage, "PUMP 1");
    EXPECT_EQ(first.selfdialSetup.committed.phoneNumber1, "5550001");
    EXPECT_EQ(second.selfdialSetup.committed.idMessage, "PUMP 2");
    EXPECT_EQ(second.selfdialSetup.committed.phoneNumber1, "5551234");
    EXPECT_EQ(test::ReadBytes(fixture.folder / "base.tvs"), kBase);
}

TEST(SheetFileTest, ASheetThatCannotBeReadIsOneProblem) {
    const SheetFixture fixture;
    const ProvisioningSheet sheet =
        ReadProvisioningSheet(fixture.folder / "none.csv", std::nullopt);
    EXPECT_EQ(FormatSheetProblems("none.csv", sheet.problems),
              std::vector<std::string>{"none.csv: cannot read the sheet (no such file)"});
}

}  // namespace
}  // namespace telvar

namespace telvar {
namespace {

// What a row takes from its file is checked as its cells are. "FOLDER" stands for the
// fixture's folder in the problems.
struct FileValueCase {
    const char* name;
    std::string sheet;
    const char* base;  // in the fixture's folder
    std::vector<std::string> problems;
};

const std::string kNoConfiguration =
    " holds no TELVAR configuration (no [Modem Settings], [COM Settings], [Self-Dial Settings] "
    "or [RS422/RS485 Settings])";
const std::string kRingsRefused =
    "Answer Rings=300: Please enter an integer between 1 and 255. (allowed: 1 to 255)";

const FileValueCase kFileValues[] = {
    {"BaseValueOutOfRange",
     "Port,ID Message\nCOM1,A\n",
     "rings.tvs",
     {"sheet.csv:2: column File: FOLDER/rings.tvs: " + kRingsRefused}},
    {"BaseValueACellReplaces", "Port,Answer Rings\nCOM1,3\n", "rings.tvs", {}},
    {"CellOutOfRange",
     "Port,Answer Rings\nCOM1,300\n",
     "base.tvs",
     {"sheet.csv:2: column Answer Rings: Please enter an integer between 1 and 255."}},
    {"OwnFileOutOfRange",
     "Port,File\nCOM1,rings.tvs\nCOM2,\n",
     "base.tvs",
     {"sheet.csv:2: column File: FOLDER/rings.tvs: " + kRingsRefused}},
    {"HugeDelayInTheBase",
     "Port,ID Message\nCOM1,A\n",
     "delay.tvs",
     {"sheet.csv:2: column File: FOLDER/delay.tvs: Send Delay=99999999999999999999: Please "
      "enter an integer between 10 and 65535. (allowed: 10 to 65535 tenths of a second (1 s to "
      "6553.5 s))"}},
    {"OwnFileIsASheet",
     "Port,File\nCOM1,sites.csv\n",
     "base.tvs",
     {"sheet.csv:2: column File: FOLDER/sites.csv" + kNoConfiguration}},
    {"BaseIsBinary",
     "Port,ID Message\nCOM1,A\nCOM2,B\n",
     "binary.bin",
     {"sheet.csv:2: column File: FOLDER/binary.bin" + kNoConfiguration,
      "sheet.csv:3: column File: FOLDER/binary.bin" + kNoConfiguration}},
};

class SheetFileValueTest : public ::testing::TestWithParam<FileValueCase> {};

TEST_P(SheetFileValueTest, RefusedAtTheFileColumn) {
    const SheetFixture fixture;
    test::WriteBytes(fixture.folder / "rings.tvs", "[Modem Settings]\r\nAnswer Rings=300\r\n");
    test::WriteBytes(fixture.folder / "delay.tvs",
                     std::string(kBase) + "Send Delay=99999999999999999999\r\n");
    test::WriteBytes(fixture.folder / "sites.csv", "Port,File\r\nCOM1,rings.tvs\r\n");
    test::WriteBytes(fixture.folder / "binary.bin", std::string("\x7f"
                                                                "ELF\0\xff[x]",
                                                                9));
    const FileValueCase& c = GetParam();
    const ProvisioningSheet sheet =
        ParseProvisioningSheet(c.sheet, fixture.folder.path(), fixture.folder / c.base);
    std::vector<std::string> expected = c.problems;
    for (std::string& problem : expected) {
        if (const std::size_t at = problem.find("FOLDER"); at != std::string::npos) {
            problem.replace(at, 6, fixture.folder.path().string());
        }
    }
    EXPECT_EQ(Problems(sheet), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, SheetFileValueTest, ::testing::ValuesIn(kFileValues),
                         [](const auto& info) { return std::string(info.param.name); });

// A row's file that holds a key no setting has is warned of once, however many rows name it,
// the base as well as a File column's.
int BaseLines() {
    return static_cast<int>(std::count(kBase.begin(), kBase.end(), '\n'));
}

TEST(SheetFileTest, UnknownKeysOfARowsFileAreWarnedOfOnce) {
    const SheetFixture fixture;
    test::WriteBytes(fixture.folder / "typo.tvs",
                     "[Modem Settings]\r\nAnswer Ring=3\r\n[Other]\r\nx=1\r\n");
    test::WriteBytes(fixture.folder / "base.tvs", std::string(kBase) + "Answr Rings=2\r\n");

    const ProvisioningSheet sheet =
        fixture.Parse("Port,File\nCOM1,typo.tvs\nCOM2,typo.tvs\nCOM3,\n");

    const std::string base = (fixture.folder / "base.tvs").string();
    EXPECT_EQ(sheet.fileWarnings,
              (std::vector<std::string>{
                  (fixture.folder / "typo.tvs").string() +
                      ":2: unknown key \"Answer Ring\" in [Modem Settings] is ignored",
                  base + ":" + std::to_string(BaseLines() + 1) +
                      ": unknown key \"Answr Rings\" in [Self-Dial Settings] is ignored"}));
    EXPECT_EQ(sheet.rows.size(), 3u);
}

// A station's sheet may leave out the Port column, or leave its cells empty, and give one port
// several rows; it still needs a row.
TEST(ProvisioningSheetTest, AStationsSheetMayDoWithoutPorts) {
    const SheetFixture fixture;
    const auto parse = [&](std::string_view text) {
        return ParseProvisioningSheet(text, fixture.folder.path(), fixture.folder / "base.tvs",
                                      SheetPorts::kOptional);
    };
    const ProvisioningSheet bare = parse("ID Message\r\nSTATION 1\r\nSTATION 2\r\n");
    EXPECT_EQ(Problems(bare), std::vector<std::string>{});
    ASSERT_EQ(bare.rows.size(), 2u);
    EXPECT_EQ(bare.rows[1].line, 3);
    EXPECT_EQ(bare.rows[1].port, "");
    const ProvisioningSheet mixed =
        parse("Port,ID Message\r\nusb-A,STATION 1\r\n,STATION 2\r\nusb-A,STATION 3\r\n");
    EXPECT_EQ(Problems(mixed), std::vector<std::string>{});
    ASSERT_EQ(mixed.rows.size(), 3u);
    EXPECT_EQ(mixed.rows[2].port, "usb-A");
    EXPECT_EQ(Problems(parse("ID Message\r\n")),
              std::vector<std::string>{"sheet.csv:1: the sheet has no rows"});
    // A batch's sheet still needs its ports.
    EXPECT_EQ(Problems(fixture.Parse("ID Message\r\nSTATION 1\r\n")),
              std::vector<std::string>{"sheet.csv:1: column Port: missing from the header"});
}

}  // namespace
}  // namespace telvar
