#pragma once

#include <QJsonObject>

class QWidget;

// The legend pane as the window check reports it: shown or not, its title and its labels from
// the bottom up, and its place in the window's screenshot; empty without a legend window.
QJsonObject DescribeLegend(const QWidget& window);
