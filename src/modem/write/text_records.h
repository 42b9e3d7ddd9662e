#pragma once

#include <string>

#include "pages/selfdial_setup.h"

namespace telvar {

// A text record carries a message of at most 32 bytes: the letter, a length byte, 32 byte
// positions ("00" past the text) and the sum; 69 characters in all. A longer text (only a
// hand-edited configuration file can hold one) is cut to 32 bytes, so the record keeps its
// length and the length byte never claims more than the record holds.
inline constexpr std::size_t kTextRecordCapacity = 32;
inline constexpr std::size_t kTextRecordLength = 69;

// The "I" record: "ID Message".
std::string BuildIdRecord(const SelfDialSettings& selfDial);

// The "K" record: "ACK Message". The "***Any Acknowledgement***" marker, in any case, is sent
// with the length 33, one more than any real message, and its own characters as the text.
std::string BuildAckRecord(const SelfDialSettings& selfDial);

}  // namespace telvar
