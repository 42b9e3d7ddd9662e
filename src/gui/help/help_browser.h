#pragma once

#include <QTextBrowser>

namespace telvar::gui {

// The help text. Topics may write "@TELVAR_VERSION@", which shows as the program's version, so
// that the contents page names the version the user runs without a topic per release.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace telvar::gui
