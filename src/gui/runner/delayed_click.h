#pragma once

class QAbstractButton;
class QEvent;

namespace telvar::gui {

// A mnemonic, a label's buddy key or an assistive technology's "press" pushes a button at once
// and clicks it 100 ms later from a timer of the button's own, without asking again whether the
// button may still act. Only the button can stop that timer, by taking its event; this hands it
// the event with the click made harmless: no signal of the button or of its group leaves it, and
// a check box or radio button keeps its state. The timer is then stopped, so nothing clicks
// later either.
void DeliverWithoutClicking(QAbstractButton& button, QEvent* timerEvent);

}  // namespace telvar::gui
