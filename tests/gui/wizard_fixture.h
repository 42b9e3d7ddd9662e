#pragma once

#include <QAbstractButton>
#include <QRadioButton>
#include <QString>
#include <memory>
#include <vector>

#include "app/modem_wizard_app.h"
#include "fakes/inline_operation_runner.h"
#include "fakes/scripted_dialogs.h"
#include "gui/desktop/modem_wizard.h"
#include "gui/qt_text.h"
#include "gui/widgets/wizard_frame.h"
#include "gui/widgets/wizard_page_view.h"
#include "res/string_table.h"

namespace telvar::testing {

// The whole wizard over a fresh configuration, its dialogs answered by a script and its modem
// operations run at once against a simulated modem of the chosen kind.
class WizardFixture {
public:
    explicit WizardFixture(ModemKind modem = ModemKind::kTelvar1) : WizardFixture(Options(modem)) {}
    explicit WizardFixture(SimOptions modem)
        : runner(std::move(modem), dialogs),
          wizard(std::make_unique<gui::ModemWizard>(
              gui::WizardServices{app, dialogs, runner, [](int) { return std::nullopt; }, {}})) {}

    gui::WizardFrame& Frame() { return wizard->Frame(); }

    // The modem type as the first page's radio buttons choose it (1073 TELVAR-1 ...).
    void ChooseModemType(int type) {
        app.readConfig.modemType = type;
        if (auto* radio = Control<QRadioButton>(1073 + type)) {
            radio->setChecked(true);
        }
    }

    // Each setting page's saved and written flag, page by page.
    std::vector<bool> Flags() {
        std::vector<bool> flags;
        app.ForEachSettingPage([&flags](SettingPage& page) {
            flags.push_back(page.saved);
            flags.push_back(page.written);
        });
        return flags;
    }
    void SetAllFlags() {
        app.ForEachSettingPage([](SettingPage& page) { page.saved = page.written = true; });
    }

    // The modem type the first page's radio buttons show; -1 when none is on.
    int CheckedModemType() {
        for (int type = 0; type < 3; ++type) {
            if (auto* radio = Control<QRadioButton>(1073 + type); radio && radio->isChecked()) {
                return type;
            }
        }
        return -1;
    }

    // Several pages share control numbers (1036, 1042, 1012), so the active page is asked first.
    template <class Widget = QWidget>
    Widget* Control(int id) {
        const QString name = QString::number(id);
        if (QWidget* page = Frame().ActivePage()) {
            if (auto* control = page->findChild<Widget*>(name)) {
                return control;
            }
        }
        return Frame().findChild<Widget*>(name);
    }

    std::string ActiveCaption() {
        return std::string(LoadString(Frame().ActivePage()->CaptionId()));
    }
    int ActiveTemplate() { return Frame().ActivePage()->TemplateId(); }

    CModemWizardApp app;
    ScriptedDialogs dialogs;
    InlineOperationRunner runner;
    std::unique_ptr<gui::ModemWizard> wizard;

private:
    static SimOptions Options(ModemKind kind) {
        SimOptions options;
        options.kind = kind;
        return options;
    }
};

}  // namespace telvar::testing
