#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <vector>

#include "provisioning/station/folder_watch.h"
#include "temp_folder.h"

namespace telvar {
namespace {

namespace fs = std::filesystem;

// Waits (briefly: inotify is immediate) until the watch has something, then takes it.
std::vector<FolderChange> Next(FolderWatch& watch) {
    if (watch.Descriptor() >= 0) {
        pollfd fd{watch.Descriptor(), POLLIN, 0};
        ::poll(&fd, 1, 1000);
    }
    return watch.Changes();
}

TEST(FolderWatchTest, LinksThatComeAndGoMatchingTheGlob) {
    test::TempFolder folder;
    test::WriteBytes(folder / "device-a", "");
    test::WriteBytes(folder / "device-b", "");
    fs::create_directory(folder / "by-id");
    fs::create_symlink(folder / "device-a", folder / "by-id" / "usb-bench-A");
    FolderWatch watch(folder / "by-id", "usb-bench-*");
    ASSERT_FALSE(watch.Problem());
    // What is there at the start has come.
    EXPECT_EQ(watch.Changes(), (std::vector<FolderChange>{{true, "usb-bench-A"}}));
    fs::create_symlink(folder / "device-b", folder / "by-id" / "usb-other-B");
    fs::create_symlink(folder / "missing", folder / "by-id" / "usb-bench-dangling");
    fs::create_symlink(folder / "device-b", folder / "by-id" / "usb-bench-B");
    EXPECT_EQ(Next(watch), (std::vector<FolderChange>{{true, "usb-bench-B"}}));
    fs::remove(folder / "by-id" / "usb-bench-A");
    EXPECT_EQ(Next(watch), (std::vector<FolderChange>{{false, "usb-bench-A"}}));
    EXPECT_EQ(watch.Changes(), std::vector<FolderChange>{});
    // Unplugged and plugged back before the watch looked: another modem, gone and come.
    fs::remove(folder / "by-id" / "usb-bench-B");
    fs::create_symlink(folder / "device-a", folder / "by-id" / "usb-bench-B");
    EXPECT_EQ(Next(watch),
              (std::vector<FolderChange>{{false, "usb-bench-B"}, {true, "usb-bench-B"}}));
}

// udev takes /dev/serial/by-id away with its last device and makes it again with the next.
TEST(FolderWatchTest, AFolderThatGoesAndComesBack) {
    test::TempFolder folder;
    test::WriteBytes(folder / "device", "");
    FolderWatch watch(folder / "by-id", "*");
    EXPECT_EQ(watch.Changes(), std::vector<FolderChange>{});
    EXPECT_EQ(watch.PollLimit(), std::chrono::milliseconds{500});
    fs::create_directory(folder / "by-id");
    fs::create_symlink(folder / "device", folder / "by-id" / "usb-A");
    EXPECT_EQ(watch.Changes(), (std::vector<FolderChange>{{true, "usb-A"}}));
    EXPECT_EQ(watch.PollLimit(), std::nullopt);
    fs::remove_all(folder / "by-id");
    EXPECT_EQ(Next(watch), (std::vector<FolderChange>{{false, "usb-A"}}));
    fs::create_directory(folder / "by-id");
    fs::create_symlink(folder / "device", folder / "by-id" / "usb-B");
    EXPECT_EQ(Next(watch), (std::vector<FolderChange>{{true, "usb-B"}}));
}

// The sysfs layout of an FTDI adapter: the tty's device is the USB interface, whose parent is
// the USB device with idVendor and serial.
TEST(FolderWatchTest, UsbSerialNumberFromSysfs) {
    test::TempFolder folder;
    const fs::path sys = folder / "sys";
    const fs::path usb = sys / "devices/pci0000:00/0000:00:14.0/usb1/1-2";
    fs::create_directories(usb / "1-2:1.0/ttyUSB0");
    test::WriteBytes(usb / "idVendor", "0403\n");
    test::WriteBytes(usb / "serial", "A10KZP3B\n");
    fs::create_directories(sys / "class/tty/ttyUSB0");
    fs::create_symlink(usb / "1-2:1.0", sys / "class/tty/ttyUSB0/device");
    fs::create_directories(sys / "class/tty/ttyS0");
    fs::create_directories(sys / "devices/platform/serial8250");
    fs::create_symlink(sys / "devices/platform/serial8250", sys / "class/tty/ttyS0/device");
    const fs::path dev = folder / "dev";
    fs::create_directories(dev / "serial/by-id");
    test::WriteBytes(dev / "ttyUSB0", "");
    test::WriteBytes(dev / "ttyS0", "");
    fs::create_symlink(dev / "ttyUSB0", dev / "serial/by-id/usb-FTDI_FT232R_A10KZP3B-if00-port0");
    EXPECT_EQ(UsbSerialNumber(dev / "serial/by-id/usb-FTDI_FT232R_A10KZP3B-if00-port0", sys),
              "A10KZP3B");
    EXPECT_EQ(UsbSerialNumber(dev / "ttyUSB0", sys), "A10KZP3B");
    EXPECT_EQ(UsbSerialNumber(dev / "ttyS0", sys), "");
    EXPECT_EQ(UsbSerialNumber(dev / "none", sys), "");
}

}  // namespace
}  // namespace telvar
