#pragma once
#include <QString>

class QFrame;
class QLabel;
class QWidget;

// Pieces the About and error windows are built from.

// A label showing its text as it is (no markup guessed), found by its object name.
QLabel* makePlainLabel(QWidget* parent, const char* name, const QString& text);

// The header band across a window, in the colours of a document's page.
QWidget* makeHeaderBand(QWidget* parent);

// A sunken line between parts of a window.
QFrame* makeRule(QWidget* parent);
