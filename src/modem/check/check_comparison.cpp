#include "modem/check/check_comparison.h"

#include "modem/trailing_white_space.h"
#include "pages/setting_words.h"

namespace telvar {
namespace {

std::string WithoutWhiteSpaceAtEnds(std::string_view text) {
    const std::string trailing = WithoutTrailingWhiteSpace(text);
    const std::size_t start = trailing.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : trailing.substr(start);
}

}  // namespace

void TrimForComparison(Configuration& configuration) {
    SelfDialSettings& selfDial = configuration.selfDial;
    selfDial.phoneNumber1 = WithoutWhiteSpaceAtEnds(selfDial.phoneNumber1);
    selfDial.phoneNumber2 = WithoutWhiteSpaceAtEnds(selfDial.phoneNumber2);
    selfDial.idMessage = WithoutTrailingWhiteSpace(selfDial.idMessage);
    selfDial.ackMessage = WithoutTrailingWhiteSpace(selfDial.ackMessage);
}

void CheckSetting(WriteCheck& check, SettingId setting, const Configuration& written,
                  const Configuration& modem, bool read, Unread why,
                  std::string_view heldOtherwise) {
    const SettingDescriptor* words = &Setting(setting);
    std::string reportKey = ReportKey(*words);
    if (!read && why != Unread::kHeldOtherwise) {
        check.notChecked.push_back({std::move(reportKey), std::string(words->label), why});
        return;
    }
    std::string configuration = ShownValue(*words, written);
    std::string held = read ? ShownValue(*words, modem) : WithUnit(*words, heldOtherwise);
    if (configuration == held) {
        check.checked.push_back(std::move(reportKey));
        return;
    }
    check.differences.push_back({std::move(reportKey), std::string(words->label),
                                 std::move(configuration), std::move(held)});
}

}  // namespace telvar
