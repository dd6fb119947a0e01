#pragma once
#include <QStringList>

class QWidget;

// What a shown window cuts off: every label, button, check box or list whose text (or
// picture) needs more room than the widget that shows it has, a wrapped text taller than its
// label among them, and every widget that reaches past the one it stands in. One line per
// finding, naming the widget and both sizes; empty when everything fits.
QStringList cutTexts(const QWidget& window);
