#include "serial/com_port_map.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace telvar {
namespace {

using Path = std::filesystem::path;

struct MapCase {
    const char* label;
    std::map<std::string, std::string> configured;  // key "COMn" -> path
    std::vector<std::string> detected;
    std::vector<std::string> expected;  // COM1 ... COM9, "" for no device
};

void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.label;
}

ComPortSources Sources(const MapCase& c) {
    return ComPortSources{
        [configured = c.configured](std::string_view key) -> std::optional<Path> {
            const auto it = configured.find(std::string(key));
            return it == configured.end() ? std::nullopt : std::optional<Path>(it->second);
        },
        [detected = c.detected] { return std::vector<Path>(detected.begin(), detected.end()); }};
}

class ComPortMapTest : public testing::TestWithParam<MapCase> {};

TEST_P(ComPortMapTest, ResolvesEveryComNumber) {
    const ComPortMap map(Sources(GetParam()));
    for (int index = 0; index < kComPortCount; ++index) {
        const std::optional<Path> device = map.Resolve(index);
        EXPECT_EQ(device.value_or(Path()).string(), GetParam().expected[index])
            << "COM" << index + 1;
    }
    EXPECT_EQ(map.Resolve(-1), std::nullopt);
    EXPECT_EQ(map.Resolve(kComPortCount), std::nullopt);
    EXPECT_EQ(map.Resolve(255), std::nullopt);
}

std::vector<std::string> Numbered(const std::string& family, int count) {
    std::vector<std::string> paths;
    for (int n = 0; n < count; ++n) {
        paths.push_back("/dev/" + family + std::to_string(n));
    }
    return paths;
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ComPortMapTest,
    testing::Values(MapCase{"NothingAtAll", {}, {}, {"", "", "", "", "", "", "", "", ""}},
                    MapCase{"DetectedFillInOrder",
                            {},
                            {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"},
                            {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0", "", "", "", "", "", ""}},
                    MapCase{"ConfiguredWinsAndOthersMoveOn",
                            {{"COM1", "/dev/serial/by-id/usb-FTDI_modem-if00-port0"}},
                            {"/dev/ttyS0", "/dev/ttyUSB0"},
                            {"/dev/serial/by-id/usb-FTDI_modem-if00-port0", "/dev/ttyS0",
                             "/dev/ttyUSB0", "", "", "", "", "", ""}},
                    MapCase{"ConfiguredDeviceNotNamedTwice",
                            {{"COM3", "/dev/ttyUSB0"}},
                            {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"},
                            {"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyUSB0", "", "", "", "", "", ""}},
                    MapCase{"ConfiguredAnyPath",
                            {{"COM9", "/home/user/ports/modem"}},
                            {},
                            {"", "", "", "", "", "", "", "", "/home/user/ports/modem"}},
                    MapCase{"MoreDevicesThanNumbers",
                            {{"COM2", "/dev/ttyACM9"}},
                            Numbered("ttyUSB", 12),
                            {"/dev/ttyUSB0", "/dev/ttyACM9", "/dev/ttyUSB1", "/dev/ttyUSB2",
                             "/dev/ttyUSB3", "/dev/ttyUSB4", "/dev/ttyUSB5", "/dev/ttyUSB6",
                             "/dev/ttyUSB7"}},
                    MapCase{"KeysBeyondComNineIgnored",
                            {{"COM10", "/dev/ttyS3"}, {"COM0", "/dev/ttyS4"}},
                            {},
                            {"", "", "", "", "", "", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.label); });

class TempFolder {
public:
    TempFolder() {
        std::string pattern = testing::TempDir() + "com-map-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        if (!path_.empty()) {
            std::filesystem::remove_all(path_);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const Path& path() const { return path_; }
    void Write(const Path& relative, const std::string& content) const {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative) << content;
    }

private:
    Path path_;
};

// The kernel's console gives no free COM number to a modem operation; a path configured for
// it stays, for the open to refuse with its reason.
TEST(ComPortMapNotOfferedTest, DetectedConsoleTakesNoComNumber) {
    ComPortSources sources =
        Sources(MapCase{"", {}, {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"}, {}});
    sources.notOffered = [](const Path& device) { return device == "/dev/ttyS0"; };
    const ComPortMap map(sources);
    EXPECT_EQ(map.Resolve(0), Path("/dev/ttyS1"));
    EXPECT_EQ(map.Resolve(1), Path("/dev/ttyUSB0"));
    EXPECT_EQ(map.Resolve(2), std::nullopt);
}

TEST(SerialDevicesInTest, OrdersFamiliesThenNumbersAndSkipsTtySWithoutHardware) {
    TempFolder dev;
    ASSERT_FALSE(dev.path().empty());
    for (const char* name :
         {"ttyS0", "ttyS1", "ttyS10", "ttyS2", "ttyUSB1", "ttyUSB0", "ttyACM0", "ttyUSBx", "ttyS",
          "ttyS1a", "tty0", "console", "ttyACM10", "ttyACM2"}) {
        dev.Write(name, "");
    }
    const std::set<std::string> withUart{"ttyS1", "ttyS10", "ttyS2"};
    const std::vector<Path> found = SerialDevicesIn(dev.path(), [&](const Path& device) {
        return withUart.count(device.filename().string()) > 0;
    });
    std::vector<std::string> names;
    for (const Path& device : found) {
        EXPECT_EQ(device.parent_path(), dev.path());
        names.push_back(device.filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ttyS1", "ttyS2", "ttyS10", "ttyUSB0", "ttyUSB1",
                                               "ttyACM0", "ttyACM2", "ttyACM10"}));
}

TEST(SerialDevicesInTest, MissingFolderFindsNothing) {
    EXPECT_TRUE(SerialDevicesIn("/no/such/dev", [](const Path&) { return true; }).empty());
}

struct UartCase {
    const char* label;
    const char* typeFile;  // nullptr: no sysfs entry
    bool expected;
};

void PrintTo(const UartCase& c, std::ostream* os) {
    *os << c.label;
}

class HasUartHardwareTest : public testing::TestWithParam<UartCase> {};

TEST_P(HasUartHardwareTest, FollowsTheDriversPortType) {
    TempFolder sys;
    ASSERT_FALSE(sys.path().empty());
    if (GetParam().typeFile != nullptr) {
        sys.Write("ttyS3/type", GetParam().typeFile);
    }
    EXPECT_EQ(HasUartHardware("/dev/ttyS3-not-here", sys.path()), false);
    EXPECT_EQ(HasUartHardware(sys.path() / "ttyS3", sys.path()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Types, HasUartHardwareTest,
                         testing::Values(UartCase{"Uart16550A", "4\n", true},
                                         UartCase{"Unknown", "0\n", false},
                                         UartCase{"Unreadable", "garbage", false},
                                         UartCase{"NoSysfsEntryNoDevice", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SystemPortResolverTest, TakesTheConfiguredPath) {
    const PortResolver resolve = SystemPortResolver([](std::string_view key) {
        return key == "COM1" ? std::optional<Path>("/dev/ttyTelvarModem") : std::nullopt;
    });
    EXPECT_EQ(resolve(0), Path("/dev/ttyTelvarModem"));
    EXPECT_EQ(resolve(9), std::nullopt);
}

}  // namespace
}  // namespace telvar
