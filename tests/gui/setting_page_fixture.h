#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "wizard_fixture.h"

namespace telvar::testing {

// The wizard moved on to one of its setting pages, with helpers that act as a user would.
class SettingPageFixture : public WizardFixture {
public:
    explicit SettingPageFixture(ModemKind modem = ModemKind::kTelvar1) : WizardFixture(modem) {}
    explicit SettingPageFixture(SimOptions modem) : WizardFixture(std::move(modem)) {}

    // A TELVAR-2 self-dialling to a first number with an acknowledged ID, so that every field of
    // the Self-Dialing page is open; the committed values, for a test to add to.
    SelfDialSettings& OpenEverySelfDialField() {
        ChooseModemType(kTelvar2);
        SelfDialSettings& s = app.selfdialSetup.committed;
        s.enableSelfDial = 1;
        s.phoneNumber1 = "5551234";
        s.transmitId = 1;
        s.ackMessage = "ACK";
        s.resendCount = 3;
        return s;
    }

    // Next until the page with the template is active; false if the wizard never gets there.
    bool GoTo(int templateId) {
        for (int step = 0; step < 8 && ActiveTemplate() != templateId; ++step) {
            Frame().Next();
        }
        return ActiveTemplate() == templateId;
    }

    // A control of the active page (several pages share control numbers).
    template <class Widget = QWidget>
    Widget* OnPage(int id) {
        return Frame().ActivePage()->findChild<Widget*>(QString::number(id));
    }

    // Focus moves only within an active window.
    bool ShowActive() {
        Frame().show();
        QApplication::setActiveWindow(&Frame());
        return QTest::qWaitForWindowActive(&Frame());
    }

    // Replaces the field's text keystroke by keystroke.
    void Type(int id, const QString& text) {
        auto* edit = OnPage<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Moves the focus from the field to another control of the page.
    void Leave(int id, int toId) {
        OnPage(id)->setFocus();
        OnPage(toId)->setFocus();
    }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.messages) {
            texts.push_back(shown.text);
        }
        return texts;
    }
};

}  // namespace telvar::testing
