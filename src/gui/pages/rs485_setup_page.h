#pragma once

#include <array>

#include "gui/widgets/wizard_page_view.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;

namespace telvar {
class CRS485Setup;
}

namespace telvar::gui {

class DipSwitchPicture;
struct WizardServices;

// RS422/485 Parameters, for the modem with the RS422/RS485 port: its mode and whether it ends
// and drives the network, with the DIP switch settings to match and the COM line to repeat on
// the field devices. Every click commits.
class Rs485SetupPage : public WizardPageView {
    Q_OBJECT
public:
    Rs485SetupPage(WizardServices& services, QWidget* parent = nullptr);
    ~Rs485SetupPage() override;

    bool OnSetActive() override;
    bool OnWizardNext() override;

private:
    QLayout* BuildHeader();
    QGroupBox* BuildModeGroup();
    QLayout* BuildPictures(QWidget* parent);
    QLayout* BuildLegend(QWidget* parent);
    QGroupBox* BuildLineGroup();

    void ShowWorkingValues();
    void ShowPicture(int controlId);
    void ReadControls();
    void Commit();

    WizardServices& services_;
    CRS485Setup& model_;
    QButtonGroup* modes_ = nullptr;
    QCheckBox* endStation_ = nullptr;
    QCheckBox* masterStation_ = nullptr;
    QLabel* summary_ = nullptr;
    std::array<DipSwitchPicture*, 11> pictures_{};
};

}  // namespace telvar::gui
