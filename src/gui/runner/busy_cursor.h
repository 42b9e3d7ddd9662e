#pragma once

namespace telvar::gui {

// The wait cursor over every window of the program, for as long as it takes no input. Show and
// Hide may be called any number of times; the cursor is back when the object goes.
class BusyCursor {
public:
    BusyCursor() = default;
    ~BusyCursor() { Hide(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void Show();
    void Hide();
    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace telvar::gui
