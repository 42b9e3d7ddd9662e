// The --transcript file: what it may be, and a log the disk did not take whole.
#include "transcript_option.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace telvar::cli {
namespace {

class TranscriptOptionTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "transcript-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// A FIFO nobody reads would block the open for good; one somebody reads is no log either.
TEST_F(TranscriptOptionTest, FifoAndFolderAreRefusedAtOnce) {
    const std::string fifo = (folder_ / "run.log").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    TranscriptOption transcript;
    EXPECT_EQ(transcript.Open(fifo), fifo + ": cannot write the transcript (not a regular file)");
    EXPECT_EQ(transcript.Open(folder_.string()),
              folder_.string() + ": cannot write the transcript (Is a directory)");
    EXPECT_EQ(transcript.Finish(), std::nullopt);
}

TEST_F(TranscriptOptionTest, NewFileIsCreatedAndNotesReachIt) {
    const std::string path = (folder_ / "run.log").string();
    TranscriptOption transcript;
    ASSERT_EQ(transcript.Open(path), std::nullopt);
    transcript.Note("COM2");
    EXPECT_EQ(transcript.Finish(), std::nullopt);
    EXPECT_EQ(std::filesystem::file_size(path), 7u);
}

// A log cut short by the disk is reported when the run ends, not left behind without a word.
TEST_F(TranscriptOptionTest, LogTheDiskDidNotTakeIsReported) {
    const std::string path = (folder_ / "run.log").string();
    TranscriptOption transcript;
    ASSERT_EQ(transcript.Open(path), std::nullopt);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit lowered = old;
    lowered.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    transcript.Note(std::string(64, 'x'));
    const auto problem = transcript.Finish();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, signal);
    EXPECT_EQ(problem, path + ": cannot write the transcript (File too large)");
}

}  // namespace
}  // namespace telvar::cli
