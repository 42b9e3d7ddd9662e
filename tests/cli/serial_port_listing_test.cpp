/*
 * Checks how serial ports are numbered, described and judged usable, on a made-up machine built
 * from plain files in a temporary directory. SetUp creates the dev and sys trees, and Sources
 * points the listing's lookups at them, so the ports of the machine running the tests play no
 * part. A test picks what COM1 is configured as, passes the sources to ListSerialPorts, and checks
 * the resulting ports and their text or JSON form. A test that wants a system console must set
 * console_ before it calls Sources.
 */
#include "serial_port_listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>

namespace telvar::cli {
namespace {

namespace fs = std::filesystem;

// A machine with a UART ttyS0, a ttyS1 node without one, a USB adapter with a by-id name, a USB
// modem this user may not open, and COM1 pinned in dunmere.ini to an adapter that is unplugged.
class SerialPortListingTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's trees.
        root_ = fs::temp_directory_path() / ("telvar-ports-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "dev" / "serial" / "by-id");
        // The nodes are empty regular files, so detection has to go by their names and the sys
        // tree. tty0 is there to be passed over: no expected listing contains it.
        for (const char* node : {"ttyS0", "ttyS1", "ttyUSB0", "ttyACM0", "tty0"}) {
            std::ofstream(root_ / "dev" / node) << "";
        }
        // HasUartHardware is given this tree. The tests expect ttyS0, with type 4, to be listed as
        // a serial UART, and ttyS1, with type 0, to be dropped.
        for (const auto& [node, type] : {std::pair{"ttyS0", "4"}, std::pair{"ttyS1", "0"}}) {
            fs::create_directories(root_ / "sys" / node);
            std::ofstream(root_ / "sys" / node / "type") << type << "\n";
        }
        // A relative link target is resolved from the link's own directory: from dev/serial/by-id,
        // two steps up lead to dev, and so to dev/ttyUSB0.
        fs::create_symlink("../../ttyUSB0", ById("usb-FTDI_FT232R_A1B2-if00-port0"));
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Dev(const char* node) const { return root_ / "dev" / node; }
    fs::path ById(const char* name) const { return root_ / "dev" / "serial" / "by-id" / name; }

    // Several of the lambdas capture this, so the returned sources must not outlive the fixture.
    // com1 is captured by value because the parameter is gone by the time the lambda is called.
    PortListingSources Sources(std::optional<fs::path> com1) const {
        PortListingSources sources;
        // Only COM1 can be configured; for any other key the answer is that nothing is set, which
        // leaves those numbers to the detected devices.
        sources.map.configuredPath = [com1](std::string_view key) {
            return key == "COM1" ? com1 : std::nullopt;
        };
        sources.map.detectedDevices = [this] {
            return SerialDevicesIn(root_ / "dev", [this](const fs::path& device) {
                return HasUartHardware(device, root_ / "sys");
            });
        };
        sources.byIdDir = root_ / "dev" / "serial" / "by-id";
        // Returns an errno value, or 0 for a device that can be opened. Existence is tested first,
        // so an unplugged device yields ENOENT. The refusal of ttyACM0 goes by its path and not by
        // file permissions, so it holds even when the tests run as root.
        sources.accessError = [this](const fs::path& device) {
            if (!fs::exists(device)) {
                return ENOENT;
            }
            return device == Dev("ttyACM0") ? EACCES : 0;
        };
        // The nodes are regular files that a real terminal check would turn down, so the file name
        // decides. notes.txt is the file that fails it.
        sources.isTerminal = [](const fs::path& device) {
            return device.filename().string().starts_with("tty");
        };
        // Without a console both callbacks keep their defaults. With one, consoleRole supplies the
        // words that the listing prints, and notOffered tells the port map to hold the device
        // back. Each lambda keeps its own copy of the path, so a later change to console_ does not
        // reach sources already made.
        if (console_) {
            sources.consoleRole = [console = *console_](const fs::path& device) {
                return device == console ? std::optional<std::string>("the system console")
                                         : std::nullopt;
            };
            sources.map.notOffered = [console = *console_](const fs::path& device) {
                return device == console;
            };
        }
        return sources;
    }

    fs::path root_;
    std::optional<fs::path> console_;
};

// The five nodes leave three detected ports, since ttyS1 has no UART and tty0 is no serial port.
// The configured COM1 comes first and makes four, and the detected ones follow as COM2 to COM4 in
// the order ttyS, ttyUSB, ttyACM.
TEST_F(SerialPortListingTest, ListsEachResolvedNameWithHowItWasFoundAndWhetherItOpens) {
    const fs::path unplugged = ById("usb-Prolific_gone-if00-port0");
    const std::vector<ListedPort> ports = ListSerialPorts(Sources(unplugged));
    // Stops the test on a wrong count, because the loop indexes expected by the number of ports
    // and later lines read ports[3].
    ASSERT_EQ(ports.size(), 4u);
    const struct {
        const char* name;
        fs::path device;
        const char* foundBy;
        std::optional<fs::path> byId;
        bool usable;
        const char* problemStart;
    } expected[] = {
        {"COM1", unplugged, "dunmere.ini", unplugged, false, "COM1 is "},
        {"COM2", Dev("ttyS0"), "serial UART", std::nullopt, true, ""},
        {"COM3", Dev("ttyUSB0"), "USB", ById("usb-FTDI_FT232R_A1B2-if00-port0"), true, ""},
        {"COM4", Dev("ttyACM0"), "ACM", std::nullopt, false, "You have no permission to use "},
    };
    for (std::size_t i = 0; i < ports.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(ports[i].name, expected[i].name);
        EXPECT_EQ(ports[i].device, expected[i].device);
        EXPECT_EQ(ports[i].foundBy, expected[i].foundBy);
        EXPECT_EQ(ports[i].byId, expected[i].byId);
        EXPECT_EQ(ports[i].usable, expected[i].usable);
        EXPECT_TRUE(ports[i].problem.starts_with(expected[i].problemStart)) << ports[i].problem;
    }
    EXPECT_NE(ports[0].problem.find("which does not exist"), std::string::npos);
    EXPECT_NE(ports[3].problem.find("add your user to the group"), std::string::npos);

    const std::string lines = FormatPortLines(ports);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4);
    EXPECT_NE(lines.find("COM3: " + Dev("ttyUSB0").string() + " (USB, " +
                         ById("usb-FTDI_FT232R_A1B2-if00-port0").string() + ") can be opened\n"),
              std::string::npos)
        << lines;
}

// An override naming a detected device takes its COM number; the device gets no second one.
TEST_F(SerialPortListingTest, OverrideOfADetectedDeviceIsListedOnce) {
    // ttyACM0 moves from last place to COM1. ttyS0 and ttyUSB0 follow it, so the list holds three
    // ports and ends with the USB adapter.
    const std::vector<ListedPort> ports = ListSerialPorts(Sources(Dev("ttyACM0")));
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].foundBy, "dunmere.ini");
    EXPECT_EQ(ports[0].device, Dev("ttyACM0"));
    EXPECT_EQ(ports[2].device, Dev("ttyUSB0"));
}

