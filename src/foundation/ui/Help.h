#pragma once

#include <QString>

class QWidget;

namespace Help {
// Opens a fresh help screen owned by `owner` with the topic's title and text, modally.
void show(QWidget *owner, const QString &title, const QString &text);
} // namespace Help
