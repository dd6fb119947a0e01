#pragma once
#include <QIcon>

class ImageList;

// Fills the list with the menu's twelve pictures in the order of MenuImageKeys(): from the
// user's icon theme where it has them, else our own artwork.
void LoadMenuImages(ImageList& list);
// The tray icon's own picture.
QIcon TrayIconPicture();
