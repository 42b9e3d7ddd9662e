#include "gui/widgets/wizard_page_view.h"

namespace telvar::gui {

WizardPageView::WizardPageView(int templateId, int captionId, QWidget* parent)
    : QWidget(parent), templateId_(templateId), captionId_(captionId) {
    setObjectName(QString::number(templateId));
}

}  // namespace telvar::gui
