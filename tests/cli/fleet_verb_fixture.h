#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_verb.h"

namespace telvar::cli {

using Verb = int (*)(std::span<const std::string>, CliStreams);

struct VerbRun {
    int status;
    std::string out;
    std::string err;
};

// Every COM number names a device that does not exist, so no run reaches a real port. The words
// FILE, LIST, SHEET, REPORT and DIR in a command line stand for the fixture's configuration file,
// port list, sheet, report and folder; FIFO for a named pipe that no one writes to.
class FleetVerbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a slash, which would leave its parent folder behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() /
               ("telvar-fleet-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "saved");
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", dir_.c_str(), 1);
        std::ofstream ini(dir_ / "dunmere.ini");
        ini << "[Serial Ports]\r\n";
        for (int n = 1; n <= 9; ++n) {
            ini << "COM" << n << "=/nonexistent/telvar-com" << n << "\r\n";
        }
        std::ofstream(dir_ / "site.tvs") << "[Modem Settings]\r\nModem Type=TELVAR-2 (PLC "
                                            "Self-Dialing Modem)\r\n[COM Settings]\r\nDevice=1\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void WriteList(const std::string& text) { std::ofstream(dir_ / "ports.txt") << text; }
    void WriteSheet(const std::string& text) { std::ofstream(dir_ / "sheet.csv") << text; }

    VerbRun Run(Verb verb, std::vector<std::string> args) {
        for (std::string& arg : args) {
            if (arg == "FILE") {
                arg = (dir_ / "site.tvs").string();
            } else if (arg == "LIST") {
                arg = (dir_ / "ports.txt").string();
            } else if (arg == "DIR") {
                arg = (dir_ / "saved").string();
            } else if (arg == "FIFO") {
                arg = (dir_ / "ports.fifo").string();
                EXPECT_EQ(::mkfifo(arg.c_str(), 0600), 0);
            } else if (arg == "SHEET") {
                arg = (dir_ / "sheet.csv").string();
            } else if (arg == "REPORT") {
                arg = (dir_ / "report.csv").string();
            } else if (arg.starts_with("LOG")) {
                arg = (dir_ / arg.substr(3)).string();
            }
        }
        std::ostringstream out;
        std::ostringstream err;
        const int status = verb(args, {out, err});
        return {status, out.str(), err.str()};
    }

    std::filesystem::path dir_;
};

}  // namespace telvar::cli
