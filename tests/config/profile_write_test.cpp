/*
 * Checks what edits do to the bytes of a ProfileDocument, down to line ends, comments and blank
 * lines. One table of cases feeds two tests: the first applies the changes one at a time through
 * WriteText and DeleteSection, the second groups neighbours of the same kind and hands them to
 * WriteTexts and DeleteSections. Both must end in the same expected bytes, so a new row covers
 * both ways. A last test mixes lookups with edits on one document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <string>
#include <vector>

#include "config/profile_document.h"

namespace telvar {
namespace {

// One step of a case. deleteSection decides which fields count: for a delete, key and value are
// null and must not be read as text. The pointers own nothing; the table passes string literals,
// which last as long as the program.
struct Change {
    bool deleteSection;
    const char* section;
    const char* key;
    const char* value;
};

Change Write(const char* section, const char* key, const char* value) {
    return {false, section, key, value};
}
Change Delete(const char* section) {
    return {true, section, nullptr, nullptr};
}

// The changes run in order on one document, so a later one meets the result of the earlier ones.
// Both before and after are whole files, which makes a stray change anywhere in the bytes a
// failure.
struct WriteCase {
    const char* name;
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
    std::string before;
    std::vector<Change> changes;
    std::string after;
};

class ProfileWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesBytesAsKeyByKeyCallsWould) {
    const WriteCase& c = GetParam();
    ProfileDocument document(c.before);
    for (const Change& change : c.changes) {
        if (change.deleteSection) {
            document.DeleteSection(change.section);
        } else {
            document.WriteText(change.section, change.key, change.value);
        }
    }
    EXPECT_EQ(document.Bytes(), c.after);
}

// Runs of writes, and runs of deletes, given all at once leave the same bytes as given in turn.
TEST_P(ProfileWriteTest, BatchesChangeBytesAsTheirChangesInTurn) {
    const WriteCase& c = GetParam();
    ProfileDocument document(c.before);
    // Walks the changes run by run, where a run is a stretch of only writes or only deletes.
    // Delete("A") followed by Write("A", "x", "2") makes two runs of one change each, which keeps
    // the delete ahead of the write.
    for (auto run = c.changes.begin(); run != c.changes.end();) {
        // The search starts at run itself, which is of its own kind, so end lies at least one step
        // further on and the outer loop moves forward.
        const auto end = std::find_if(run, c.changes.end(), [&](const Change& change) {
            return change.deleteSection != run->deleteSection;
        });
        // Both lists are filled for each change, though only the one matching the run's kind is
        // handed over. They start empty for each run, so nothing is applied twice.
        std::vector<ProfileWrite> writes;
        std::vector<std::string_view> deletes;
        for (auto change = run; change != end; ++change) {
            // A delete brings null for key and value, and building a string or string_view from a
            // null pointer is undefined, hence the empty text in their place.
            writes.push_back({change->section, change->key ? change->key : "",
                              change->value ? change->value : ""});
            deletes.push_back(change->section);
        }
        if (run->deleteSection) {
            document.DeleteSections(deletes);
        } else {
            document.WriteTexts(writes);
        }
        run = end;
    }
    EXPECT_EQ(document.Bytes(), c.after);
}

// Lines that are added or replaced end in CRLF even in an LF file, and other lines keep the ends
// they had. A replaced line keeps the file's spelling of the key but loses the blanks around it: "
// KEY = old" becomes "KEY=new". Deleting takes the header and the key lines only, so ";c" and the
// blank line after it survive and then stand in front of [B].
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ProfileWriteTest,
    testing::Values(
        WriteCase{"EmptyFileGetsSection", "", {Write("App", "key", "v")}, "[App]\r\nkey=v\r\n"},
        WriteCase{"NewSectionAtEndWithoutBlankLine",
                  "[A]\r\nx=1\r\n",
                  {Write("B", "k", "v")},
                  "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"UnendedLastLineGetsCrlfFirst",
                  "[A]\r\nx=1",
                  {Write("B", "k", "v")},
                  "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"LfFileKeepsItsLineEnds",
                  "[A]\nx=1\n",
                  {Write("B", "k", "v")},
                  "[A]\nx=1\n[B]\r\nk=v\r\n"},
        WriteCase{"NewKeyRightAfterLastKeyLine",
                  "[A]\r\nx=1\r\n;c\r\n\r\n[B]\r\n",
                  {Write("A", "y", "2")},
                  "[A]\r\nx=1\r\ny=2\r\n;c\r\n\r\n[B]\r\n"},
        WriteCase{"NewKeyInSectionWithoutKeys",
                  "[A]\r\n;c\r\n",
                  {Write("A", "y", "2")},
                  "[A]\r\ny=2\r\n;c\r\n"},
        WriteCase{"NewKeyAfterUnendedHeader", "[A]", {Write("A", "y", "2")}, "[A]\r\ny=2\r\n"},
        WriteCase{
            "NewKeyAfterUnendedKeyLine", "[A]\nx=1", {Write("A", "y", "2")}, "[A]\nx=1\r\ny=2\r\n"},
        WriteCase{"ReplaceKeepsFileSpelling",
                  "[app]\r\n  KEY = old\r\nz=1\r\n",
                  {Write("App", "key", "new")},
                  "[app]\r\nKEY=new\r\nz=1\r\n"},
        WriteCase{"ReplacedLineEndsInCrlf",
                  "[A]\nk=1\nz=2\n",
                  {Write("A", "k", "3")},
                  "[A]\nk=3\r\nz=2\n"},
        WriteCase{"ReplacesFirstOfDuplicateKeys",
                  "[A]\r\nk=1\r\nk=2\r\n",
                  {Write("A", "k", "3")},
                  "[A]\r\nk=3\r\nk=2\r\n"},
        WriteCase{"WritesIntoFirstSectionOfName",
                  "[A]\r\nx=1\r\n[B]\r\n[A]\r\nk=1\r\n",
                  {Write("A", "k", "2")},
                  "[A]\r\nx=1\r\nk=2\r\n[B]\r\n[A]\r\nk=1\r\n"},
        WriteCase{"NamesTrimmedValueExact", "", {Write(" S ", " k ", " v ")}, "[S]\r\nk= v \r\n"},
        // The mark stays in front of the file, and the section after it is the one written to.
        WriteCase{"BomStaysAndItsSectionTakesTheKey",
                  "\xEF\xBB\xBF[A]\r\nx=1\r\n",
                  {Write("A", "y", "2")},
                  "\xEF\xBB\xBF[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"BomStaysWhenItsSectionIsDeleted",
                  "\xEF\xBB\xBF[A]\r\nx=1\r\n[B]\r\n",
                  {Delete("A")},
                  "\xEF\xBB\xBF[B]\r\n"},
        WriteCase{"DeleteKeepsCommentsAndBlankLines",
                  "[A]\r\nx=1\r\n;c\r\n\r\ny=2\r\n[B]\r\nk=v\r\n",
                  {Delete("a")},
                  ";c\r\n\r\n[B]\r\nk=v\r\n"},
        WriteCase{"DeleteFirstOfDuplicateSections",
                  "[A]\r\nx=1\r\n[A]\r\ny=2\r\n",
                  {Delete("A")},
                  "[A]\r\ny=2\r\n"},
        WriteCase{"DeleteUnendedLastSection", "[B]\r\n[A]\r\nx=1", {Delete("A")}, "[B]\r\n"},
        WriteCase{"DeleteMissingSectionChangesNothing", "[B]\nk=v", {Delete("A")}, "[B]\nk=v"},
        WriteCase{"DeletedSectionReturnsAtEnd",
                  "[A]\r\nx=1\r\n[B]\r\nk=v\r\n",
                  {Delete("A"), Write("A", "x", "2")},
                  "[B]\r\nk=v\r\n[A]\r\nx=2\r\n"},
        WriteCase{"AfterDeleteALaterDuplicateTakesTheWrites",
                  "[A]\r\nx=1\r\n[B]\r\n[A]\r\ny=2\r\n",
                  {Delete("A"), Write("A", "x", "3")},
                  "[B]\r\n[A]\r\ny=2\r\nx=3\r\n"},
        WriteCase{"UntouchedLinesKeepTheirBytes",
                  "junk\r\n[A]\rk=1\n  other line  \r\n",
                  {Write("A", "j", "2")},
                  "junk\r\n[A]\rk=1\nj=2\r\n  other line  \r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// A lookup after a change must see the change, not an index of the old bytes.
TEST(ProfileDocumentTest, LookupsSeeEarlierWrites) {
    ProfileDocument document("[A]\r\nk=1\r\n");
    // This lookup comes before any edit, so that whatever the document remembers from it is there
    // to go stale.
    ASSERT_EQ(document.Find("A", "k"), "1");
    // One character longer than the old value, so an answer with the old length would show up as
    // "2".
    document.WriteText("A", "k", "22");
    EXPECT_EQ(document.Find("A", "k"), "22");
    document.WriteText("A", "j", "3");
    EXPECT_EQ(document.Find("A", "j"), "3");
    document.DeleteSection("A");
    EXPECT_FALSE(document.Find("A", "k"));
}

}  // namespace
}  // namespace telvar
