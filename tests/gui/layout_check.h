#pragma once

#include <string>
#include <vector>

class QWidget;

namespace telvar::testing {

// What a user would see wrong in the laid-out window root: a visible control smaller than it
// needs to show its text (labels, buttons, check boxes, radio buttons, lists, and any widget's
// minimum), a control reaching outside its parent, or two visible siblings overlapping. One line
// per problem, starting with where (say, the page), naming the control and its geometry.
// Composite controls (lists, fields) are taken as a whole; only containers are entered.
std::vector<std::string> LayoutProblems(const QWidget& root, const std::string& where);

}  // namespace telvar::testing
