#include <gtest/gtest.h>

#include <string>

#include "provisioning/sha256.h"

namespace telvar {
namespace {

struct DigestCase {
    const char* name;
    std::string input;
    const char* digest;
};

// The standard's own examples, and lengths around the block's end where the padding changes.
const DigestCase kDigests[] = {
    {"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"MillionA", std::string(1000000, 'a'),
     "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {"LengthFits55", std::string(55, 'x'),
     "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
    {"LengthSpills56", std::string(56, 'x'),
     "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
    {"OneShort63", std::string(63, 'x'),
     "75220b47218278e656f2013bb8f0c455a25eaf01e86c64924e9d48d89776d6f2"},
    {"WholeBlock64", std::string(64, 'x'),
     "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
    {"Spills119", std::string(119, 'x'),
     "000b48d4edf0fa7bee3c6236ecd2785baa5db4eeb8bb54341b029e0d9fa5fb0c"},
};

class Sha256Test : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Sha256Test, MatchesTheKnownDigest) {
    EXPECT_EQ(Sha256Hex(GetParam().input), GetParam().digest);
}

// However the bytes arrive, the digest is that of all of them.
TEST_P(Sha256Test, PiecesGiveTheSameDigest) {
    const std::string& input = GetParam().input;
    for (std::size_t piece : {1u, 7u, 63u, 64u, 65u}) {
        Sha256 hash;
        for (std::size_t at = 0; at < input.size(); at += piece) {
            hash.Add(std::string_view(input).substr(at, piece));
        }
        const auto digest = hash.Finish();
        Sha256 whole;
        whole.Add(input);
        EXPECT_EQ(digest, whole.Finish()) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Vectors, Sha256Test, ::testing::ValuesIn(kDigests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace telvar
