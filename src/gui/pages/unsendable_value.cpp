#include "gui/pages/unsendable_value.h"

#include "app/wizard_pages.h"
#include "config/profile_document.h"
#include "config/tvs_checks.h"
#include "config/tvs_writer.h"
#include "pages/settings_table.h"
#include "res/string_table.h"

namespace telvar::gui {

std::optional<UnsendableValue> FindUnsendableValue(const Configuration& configuration) {
    // Checked as the file would store it, so that the wizard refuses what the command line does.
    const std::vector<RefusedValue> refused =
        RefusedValues(ProfileDocument(SerializeConfiguration(configuration)));
    if (refused.empty()) {
        return std::nullopt;
    }
    const RefusedValue& first = refused.front();
    const SettingId setting = first.settings.front();
    const int page = PageIndex(PageOfSetting(setting));
    const std::string caption(LoadString(kWizardPages[static_cast<std::size_t>(page)].captionId));
    return UnsendableValue{page, "The field \"" + std::string(Setting(setting).label) +
                                     "\" of the page \"" + caption +
                                     "\" holds a value the modem must not be given:\n" +
                                     DescribeRefusal(first) + "\nNothing was sent to the modem."};
}

}  // namespace telvar::gui
