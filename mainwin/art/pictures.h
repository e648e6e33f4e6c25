// The program's own pictures, drawn in code: nothing is loaded from files at start.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace abacor {

// The program icon, 16 x 16 and 32 x 32.
QIcon program_icon();
// The program icon at any size, for the desktop's icon theme; needs no application object.
QImage program_icon_image(int size);
// The 121 x 70 logo picture of the information area (Image1).
QPixmap logo_picture();
// The 32 x 32 pen pointer, hot spot at (2, 3), shown over links and insert labels.
QCursor pen_cursor();

}  // namespace abacor
