#include "gui/help/help_browser.h"

#include <QTextDocument>

#include "telvar_version.h"

namespace telvar::gui {

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource) {
        return resource;
    }
    QByteArray html = resource.toByteArray();
    html.replace("@TELVAR_VERSION@", TELVAR_VERSION);
    return html;
}

}  // namespace telvar::gui
