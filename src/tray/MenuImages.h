#pragma once
#include <QIcon>

class ImageList;

// Fills the list with the menu's twelve pictures in the order of menuImageKeys(): from the
// user's icon theme where it has them, else our own artwork.
void loadMenuImages(ImageList& list);
// The tray icon's own picture.
QIcon trayIconPicture();
