// The tape printed as a paper tape: a narrow column, the date and time at the head, each line
// with its mark, each calculation closed by its item count, total and capitals.
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>

#include "engine/tape.h"

namespace abacor {

// The entries as a PDF of 80 mm wide pages; `heading` goes under the title, beside the time the
// paper was made. Needs a QGuiApplication (fonts).
QByteArray tape_pdf(const std::deque<TapeEntry>& entries, const QString& heading);

}  // namespace abacor
