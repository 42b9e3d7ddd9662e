#include <gtest/gtest.h>

#include "pages/field_validation.h"

namespace telvar {
namespace {

TEST(FieldValidation, ShortNumberFormKeepsSixSignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {2.0, "2"},
        {1.5, "1.5"},
        {6553.5, "6553.5"},
        {1000.0 / 600.0, "1.66667"},
        {100.0, "100"},
        {15.0, "15"},
        {0.1, "0.1"},
        {1234567.0, "1.23457e+06"},
        {static_cast<float>(1.7), "1.7"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatShortNumber(value), text) << value;
    }
}

struct IntegerCase {
    const char* text;
    std::optional<std::string> message;
    int value;  // taken when there is no message
};

TEST(FieldValidation, IntegerFieldsTakeDigitsWithinTheirBounds) {
    const IntegerCase cases[] = {
        {"7", std::nullopt, 7},
        {" 12 ", std::nullopt, 12},
        {"+3", std::nullopt, 3},
        {"1", std::nullopt, 1},
        {"255", std::nullopt, 255},
        {"", "Please enter an integer.", 0},
        {"1.5", "Please enter an integer.", 0},
        {"12a", "Please enter an integer.", 0},
        {"-", "Please enter an integer.", 0},
        {"0", "Please enter an integer between 1 and 255.", 0},
        {"256", "Please enter an integer between 1 and 255.", 0},
        {"-4", "Please enter an integer between 1 and 255.", 0},
        {"99999999999999999999999", "Please enter an integer between 1 and 255.", 0},
    };
    for (const IntegerCase& c : cases) {
        int out = -1;
        EXPECT_EQ(CheckInteger(c.text, 1, 255, out), c.message) << '"' << c.text << '"';
        EXPECT_EQ(out, c.message ? -1 : c.value) << '"' << c.text << '"';
    }
}

struct NumberCase {
    const char* text;
    std::optional<std::string> message;
    float value;
};

TEST(FieldValidation, NumberFieldsTakeDecimalsWithinTheirBounds) {
    const NumberCase cases[] = {
        {"2", std::nullopt, 2.0f},
        {"1.7", std::nullopt, 1.7f},
        {" .5e1 ", std::nullopt, 5.0f},
        {"6553.5", std::nullopt, 6553.5f},
        {"1", std::nullopt, 1.0f},
        {"", "Please enter a number.", 0},
        {"abc", "Please enter a number.", 0},
        {"1,5", "Please enter a number.", 0},
        {"inf", "Please enter a number.", 0},
        {"2s", "Please enter a number.", 0},
        {"0.9", "Please enter a number between 1 and 6553.5.", 0},
        {"6553.51", "Please enter a number between 1 and 6553.5.", 0},
        {"-2", "Please enter a number between 1 and 6553.5.", 0},
        {"1e999", "Please enter a number between 1 and 6553.5.", 0},
    };
    for (const NumberCase& c : cases) {
        float out = -1;
        EXPECT_EQ(CheckNumber(c.text, 1.0f, 6553.5f, out), c.message) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(out, c.message ? -1.0f : c.value) << '"' << c.text << '"';
    }
}

TEST(FieldValidation, TextsAreLimitedInLength) {
    EXPECT_EQ(CheckMaxChars(std::string(32, 'X'), 32), std::nullopt);
    EXPECT_EQ(CheckMaxChars(std::string(33, 'X'), 32), "Please enter no more than 32 characters.");
}

}  // namespace
}  // namespace telvar
