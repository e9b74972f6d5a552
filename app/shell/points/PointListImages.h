#pragma once

#include <QPixmap>

// The point list's status images, 16 pixels square side by side in PointListCells::Icon order:
// grey ball, blue ball, green flag, chequered flag, grey flag, grey chequered flag.
QPixmap MakePointStatusStrip();
