#pragma once
#include <QIcon>

class ImageList;

// Fills the list with every MenuImage but None: from the user's icon theme where it has
// them, else our own artwork.
void loadMenuImages(ImageList& list);
// The tray icon's own picture.
QIcon trayIconPicture();
