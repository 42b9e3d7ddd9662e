#include <gtest/gtest.h>

#include <string>

#include "pages/com_line_rules.h"
#include "pages/read_config.h"

namespace telvar {
namespace {

struct SelectionCase {
    int modemType;
    std::string baudText;
    std::string shown;
};

// The list shows the first entry that begins with the text, else 9600.
TEST(ComBaudListSelection, PicksTheFirstEntryBeginningWithTheTextElse9600) {
    const SelectionCase cases[] = {
        {kTelvar1, "300", "300"},     {kTelvar1, "115200", "115200"}, {kTelvar2, "300", "9600"},
        {kTelvar3, "115200", "9600"}, {kTelvar2, "1", "14400"},       {kTelvar1, "28800", "9600"},
        {kTelvar1, "38400", "38400"},
    };
    for (const SelectionCase& c : cases) {
        const auto list = ComBaudList(c.modemType);
        const int index = ComBaudListSelection(list, c.baudText);
        SCOPED_TRACE("type " + std::to_string(c.modemType) + " text " + c.baudText);
        ASSERT_GE(index, 0);
        EXPECT_EQ(list[static_cast<size_t>(index)], c.shown);
    }
}

}  // namespace
}  // namespace telvar
