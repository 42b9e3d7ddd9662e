/*
 * Checks the label made for a station row in two ways. The text values are compared directly,
 * while the drawn PDF and PNG are judged by running outside programs on them and reading what they
 * print. Station7 supplies the configuration the tests start from, and the scan test needs the
 * barcode reader, the PDF renderer and the file command to be installed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "provisioning/station/label_drawing.h"
#include "provisioning/station/station_label.h"
#include "temp_folder.h"

namespace telvar {
namespace {

Configuration Station7() {
    Configuration configuration;
    configuration.modemType = kTelvar2;
    // The doubled backslashes leave a literal \r\n in the text, not control characters. The title
    // expected below is "STATION 7", so the label has to stop at that written-out line break.
    configuration.selfDial.idMessage = "STATION 7\\r\\nPUMP";
    configuration.selfDial.phoneNumber1 = "5550107";
    configuration.selfDial.phoneNumber2 = "5550199";
    return configuration;
}

TEST(StationLabelTest, ContentOfARow) {
    const std::string digest = "1a2b3c4d5e6f00112233445566778899aabbccddeeff00112233445566778899";
    const std::string time = "2027-01-04T08:45:01Z";
    // The key joins the row number, the first eight digest digits and the time without dashes and
    // colons, so 2027-01-04T08:45:01Z becomes 20270104T084501Z.
    EXPECT_EQ(StationRowKey(7, digest, time), "7-1a2b3c4d-20270104T084501Z");
    EXPECT_EQ(LabelFileStem(7, time), "line-7-20270104T084501Z");
    EXPECT_EQ(
        LabelOf(Station7(), 7, time, digest, "KEY"),
        (LabelContent{
            "STATION 7", {"5550107", "5550199"}, "TELVAR-2", "2027-01-04", "1a2b3c4d", "KEY"}));
    // A description replaces the ID message as title, and an empty first number is left out of the
    // list instead of leaving a blank entry.
    Configuration described = Station7();
    described.description = "Pump station 7";
    described.selfDial.phoneNumber1.clear();
    described.modemType = kTelvar3;
    EXPECT_EQ(
        LabelOf(described, 7, time, digest, "KEY"),
        (LabelContent{"Pump station 7", {"5550199"}, "TELVAR-3", "2027-01-04", "1a2b3c4d", "KEY"}));
}

// What a command, its words joined by spaces, prints on standard output.
std::string Output(std::initializer_list<std::string> words) {
    std::string command;
    for (const std::string& word : words) {
        // The words reach the shell unquoted, so none may hold a space or a shell character.
        command += command.empty() ? word : " " + word;
    }
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    ::pclose(pipe);
    return out;
}

// The label scans back to its row key, from the PNG and from the PDF as a printer gets it; a
// long title is cut rather than run over the code.
TEST(StationLabelTest, TheQrCodeDecodesToTheRowKey) {
    test::TempFolder folder;
    LabelContent label = LabelOf(Station7(), 7, "2027-01-04T08:45:01Z", "1a2b3c4d5e6f0011",
                                 "7-1a2b3c4d-20270104T084501Z");
    label.title = "A description far longer than the label is wide, as sheets do hold";
    const auto pdf = folder / "label.pdf";
    const auto png = folder / "label.png";
    // The scans below need both files, so a reported problem ends the test here.
    ASSERT_EQ(WriteLabel(label, pdf, png), std::nullopt);
    const std::string scanned = label.rowKey + "\n";
    EXPECT_EQ(Output({TELVAR_ZBARIMG, "--raw", "-q", png.string()}), scanned);
    const std::string page = (folder / "page").string();
    // With -singlefile the renderer adds only .png to the given name, no page number. Its output
    // is ignored because a failed rendering shows up in the next scan.
    Output({TELVAR_PDFTOPPM, "-r", "300", "-png", "-singlefile", pdf.string(), page});
    EXPECT_EQ(Output({TELVAR_ZBARIMG, "--raw", "-q", page + ".png"}), scanned);
    // 62 × 29 mm at 300 dpi.
    const std::string size = Output({"file", png.string()});
    // 62 / 25.4 × 300 is 732.3 and 29 / 25.4 × 300 is 342.5, both cut to whole pixels.
    EXPECT_NE(size.find("732 x 342"), std::string::npos) << size;
}

TEST(StationLabelTest, AFolderThatCannotTakeTheLabelIsSaid) {
    const LabelContent label = LabelOf(Station7(), 7, "2027-01-04T08:45:01Z", "1a2b3c4d", "K");
    const auto problem =
        WriteLabel(label, "/nonexistent/telvar/label.pdf", "/nonexistent/telvar/label.png");
    // Stops the test before an empty optional would be dereferenced.
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("/nonexistent/telvar/label.pdf"), std::string::npos) << *problem;
}

}  // namespace
}  // namespace telvar
