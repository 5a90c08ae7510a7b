#pragma once
// What a screen reader finds in the forms beyond what Qt gives a plain widget: the windows as
// frames, a radio button group as a named panel around its buttons, the drawing surface's picture
// as a chart with a name and a description, the description's lines as lines of text in it, and a
// notice that tells of a change away from the focus.

class QWidget;

namespace tavimo::platform::qt {

enum class AccessibleRole { Window, Group, Chart, Line, Notice };

// Gives the widget that role for screen readers, in place of Qt's own for a plain widget (which a
// screen reader takes for an unnamed filler). Takes effect when an assistive technology first asks
// about the widget: set it when the widget is made.
void setAccessibleRole(QWidget* widget, AccessibleRole role);

}  // namespace tavimo::platform::qt
