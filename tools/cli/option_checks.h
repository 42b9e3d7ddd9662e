#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace telvar::cli {

// Checks of option values that the parser runs as it reads them. Each refusal is the whole
// problem in the verbs' words; the parser's error for it names the option in front, which the
// usage error leaves out (see ValidationProblem).

// A whole number from 0 to most, written without a sign: option is named in the refusal.
CLI::Validator WholeNumberUpTo(std::string option, int most);

// The problem a validator gave, without the option's name that the parser puts in front.
std::string ValidationProblem(std::string_view parserText);

}  // namespace telvar::cli
