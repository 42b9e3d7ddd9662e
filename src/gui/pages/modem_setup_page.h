#pragma once

#include "app/wizard_pages.h"
#include "gui/widgets/wizard_page_view.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace telvar {
class CModemSetup;
}

namespace telvar::gui {

class FieldEdit;
struct WizardServices;

// The Modem Parameters page: a view over CModemSetup. Every change commits at once; showing the
// page commits too, so the type rules and speed fallbacks reach the configuration.
class ModemSetupPage : public WizardPageView {
    Q_OBJECT
public:
    ModemSetupPage(const WizardPageInfo& info, WizardServices& services, QWidget* parent = nullptr);
    ~ModemSetupPage() override;

    bool OnSetActive() override;

private:
    QWidget* BuildBasicGroup();
    QWidget* BuildAdvancedGroup();
    QWidget* BuildSpeedGroup();
    void ConnectCommits();
    void FillSpeedLists();
    void ShowControls();
    void ShowEnabling();
    void ReadControls();
    void Commit();

    WizardServices& services_;
    CModemSetup& model_;
    FieldEdit* phoneNumber1_;
    QCheckBox* ignoreDtr_;
    QCheckBox* autoAnswer_;
    QComboBox* answerRings_;
    QCheckBox* ignoreCarrier_;
    QCheckBox* disableEcho_;
    QComboBox* flowControl_;
    QCheckBox* disableCorrection_;
    QCheckBox* disableCompression_;
    QCheckBox* powerSave_;
    QComboBox* powerSaveTime_;
    QButtonGroup* detectSpeed_;
    QComboBox* maxSpeed_;
    QComboBox* speed_;
    FieldEdit* userString_;
};

}  // namespace telvar::gui
