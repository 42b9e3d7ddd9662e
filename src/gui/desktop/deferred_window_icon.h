#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace telvar::gui {

// Gives the application its icon from the installed icon themes once the window has painted its
// first page. Looking an icon up in the themes reads their index files and folders, about a fifth
// of the wizard's start-up; the title bar can take the icon a moment after the page shows.
class DeferredWindowIcon : public QObject {
public:
    DeferredWindowIcon(QWidget& window, QString themeIconName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString themeIconName_;
    bool painted_ = false;
};

}  // namespace telvar::gui