// A device server's port is listed as dunmere.ini names it; nothing connects to it.
TEST_F(SerialPortListingTest, DeviceServerPortsAreListedWithoutConnecting) {
    struct Case {
        const char* configured;
        bool usable;
        const char* line;
    };
    const Case cases[] = {
        {"rfc2217://10.1.2.3:4001", true,
         "COM1: rfc2217://10.1.2.3:4001 (dunmere.ini) device server, connected to when a modem "
         "operation uses it\n"},
        {"tcp://[fd00::2]:4002", true,
         "COM1: tcp://[fd00::2]:4002 (dunmere.ini) device server, connected to when a modem "
         "operation uses it\n"},
        {"tcp://cabinet-7", false,
         "COM1: tcp://cabinet-7 (dunmere.ini) COM1 is 'tcp://cabinet-7': the TCP port is "
         "missing (HOST:PORT).\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        const std::vector<ListedPort> ports = ListSerialPorts(Sources(fs::path(c.configured)));
        // The three detected ports still follow the device server, so ports[1] is a local device
        // and must not be marked as a server.
        ASSERT_EQ(ports.size(), 4u);
        EXPECT_TRUE(ports[0].deviceServer);
        EXPECT_EQ(ports[0].usable, c.usable);
        EXPECT_FALSE(ports[1].deviceServer);
        const std::string lines = FormatPortLines(ports);
        // Cuts out the first line with its newline. If there were no newline, npos + 1 wraps to 0
        // and the empty result fails the comparison.
        EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), c.line);
        const nlohmann::json document = nlohmann::json::parse(FormatPortJson(ports));
        EXPECT_EQ(document["ports"][0]["deviceServer"], true);
        // The address travels as a filesystem path, and its double slash must come through
        // unchanged.
        EXPECT_EQ(document["ports"][0]["device"], c.configured);
    }
}

