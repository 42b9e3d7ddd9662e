#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "config/dunmere_ini.h"
#include "temp_folder.h"

namespace telvar {
namespace {

using test::TempFolder;
using test::WriteBytes;

// Sets the XDG variables and HOME for one test and puts the old values back afterwards.
class XdgEnvironment {
public:
    // The values are copied into strings because a later setenv may invalidate the pointer from
    // getenv. An unset variable is stored as nullopt, which keeps it distinct from an empty one.
    XdgEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value != nullptr ? std::optional<std::string>(value)
                                                 : std::nullopt);
        }
    }
    // Pairs names and values by index, so saved_ must hold one entry per name in the order of
    // kNames.
    ~XdgEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            Set(kNames[i], saved_[i]);
        }
    }
    // nullopt removes the variable, while an empty string leaves it set but empty.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    static constexpr const char* kNames[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "HOME"};
    std::vector<std::optional<std::string>> saved_;
};

class DunmereIniTest : public testing::Test {
protected:
    // Makes the candidate folders but no file, so a test starts with nothing to find.
    void SetUp() override {
        for (const char* name : {"config", "home/.config", "dirs1", "dirs2"}) {
            std::filesystem::create_directories(folder_ / name);
        }
        XdgEnvironment::Set("XDG_CONFIG_HOME", (folder_ / "config").string());
        // The colon separates the entries, and dirs1 stands first so that it should win over
        // dirs2.
        XdgEnvironment::Set("XDG_CONFIG_DIRS",
                            (folder_ / "dirs1").string() + ":" + (folder_ / "dirs2").string());
        XdgEnvironment::Set("HOME", (folder_ / "home").string());
    }
    // Path and Path32 differ, so reading the wrong key would return /p and fail the test.
    void Put(const std::string& folder, const std::string& path32) {
        WriteBytes(folder_ / folder / "dunmere.ini",
                   "[Installation Directory]\r\nPath=/p\r\nPath32=" + path32 + "\r\n");
    }

    XdgEnvironment environment_;
    TempFolder folder_;
};

TEST_F(DunmereIniTest, NoFileGivesTheDefault) {
    EXPECT_EQ(FindDunmereIni(), std::nullopt);
    EXPECT_EQ(ReadInstallationDirectory("/usr/share/telvar-wizard"), "/usr/share/telvar-wizard");
}

TEST_F(DunmereIniTest, ConfigHomeComesFirst) {
    Put("config", "/opt/home");
    Put("dirs1", "/opt/dirs1");
    EXPECT_EQ(FindDunmereIni(), folder_ / "config" / "dunmere.ini");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/opt/home");
}

// The second answer changes once dirs1 has a file, so the search must be made again on the second
// call.
TEST_F(DunmereIniTest, ConfigDirsInTheirOrder) {
    Put("dirs2", "/opt/dirs2");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/opt/dirs2");
    Put("dirs1", "/opt/dirs1");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/opt/dirs1");
}

TEST_F(DunmereIniTest, UnsetConfigHomeMeansDotConfigUnderHome) {
    // The variable is set but empty here, which must have the same effect as being unset.
    XdgEnvironment::Set("XDG_CONFIG_HOME", "");
    Put("home/.config", "/opt/dotconfig");
    Put("dirs1", "/opt/dirs1");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/opt/dotconfig");
}

TEST_F(DunmereIniTest, RelativeFoldersAreIgnored) {
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    // With the working folder moved here, the relative names "config" and "dirs1" would lead to
    // existing files holding /opt/relative if they were followed.
    std::filesystem::current_path(folder_.path());
    XdgEnvironment::Set("XDG_CONFIG_HOME", "config");
    // The list holds a relative entry, an empty one and an absolute one, and only the last may be
    // used.
    XdgEnvironment::Set("XDG_CONFIG_DIRS", "dirs1::" + (folder_ / "dirs2").string());
    Put("config", "/opt/relative");
    Put("dirs1", "/opt/relative");
    Put("home/.config", "/opt/dotconfig");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/opt/dotconfig");
    // With the file under HOME gone, the search has to go past the first two list entries to reach
    // dirs2.
    std::filesystem::remove(folder_ / "home/.config/dunmere.ini");
    Put("dirs2", "/opt/dirs2");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/opt/dirs2");
    // The checks above use EXPECT, so a mismatch does not skip this step and leave later tests in
    // a folder that is about to be removed.
    std::filesystem::current_path(oldFolder);
}

TEST_F(DunmereIniTest, MissingSectionOrKeyGivesTheDefault) {
    // The first file has the section without the key, the second has the key in another section.
    // Neither may supply a value.
    WriteBytes(folder_ / "config" / "dunmere.ini", "[Installation Directory]\r\nPath=/p\r\n");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/default");
    WriteBytes(folder_ / "config" / "dunmere.ini", "[Other]\r\nPath32=/p\r\n");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/default");
}

// The first file found decides, even when it lacks the key.
TEST_F(DunmereIniTest, FirstFileFoundDecides) {
    WriteBytes(folder_ / "config" / "dunmere.ini", "[Other]\r\n");
    Put("dirs1", "/opt/dirs1");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/default");
}

TEST_F(DunmereIniTest, ReadsAsAnInitialisationFile) {
    // Covers names in another letter case, blanks around key and value, and a pair of quotes that
    // is dropped while the space inside the value stays.
    WriteBytes(folder_ / "config" / "dunmere.ini",
               "[installation directory]\r\n  PATH32 = \"/opt/TORVEX Tools\"  \r\n");
    EXPECT_EQ(ReadInstallationDirectory("/default"), "/opt/TORVEX Tools");
}

class IniPortsTest : public testing::Test {
protected:
    std::function<std::optional<std::filesystem::path>()> FindIni() const {
        return
            [file = folder_ / "dunmere.ini"] { return std::optional<std::filesystem::path>(file); };
    }
    TempFolder folder_;
};

TEST_F(IniPortsTest, ReadsSerialPortsSection) {
    WriteBytes(folder_ / "dunmere.ini",
               "[Installation Directory]\r\nPath32=C:\\TORVEX Tools\r\n"
               "[Serial Ports]\r\nCOM2=/dev/serial/by-id/usb-modem\r\nCOM4=\r\n");
    const auto configured = IniConfiguredPaths(FindIni());
    EXPECT_EQ(configured("COM2"), std::filesystem::path("/dev/serial/by-id/usb-modem"));
    EXPECT_EQ(configured("COM4"), std::nullopt);  // empty is not a path
    EXPECT_EQ(configured("COM1"), std::nullopt);
}

TEST_F(IniPortsTest, NoIniNoPaths) {
    const auto configured =
        IniConfiguredPaths([] { return std::optional<std::filesystem::path>(); });
    EXPECT_EQ(configured("COM1"), std::nullopt);
    EXPECT_EQ(IniConfiguredPaths(FindIni())("COM1"), std::nullopt);  // file missing
}

TEST_F(IniPortsTest, FileIsFoundAndReadOnceForEveryLookup) {
    WriteBytes(folder_ / "dunmere.ini", "[Serial Ports]\nCOM1=/dev/ttyTelvarModem\n");
    int found = 0;
    const auto configured = IniConfiguredPaths([&] {
        ++found;
        return std::optional<std::filesystem::path>(folder_ / "dunmere.ini");
    });
    const auto copy = configured;
    EXPECT_EQ(copy("COM1"), std::filesystem::path("/dev/ttyTelvarModem"));
    EXPECT_EQ(configured("COM2"), std::nullopt);
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace telvar
