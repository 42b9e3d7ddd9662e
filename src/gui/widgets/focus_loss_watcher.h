#pragma once

#include <QObject>
#include <functional>

namespace telvar::gui {

// Calls back whenever the keyboard focus leaves a watched widget for another one.
class FocusLossWatcher : public QObject {
    Q_OBJECT
public:
    FocusLossWatcher(std::function<void()> onFocusLost, QObject* parent);
    void Watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onFocusLost_;
};

}  // namespace telvar::gui