TEST_F(SerialPortListingTest, JsonHoldsTheSameAsTheLines) {
    // With COM1 not configured, numbering starts at the detected devices: ttyS0 is COM1, ttyUSB0
    // is COM2 and ttyACM0 is COM3. That is why the elements at index 1 and 2 are read below.
    const std::vector<ListedPort> ports = ListSerialPorts(Sources(std::nullopt));
    const nlohmann::json document = nlohmann::json::parse(FormatPortJson(ports));
    ASSERT_EQ(document.at("ports").size(), 3u);
    const nlohmann::json& usb = document["ports"][1];
    EXPECT_EQ(usb["name"], "COM2");
    EXPECT_EQ(usb["device"], Dev("ttyUSB0").string());
    EXPECT_EQ(usb["foundBy"], "USB");
    EXPECT_EQ(usb["byId"], ById("usb-FTDI_FT232R_A1B2-if00-port0").string());
    EXPECT_EQ(usb["usable"], true);
    // The key has to be present with a null value: operator[] on a const json object must not be
    // given a key that is absent.
    EXPECT_TRUE(usb["problem"].is_null());
    const nlohmann::json& acm = document["ports"][2];
    EXPECT_TRUE(acm["byId"].is_null());
    EXPECT_EQ(acm["usable"], false);
    EXPECT_EQ(acm["problem"], ports[2].problem);
}

// The kernel's console on ttyS0, as on servers and the small computers in cabinets: it takes no
// COM number, and the listing says why it is missing.
TEST_F(SerialPortListingTest, SystemConsoleIsListedAsNotOffered) {
    console_ = Dev("ttyS0");
    const std::vector<ListedPort> ports = ListSerialPorts(Sources(std::nullopt));
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].name, "COM1");
    EXPECT_EQ(ports[0].device, Dev("ttyUSB0"));
    // The console comes after the numbered ports and has an empty name, while ttyUSB0 moves up to
    // COM1.
    EXPECT_EQ(ports[2].name, "");
    EXPECT_FALSE(ports[2].usable);
    const std::string lines = FormatPortLines(ports);
    EXPECT_TRUE(
        lines.ends_with(Dev("ttyS0").string() + " (serial UART) the system console, not offered\n"))
        << lines;
}

// What dunmere.ini may name for COM1, and what the listing says of each.
TEST_F(SerialPortListingTest, ConfiguredPathIsOfferedOnlyWhenItIsATerminalDevice) {
    // Configuring the console explicitly does not lift the ban: the third case expects COM1 to be
    // listed but not usable. notes.txt exists, so it passes accessError and is refused for not
    // being a terminal.
    console_ = Dev("ttyS0");
    std::ofstream(root_ / "notes.txt") << "";
    const struct {
        fs::path configured;
        bool usable;
        std::string line;
    } cases[] = {
        {Dev("ttyUSB0"), true,
         "COM1: " + Dev("ttyUSB0").string() + " (dunmere.ini, " +
             ById("usb-FTDI_FT232R_A1B2-if00-port0").string() + ") can be opened\n"},
        {"COM2", false,
         "COM1: COM2 (dunmere.ini) COM1 is set to 'COM2', which is neither a device's absolute "
         "path nor a device server's address (rfc2217://HOST:PORT).\n"},
        {Dev("ttyS0"), false,
         "COM1: " + Dev("ttyS0").string() + " (dunmere.ini) the system console, not offered\n"},
        {root_ / "notes.txt", false,
         "COM1: " + (root_ / "notes.txt").string() + " (dunmere.ini) " +
             (root_ / "notes.txt").string() + " is not a serial device.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        const std::vector<ListedPort> ports = ListSerialPorts(Sources(c.configured));
        ASSERT_FALSE(ports.empty());
        EXPECT_EQ(ports[0].usable, c.usable);
        const std::string lines = FormatPortLines(ports);
        EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), c.line);
    }
}

TEST_F(SerialPortListingTest, MachineWithoutPortsSaysSoInOneLine) {
    // Takes the by-id directory away as well, so the listing has to cope with directories that do
    // not exist and report no ports instead of failing.
    fs::remove_all(root_ / "dev");
    const std::vector<ListedPort> ports = ListSerialPorts(Sources(std::nullopt));
    EXPECT_TRUE(ports.empty());
    EXPECT_EQ(FormatPortLines(ports),
              "No serial ports: COM1 ... COM9 name no device on this machine.\n");
    // Compares the whole document, an object whose one member is an empty ports array, so a
    // missing array or an additional member fails too.
    EXPECT_EQ(nlohmann::json::parse(FormatPortJson(ports)),
              nlohmann::json({{"ports", nlohmann::json::array()}}));
}

}  // namespace
}  // namespace telvar::cli
