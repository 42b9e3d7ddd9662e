#pragma once

#include <QFrame>

namespace telvar::gui {

// A picture of the modem's DIP switch, painted to the font's size: eight switches numbered 1 to
// 8, each with its lever down (On, Closed) or up (Off, Open); or the words "Don't Care" in place
// of the switches; or a single unnumbered switch for the legend.
class DipSwitchPicture : public QFrame {
    Q_OBJECT
public:
    enum class Look { kSwitches, kDontCare, kLegendSwitch };

    explicit DipSwitchPicture(QWidget* parent = nullptr);

    // Switch n is On when bit n - 1 of onSwitches is set.
    void ShowSwitches(unsigned onSwitches);
    void ShowDontCare();
    void ShowLegendSwitch(bool on);

    Look CurrentLook() const { return look_; }
    bool SwitchOn(int number) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetLook(Look look, unsigned onSwitches, const QString& description);
    int SwitchCount() const { return look_ == Look::kLegendSwitch ? 1 : 8; }
    int Unit() const;
    void PaintSwitch(QPainter& painter, const QRect& slot, bool on) const;
    void PaintDontCare(QPainter& painter, const QRect& area) const;

    Look look_ = Look::kSwitches;
    unsigned onSwitches_ = 0;
};

}  // namespace telvar::gui
