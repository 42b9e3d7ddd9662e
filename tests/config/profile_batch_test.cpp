/*
 * Compares the batch calls of ProfileDocument with the same changes made one call at a time, over
 * thousands of generated files. RandomProfiles supplies a file and a list of changes, two
 * documents start from the same bytes, and both must end with equal bytes. The seeds are fixed, so
 * a failing case number can be reached again with the same standard library.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "config/profile_document.h"

namespace telvar {
namespace {

// Files and batches drawn from a small vocabulary, so that names meet often: the same section
// twice, keys in other letter cases, unended last lines, lone CR and LF line ends, lines that are
// neither keys nor headers, and writes whose text would itself make new lines.
class RandomProfiles {
public:
    // All draws share one generator, so adding, removing or reordering a draw changes the cases
    // that follow it.
    explicit RandomProfiles(unsigned seed) : random_(seed) {}

    std::string File() {
        static constexpr std::array<std::string_view, 14> kLines = {
            "[A]", "[a]", " [ B ] ", "[C", "k=1", " K = 2 ", "x=\"q\"",
            ";c",  "",    "junk",    "k",  "=v",  "[D]x",    "y=3"};
        static constexpr std::array<std::string_view, 3> kEnds = {"\r\n", "\n", "\r"};
        std::string file;
        // Gives 0 to 8 lines, so the empty file is among the cases.
        const int lines = Below(9);
        for (int i = 0; i < lines; ++i) {
            file.append(Pick(kLines));
            // A line followed by another gets an end without a draw. Only the last line is left to
            // chance, and about half the time it stays unended.
            if (i + 1 < lines || Below(2) == 0) {
                file.append(Pick(kEnds));
            }
        }
        return file;
    }

    std::vector<ProfileWrite> Writes() {
        static constexpr std::array<std::string_view, 6> kSections = {"A", "a", " B ",
                                                                      "C", "D", "E"};
        static constexpr std::array<std::string_view, 7> kKeys = {"k", "K", " x ", "y",
                                                                  "",  "z", "Y"};
        static constexpr std::array<std::string_view, 4> kValues = {"1", "v w", " q ", "\"s\""};
        // As a key, "k=x" with the value 1 makes the line k=x=1, which reads back as the key k. A
        // later write in the same batch must meet the line as it reads, not as it was passed.
        static constexpr std::array<std::string_view, 4> kLineMakers = {"a\r\n[D]", "k=x", ";c",
                                                                        "[D"};
        std::vector<ProfileWrite> writes(static_cast<std::size_t>(1 + Below(8)));
        for (ProfileWrite& write : writes) {
            // The picked text lives in static arrays, so it outlives this call even where it is
            // held as a view.
            write = {Pick(kSections), Pick(kKeys), Pick(kValues)};
            // The two rare replacements are drawn separately, so one write can get both.
            if (Below(20) == 0) {
                write.key = Pick(kLineMakers);
            }
            if (Below(20) == 0) {
                write.value = "v\r\n[E]";
            }
        }
        return writes;
    }

    // Gives one to three names, which may repeat or differ only in letter case or blanks.
    std::vector<std::string_view> Sections() {
        static constexpr std::array<std::string_view, 5> kNames = {"A", "a", "B", " C", "D"};
        std::vector<std::string_view> sections(static_cast<std::size_t>(1 + Below(3)));
        for (std::string_view& section : sections) {
            section = Pick(kNames);
        }
        return sections;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. Pick therefore needs a list that is not empty.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename List>
    std::string_view Pick(const List& list) {
        return list[static_cast<std::size_t>(Below(static_cast<int>(list.size())))];
    }

    std::mt19937 random_;
};

TEST(ProfileBatchTest, WritesAtOnceLeaveTheBytesOfWritesInTurn) {
    RandomProfiles random(20261216);
    for (int i = 0; i < 20000; ++i) {
        const std::string file = random.File();
        const std::vector<ProfileWrite> writes = random.Writes();
        ProfileDocument inTurn(file);
        for (const ProfileWrite& write : writes) {
            inTurn.WriteText(write.section, write.key, write.value);
        }
        ProfileDocument atOnce(file);
        atOnce.WriteTexts(writes);
        // ASSERT ends the test at the first difference, so the case and file shown are the first
        // to fail.
        ASSERT_EQ(atOnce.Bytes(), inTurn.Bytes())
            << "case " << i << ", file " << testing::PrintToString(file);
    }
}

// Repeated names are the hard part: "A" and "a" in one batch must remove the first two sections of
// that name, as two calls would, and not the first one twice.
TEST(ProfileBatchTest, DeletesAtOnceLeaveTheBytesOfDeletesInTurn) {
    RandomProfiles random(16122026);
    for (int i = 0; i < 5000; ++i) {
        const std::string file = random.File();
        const std::vector<std::string_view> sections = random.Sections();
        ProfileDocument inTurn(file);
        for (const std::string_view section : sections) {
            inTurn.DeleteSection(section);
        }
        ProfileDocument atOnce(file);
        atOnce.DeleteSections(sections);
        ASSERT_EQ(atOnce.Bytes(), inTurn.Bytes())
            << "case " << i << ", file " << testing::PrintToString(file) << ", deleting "
            << testing::PrintToString(sections);
    }
}

}  // namespace
}  // namespace telvar
