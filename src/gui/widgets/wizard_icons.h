#pragma once

#include <QIcon>

namespace telvar::gui {

// The program's own icons by their resource number: 141 factory (restore defaults), 146 write
// into the modem, 149 open file, 151 save, 152 save as, 153 terminal, 160 documentation,
// 164 verify modem, 180 check the modem's configuration, 181 read the configuration from the
// modem. They are painted, not loaded, so that they are sharp at any scale and look the same on
// every desktop. An unknown number gives an empty icon.
QIcon WizardIcon(int iconId);

}  // namespace telvar::gui
