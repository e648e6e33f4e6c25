// The clipboard's log: copies that could not be made and reads that gave up.
#pragma once

#include <QLoggingCategory>

namespace abacor {

Q_DECLARE_LOGGING_CATEGORY(clipboard_log)

}  // namespace abacor
