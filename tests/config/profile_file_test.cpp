/*
 * Checks the profile calls that take a path, using real files in a temporary folder. The fixture
 * names settings.ini but does not create it, so a test starts with the file missing. A write or
 * delete returns nullopt on success and the system's reason as text on failure. Several tests also
 * look at what is left on disk, since a failed write must keep the old bytes and leave no extra
 * file behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "config/private_profile.h"
#include "temp_folder.h"

namespace telvar {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class ProfileFileTest : public testing::Test {
protected:
    // The order of a directory_iterator is unspecified, so the names are sorted before comparison.
    // Listing the whole folder exposes a temporary file left beside settings.ini.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder_;
    // Built from folder_, so it must be declared after it.
    std::filesystem::path file_ = folder_ / "settings.ini";
};

TEST_F(ProfileFileTest, ReadsTheFileAfreshAtEveryCall) {
    WriteBytes(file_, "[S]\r\nk=1\r\n");
    EXPECT_EQ(GetProfileText("S", "k", "d", file_), "1");
    // The new text has the same length as the old, so a cached copy checked by size alone would
    // still answer 1.
    WriteBytes(file_, "[S]\r\nk=2\r\n");
    EXPECT_EQ(GetProfileText("S", "k", "d", file_), "2");
    EXPECT_EQ(GetProfileInt("S", "k", 7, file_), 2u);
}

TEST_F(ProfileFileTest, MissingOrUnreadableFileGivesTheDefault) {
    // The default loses its trailing space even when there is no file to read.
    EXPECT_EQ(GetProfileText("S", "k", "d ", file_), "d");
    EXPECT_EQ(GetProfileInt("S", "k", 7, file_), 7u);
    // A folder can exist under the path and still not be readable as a file, and this must also
    // give the default.
    EXPECT_EQ(GetProfileText("S", "k", "d", folder_.path()), "d");
}

TEST_F(ProfileFileTest, WriteCreatesAMissingFile) {
    EXPECT_EQ(WriteProfileText("App", "key", "v", file_), std::nullopt);
    EXPECT_EQ(ReadBytes(file_), "[App]\r\nkey=v\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(ProfileFileTest, DeleteSectionRewritesTheFile) {
    WriteBytes(file_, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(DeleteProfileSection("A", file_), std::nullopt);
    EXPECT_EQ(ReadBytes(file_), "[B]\r\ny=2\r\n");
}

// The write creates a missing file but not a missing folder, and the last check makes sure none
// appeared.
TEST_F(ProfileFileTest, MissingFolderIsAFailureWithTheReason) {
    const auto error = WriteProfileText("S", "k", "v", folder_ / "absent" / "x.ini");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "absent"));
}

TEST_F(ProfileFileTest, AFolderInPlaceOfTheFileIsAFailure) {
    std::filesystem::create_directory(file_);
    const auto error = WriteProfileText("S", "k", "v", file_);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Is a directory");
    // The folder must still be there and hold nothing, so the failed write may not have put a file
    // inside it.
    EXPECT_TRUE(std::filesystem::is_empty(file_));
}

TEST_F(ProfileFileTest, KeepsTheFilesPermissions) {
    WriteBytes(file_, "[S]\r\nk=1\r\n");
    // With the common umask of 022 a new file would get 0644, so 0640 shows that the old mode was
    // carried over.
    std::filesystem::permissions(file_, std::filesystem::perms(0640));
    ASSERT_EQ(WriteProfileText("S", "k", "2", file_), std::nullopt);
    EXPECT_EQ(std::filesystem::status(file_).permissions(), std::filesystem::perms(0640));
}

// Replacing the path itself would turn the link into a plain file and leave real.ini with the old
// value. Both effects are checked.
TEST_F(ProfileFileTest, WritesThroughASymbolicLink) {
    const std::filesystem::path target = folder_ / "real.ini";
    WriteBytes(target, "[S]\r\nk=1\r\n");
    std::filesystem::create_symlink(target, file_);
    ASSERT_EQ(WriteProfileText("S", "k", "2", file_), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(ReadBytes(target), "[S]\r\nk=2\r\n");
}

// Replacing a file by renaming needs write permission on the folder only, and this folder is
// writable. The refusal must therefore come from the mode of the file itself.
TEST_F(ProfileFileTest, ReadOnlyFileIsRefusedAndKept) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    WriteBytes(file_, "[S]\r\nk=1\r\n");
    std::filesystem::permissions(file_, std::filesystem::perms(0444));
    const auto error = WriteProfileText("S", "k", "2", file_);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Permission denied");
    EXPECT_EQ(ReadBytes(file_), "[S]\r\nk=1\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.ini"});
}

TEST_F(ProfileFileTest, ReadOnlyFolderLeavesNoPartialFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    WriteBytes(file_, "[S]\r\nk=1\r\n");
    // Without write permission on the folder no entry can be created or renamed in it, although
    // settings.ini itself stays writable.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms(0555));
    EXPECT_TRUE(WriteProfileText("S", "k", "2", file_).has_value());
    // Restored before the checks so that the folder can be cleaned up. The line above uses EXPECT,
    // because ASSERT would leave the test without reaching this step.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms(0755));
    EXPECT_EQ(ReadBytes(file_), "[S]\r\nk=1\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.ini"});
}

}  // namespace
}  // namespace telvar
