#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "provisioning/csv_table.h"

namespace telvar {
namespace {

using Fields = std::vector<std::string>;

struct Record {
    int line;
    Fields fields;
    bool operator==(const Record&) const = default;
};

std::vector<Record> RecordsOf(const CsvTable& table) {
    std::vector<Record> records;
    for (const CsvRecord& record : table.records) {
        records.push_back({record.line, record.fields});
    }
    return records;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<Record> records;
};

const ParseCase kParses[] = {
    {"PlainLf", "Port,ID Message\nCOM1,A\n", {{1, {"Port", "ID Message"}}, {2, {"COM1", "A"}}}},
    {"CrLf", "Port,File\r\nCOM1,a.tvs\r\n", {{1, {"Port", "File"}}, {2, {"COM1", "a.tvs"}}}},
    {"NoLastLineEnd", "a,b\nc,d", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
    {"ByteOrderMark", "\xEF\xBB\xBFPort\nCOM1\n", {{1, {"Port"}}, {2, {"COM1"}}}},
    {"QuotedCommaAndQuote", "a,\"x, \"\"y\"\"\"\n", {{1, {"a", "x, \"y\""}}}},
    // A quoted field keeps its line break; the next record starts on the line after it.
    {"LineBreakInQuotes", "a,\"one\ntwo\"\nb,c\n", {{1, {"a", "one\ntwo"}}, {3, {"b", "c"}}}},
    {"QuotedBlanksKept", "\"  x  \",  y  \n", {{1, {"  x  ", "y"}}}},
    {"BlankLinesSkipped", "a\n\n   \n\r\nb\n", {{1, {"a"}}, {5, {"b"}}}},
    {"EmptyRecordsSkipped", "a,b\n,\nc,\n", {{1, {"a", "b"}}, {3, {"c", ""}}}},
    {"Empty", "", {}},
};

class CsvParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParseTest, RecordsWithTheLinesTheyStartOn) {
    const CsvTable table = ParseCsv(GetParam().text);
    EXPECT_FALSE(table.problem) << table.problem->message;
    EXPECT_EQ(RecordsOf(table), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Texts, CsvParseTest, ::testing::ValuesIn(kParses),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    std::string text;
    int line;
    std::size_t recordsBefore;
};

const FaultCase kFaults[] = {
    {"QuoteInsideUnquotedField", "a,b\nc,d\"e\nf\n", 2, 1},
    {"TextAfterClosingQuote", "a\n\"b\"c\n", 2, 1},
    {"QuoteNeverClosed", "a\nb,\"c\nd\n", 2, 1},
};

class CsvFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CsvFaultTest, NamesTheLineOfTheFault) {
    const CsvTable table = ParseCsv(GetParam().text);
    ASSERT_TRUE(table.problem);
    EXPECT_EQ(table.problem->line, GetParam().line);
    EXPECT_TRUE(table.problem->message.starts_with("malformed CSV")) << table.problem->message;
    EXPECT_EQ(table.records.size(), GetParam().recordsBefore);
}

INSTANTIATE_TEST_SUITE_P(Texts, CsvFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The text past the most records asked for is not read, faults in it included.
TEST(CsvParseTest, StopsAfterTheMostRecords) {
    const CsvTable table = ParseCsv("a\n\nb\nc,d\"e\n\"open\n", 2);
    EXPECT_FALSE(table.problem) << table.problem->message;
    EXPECT_EQ(RecordsOf(table), (std::vector<Record>{{1, {"a"}}, {3, {"b"}}}));
}

// Whatever a field holds, its line reads back as that field.
TEST(CsvLineTest, ReadsBackAsWritten) {
    const Fields fields = {"plain", "with, comma", "with \"quotes\"", "", "  blanks  "};
    const std::string line = CsvLine(fields);
    EXPECT_TRUE(line.ends_with("\r\n"));
    const CsvTable table = ParseCsv(line);
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records[0].fields, fields);
}

}  // namespace
}  // namespace telvar
